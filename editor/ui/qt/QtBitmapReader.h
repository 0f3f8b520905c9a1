// The bitmap reader on Qt: Windows bitmaps only, whatever the file's name, decoded by
// QImage after the header was checked against the file's size, so a short or damaged
// file is refused instead of showing leftover memory. Widgets take the QImage itself.
#pragma once

#include <QImage>

#include "shared/BitmapReader.h"

namespace quobix {

class QtBitmapReader final : public shared::BitmapReader {
  public:
    std::optional<shared::BitmapSize> SizeOf(const std::filesystem::path& bitmap) override;
    std::optional<shared::RgbaImage> Load(const std::filesystem::path& bitmap) override;

    // The bitmap as the widgets show it; a null image when it is refused.
    static QImage ReadImage(const std::filesystem::path& bitmap);
};

}  // namespace quobix
