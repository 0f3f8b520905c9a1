// The editor's bitmap reader whole: header check, QImage's decoding, the conversion to
// RGBA and the copy, with the pixel bound.
#include "bitmap_common.h"
#include "editor/ui/qt/QtBitmapReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static quobix::QtBitmapReader reader;
    CheckBitmapReader(reader, FuzzText(data, size));
    return 0;
}
