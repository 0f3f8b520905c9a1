// The bitmap reader on Qt: Windows bitmaps only, whatever the file's name, decoded by
// QImage after the header was checked against the file's size, so a short or damaged
// file is refused instead of showing leftover memory. Widgets take the QImage itself.
// Limits tell how large a bitmap the device and Qt can still make into a texture.
#pragma once

#include <QImage>

#include "shared/BitmapReader.h"

namespace quobix {

class QtBitmapReader final : public shared::BitmapReader {
  public:
    std::optional<shared::BitmapSize> SizeOf(const std::filesystem::path& bitmap) override;
    std::optional<shared::RgbaImage> Load(const std::filesystem::path& bitmap) override;
    // Sides up to the OpenGL maximum texture size (asked once of a context of its own;
    // 16384 without OpenGL), bytes up to QImageReader's allocation limit.
    shared::TextureLimits Limits() override;

    // The bitmap as the widgets show it; a null image when it is refused.
    static QImage ReadImage(const std::filesystem::path& bitmap);
};

}  // namespace quobix
