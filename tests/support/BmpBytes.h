// Windows bitmaps made byte by byte for the readers' tests: uncompressed ones of any
// bit count and run-length ones whose header may declare any size.
#pragma once

#include <cstdint>
#include <string>

namespace test {

inline void Put(std::string& bytes, std::size_t at, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i) & 0xff);
}

// An uncompressed Windows bitmap with a 40-byte info header; rows padded to 4 bytes.
// A negative height stores the top row first.
inline std::string BmpBytes(std::int32_t width, std::int32_t height, int bitCount) {
    const std::uint32_t stride = (static_cast<std::uint32_t>(width) * bitCount + 31) / 32 * 4;
    const std::uint32_t palette = bitCount <= 8 ? 4u << bitCount : 0;
    const std::uint32_t offset = 14 + 40 + palette;
    const std::uint32_t rows = static_cast<std::uint32_t>(height < 0 ? -height : height);
    std::string bytes(offset + stride * rows, '\x7f');
    bytes[0] = 'B';
    bytes[1] = 'M';
    Put(bytes, 2, static_cast<std::uint32_t>(bytes.size()), 4);
    Put(bytes, 6, 0, 4);
    Put(bytes, 10, offset, 4);
    Put(bytes, 14, 40, 4);
    Put(bytes, 18, static_cast<std::uint32_t>(width), 4);
    Put(bytes, 22, static_cast<std::uint32_t>(height), 4);
    Put(bytes, 26, 1, 2);
    Put(bytes, 28, static_cast<std::uint32_t>(bitCount), 2);
    Put(bytes, 30, 0, 4);  // no compression
    Put(bytes, 34, stride * rows, 4);
    return bytes;
}

// A run-length bitmap (RLE8, or RLE4 with bitCount 4) of the given sides whose data is
// `data` bytes of one run code each row and the end code.
inline std::string RleBytes(std::int32_t width, std::int32_t height, int bitCount,
                            std::uint32_t data) {
    std::string bytes = BmpBytes(1, 1, bitCount);
    const std::uint32_t offset = 14 + 40 + (4u << bitCount);
    bytes.resize(offset);
    Put(bytes, 10, offset, 4);
    Put(bytes, 18, static_cast<std::uint32_t>(width), 4);
    Put(bytes, 22, static_cast<std::uint32_t>(height), 4);
    Put(bytes, 30, bitCount == 8 ? 1 : 2, 4);
    Put(bytes, 34, data, 4);
    std::string codes;
    while (codes.size() + 4 <= data)
        codes += std::string("\xff\x01\x00\x00", 4);  // 255 pixels of colour 1, end of row
    codes.resize(data >= 2 ? data - 2 : 0, '\0');
    if (data >= 2) codes += std::string("\x00\x01", 2);  // end of the bitmap
    bytes += codes;
    Put(bytes, 2, static_cast<std::uint32_t>(bytes.size()), 4);
    return bytes;
}

}  // namespace test
