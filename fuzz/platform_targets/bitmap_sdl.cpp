// The game's bitmap reader whole: header check, SDL's decoding, the conversion to RGBA
// and the copy, with the pixel bound.
#include "bitmap_common.h"
#include "game/platform/SdlBitmapReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bolto::SdlBitmapReader reader;
    CheckBitmapReader(reader, FuzzText(data, size));
    return 0;
}
