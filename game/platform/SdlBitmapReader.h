// Windows bitmaps read with SDL_LoadBMP into RGBA images, top row first. A file whose
// pixel data is shorter than its header declares is refused.
#pragma once

#include "shared/BitmapReader.h"

namespace bolto {

class SdlBitmapReader final : public shared::BitmapReader {
  public:
    std::optional<shared::BitmapSize> SizeOf(const std::filesystem::path& path) override;
    std::optional<shared::RgbaImage> Load(const std::filesystem::path& path) override;
};

}  // namespace bolto
