// The bitmap reader on Qt: Windows bitmaps only, whatever the file's name, decoded by
// QImage from memory after the shared header check (a short file or one of too many
// pixels never reaches Qt). Widgets take the QImage itself.
// Limits tell how large a bitmap the device and Qt can still make into a texture.
#pragma once

#include <QImage>

#include "shared/formats/BitmapReader.h"

namespace quobix {

class QtBitmapReader final : public shared::CheckedBitmapReader {
  public:
    // Sides up to the OpenGL maximum texture size (asked once of a context of its own;
    // 16384 without OpenGL), bytes up to QImageReader's allocation limit.
    shared::TextureLimits Limits() override;

    // The bitmap as the widgets show it; a null image when it is refused.
    static QImage ReadImage(const std::filesystem::path& bitmap);

  protected:
    std::optional<shared::RgbaImage> Decode(std::string bytes, shared::BitmapSize size) override;
};

}  // namespace quobix
