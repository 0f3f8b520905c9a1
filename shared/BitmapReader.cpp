/*
 * Checks bitmap dimensions against texture rules, and whether a BMP file is long enough for the
 * pixel data its header announces. IsCompleteBmpFile supplies the file's size and leading bytes;
 * IsCompleteBmp decides from these alone, reading fields with Little. The pixels themselves are
 * never examined.
 */
#include "shared/BitmapReader.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "shared/ListFiles.h"

namespace shared {
namespace {

// Least significant byte first: 36 00 00 00 in hex gives 54. The caller must ensure that at +
// width lies within bytes.
std::uint32_t Little(std::string_view bytes, std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

constexpr std::uint32_t CoreHeader = 12;  // OS/2 1.x: 16-bit width and height
constexpr std::uint32_t InfoHeader = 40;  // and every later header, which starts alike
constexpr std::uint32_t BiRle8 = 1, BiRle4 = 2, BiJpeg = 4, BiPng = 5;

}  // namespace

bool IsPow2Size(const BitmapSize& size) {
    return IsPow2(size.width) && IsPow2(size.height);
}

bool FitsTextureLimits(const BitmapSize& size, const TextureLimits& limits) {
    if (size.width <= 0 || size.height <= 0) return false;
    if (size.width > limits.maxSide || size.height > limits.maxSide) return false;
    // Four bytes per pixel, in 64 bits: 65536 x 65536 would overflow 32.
    const std::uint64_t bytes =
        std::uint64_t(size.width) * std::uint64_t(size.height) * std::uint64_t(4);
    return bytes <= limits.maxBytes;
}

bool IsCompleteBmp(std::string_view header, std::uintmax_t fileSize) {
    if (header.size() < 14 + CoreHeader || header[0] != 'B' || header[1] != 'M') return false;
    const std::uint64_t offset = Little(header, 10, 4);
    const std::uint32_t infoSize = Little(header, 14, 4);
    std::uint64_t width = 0, height = 0, bitCount = 0;
    std::uint32_t compression = 0, imageSize = 0;
    if (infoSize == CoreHeader) {
        width = Little(header, 18, 2);
        height = Little(header, 20, 2);
        bitCount = Little(header, 24, 2);
    } else if (infoSize >= InfoHeader && header.size() >= 14 + InfoHeader) {
        const auto w = static_cast<std::int32_t>(Little(header, 18, 4));
        const auto h = static_cast<std::int32_t>(Little(header, 22, 4));
        if (w < 0) return false;
        width = static_cast<std::uint64_t>(w);
        // Widened before negation, since the lowest 32-bit value has no positive 32-bit
        // counterpart.
        height = static_cast<std::uint64_t>(std::llabs(h));  // negative: top row first
        bitCount = Little(header, 28, 2);
        compression = Little(header, 30, 4);
        imageSize = Little(header, 34, 4);
    } else {
        return false;
    }
    if (offset > fileSize) return false;
    const std::uint64_t room = fileSize - offset;
    // Compressed rows have no fixed length, so the header's image size is compared instead.
    if (compression == BiRle8 || compression == BiRle4 || compression == BiJpeg ||
        compression == BiPng)
        return imageSize <= room;
    // Rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, stored as 16 bytes.
    const std::uint64_t stride = (width * bitCount + 31) / 32 * 4;
    // Dividing the room avoids overflow in stride x height; the zero test guards the division.
    return height == 0 || stride <= room / height;
}

bool IsCompleteBmpFile(const std::filesystem::path& bitmap) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(bitmap, ec);
    if (ec) return false;
    std::ifstream in(bitmap, std::ios::binary);
    if (!in) return false;
    std::string header(BmpHeaderBytes, '\0');
    in.read(header.data(), static_cast<std::streamsize>(header.size()));
    // A short file leaves fewer bytes, and the trimmed length lets IsCompleteBmp reject a cut
    // header.
    header.resize(static_cast<std::size_t>(in.gcount()));
    return IsCompleteBmp(header, size);
}

}  // namespace shared
