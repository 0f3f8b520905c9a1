// The Windows bitmap header check: it looks only at the header bytes, and a bitmap
// that is complete stays complete in a longer file.
#include <algorithm>
#include <string>

#include "FuzzCheck.h"
#include "shared/formats/BitmapReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = FuzzText(data, size);
    const std::string_view header = bytes.substr(0, std::min(bytes.size(), shared::BmpHeaderBytes));
    const bool complete = shared::IsCompleteBmp(header, bytes.size());
    if (complete) {
        FUZZ_CHECK(header.size() >= 26 && header[0] == 'B' && header[1] == 'M');
        FUZZ_CHECK(shared::IsCompleteBmp(header, bytes.size() + 1));
        FUZZ_CHECK(shared::IsCompleteBmp(header, UINTMAX_MAX / 2));
    }
    // Any file size, however large, is only compared.
    (void)shared::IsCompleteBmp(header, UINTMAX_MAX);
    (void)shared::IsCompleteBmp(header, 0);
    return 0;
}
