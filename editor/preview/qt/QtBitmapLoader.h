// Texture bitmaps for the preview, read with Qt. Only the Windows bitmap format is
// accepted, whatever the file's name; pixels come out as RGBA bytes, top row first.
#pragma once

#include "editor/preview/Platform3D.h"

namespace quobix {

class QtBitmapLoader final : public BitmapLoader {
  public:
    std::optional<shared::RgbaImage> Load(const std::filesystem::path& path) override;
};

}  // namespace quobix
