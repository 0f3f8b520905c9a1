// Windows bitmaps decoded by SDL into RGBA images, top row first, after the shared
// header check (a short file or one of too many pixels never reaches SDL). The bytes
// are decoded from memory; at most one decoded copy lives beside the result.
#pragma once

#include "shared/formats/BitmapReader.h"

namespace bolto {

class SdlBitmapReader final : public shared::CheckedBitmapReader {
  protected:
    std::optional<shared::RgbaImage> Decode(std::string bytes, shared::BitmapSize size) override;
};

}  // namespace bolto
