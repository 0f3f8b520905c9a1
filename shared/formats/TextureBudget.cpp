/*
 * Keeps a running total of texture memory at four bytes per pixel and gathers the names of
 * textures that did not fit. Take only answers yes or no; the caller reports a refusal through
 * Refuse and returns memory through Give with the same size.
 */
#include "shared/formats/TextureBudget.h"

namespace shared {

std::uint64_t TextureBytes(const BitmapSize& size) {
    if (size.width <= 0 || size.height <= 0) return 0;
    return std::uint64_t(size.width) * std::uint64_t(size.height) * 4;
}

bool TextureBudget::Take(const BitmapSize& size) {
    const std::uint64_t bytes = TextureBytes(size);
    // Comparing with what is left avoids a sum that could wrap; it relies on used_ never passing
    // limit_.
    if (bytes > limit_ - used_) return false;
    used_ += bytes;
    return true;
}

void TextureBudget::Give(const BitmapSize& size) {
    const std::uint64_t bytes = TextureBytes(size);
    used_ = bytes > used_ ? 0 : used_ - bytes;
}

void TextureBudget::Refuse(const std::string& name) {
    // listed_ outlives TakeRefused, so each name is handed out once.
    if (listed_.insert(name).second) pending_.push_back(name);
}

std::vector<std::string> TextureBudget::TakeRefused() {
    std::vector<std::string> names;
    names.swap(pending_);
    return names;
}

std::string UnfittedTexturesText(const std::vector<std::string>& names, std::uint64_t limit,
                                 std::size_t shown) {
    std::string text = "These textures do not fit into the " + std::to_string(limit >> 20) +
                       " MB a level's textures may take and are drawn plain: ";
    for (std::size_t i = 0; i < names.size() && i < shown; ++i)
        text += (i ? ", " : "") + names[i];
    if (names.size() > shown) text += " and " + std::to_string(names.size() - shown) + " more";
    return text + ".";
}

}  // namespace shared
