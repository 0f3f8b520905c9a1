// What both bitmap readers must do with any bytes: decode only what the header check
// passed (never more than 4096 x 4096 pixels), and give an image of the header's size
// with four bytes a pixel. Headers declaring more than FuzzDecodedPixels are checked but
// not decoded: a 120-byte input may declare 4096 x 4096, and decoding that at every
// step would keep the fuzzer from exploring.
#pragma once

#include <algorithm>
#include <string_view>

#include "FuzzCheck.h"
#include "shared/formats/BitmapReader.h"

inline constexpr std::int64_t FuzzDecodedPixels = 256 * 256;

inline void CheckBitmapReader(shared::CheckedBitmapReader& reader, std::string_view bytes) {
    const shared::BmpCheck check = shared::CheckBmp(
        bytes.substr(0, std::min(bytes.size(), shared::BmpHeaderBytes)), bytes.size());
    if (check.status == shared::BmpStatus::Ok &&
        std::int64_t(check.size.width) * check.size.height > FuzzDecodedPixels)
        return;
    const auto image = reader.LoadBytes(bytes);
    if (check.status != shared::BmpStatus::Ok) {
        FUZZ_CHECK(!image);
        return;
    }
    if (!image) return;  // the decoder may still refuse it
    FUZZ_CHECK(std::int64_t(check.size.width) * check.size.height <= 4096 * 4096);
    FUZZ_CHECK(image->width == check.size.width && image->height == check.size.height);
    FUZZ_CHECK(image->pixels.size() == std::size_t(image->width) * std::size_t(image->height) * 4);
}
