/*
 * Turns the outcome of the bitmap header check into text for the user. Each function checks the
 * file anew and gives pixel sizes only for the status TooLarge.
 */
#include "editor/scene/BitmapBound.h"

#include "shared/formats/BitmapReader.h"

namespace quobix {
namespace {

std::string Pixels(const shared::BitmapSize& size) {
    return std::to_string(size.width) + " x " + std::to_string(size.height) + " pixels";
}

}  // namespace

// nullopt means only "not too large"; a file with another problem gives it too.
std::optional<std::string> OversizedBitmapMessage(const std::string& path) {
    const shared::BmpCheck check = shared::CheckBmpFile(path);
    if (check.status != shared::BmpStatus::TooLarge) return std::nullopt;
    return "The bitmap " + path + " has " + Pixels(check.size) +
           ". A texture may have at most 4096 x 4096 pixels (any shape within that), so it "
           "was not added.";
}

std::string FailedBitmapLine(const std::string& path) {
    const shared::BmpCheck check = shared::CheckBmpFile(path);
    if (check.status == shared::BmpStatus::TooLarge)
        return path + " (" + Pixels(check.size) + ", more than 4096 x 4096)";
    // Without an excess size the line is just the path.
    return path;
}

}  // namespace quobix
