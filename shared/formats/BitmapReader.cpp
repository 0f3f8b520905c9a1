/*
 * Judges a bitmap by its headers and the file's size before a decoder gets any bytes. CheckBmp
 * makes the whole judgement from the first bytes; OpenBmp reads these from a file and keeps the
 * stream open, so that ReadChecked can go on where the header read stopped. SizeOf needs no more
 * than the header, while Load and LoadBytes pass the checked bytes to the derived class's Decode.
 */
#include "shared/formats/BitmapReader.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "shared/formats/ListFiles.h"

namespace shared {
namespace {

// Little-endian, built from the last byte down: the bytes 0x10 0x02 give 0x0210, 528. The caller
// makes sure that at + width lies inside bytes, and width is at most 4.
std::uint32_t Little(std::string_view bytes, std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

constexpr std::uint32_t CoreHeader = 12;  // OS/2 1.x: 16-bit width and height
constexpr std::uint32_t InfoHeader = 40;  // and every later header, which starts alike
constexpr std::uint32_t BiRle8 = 1, BiRle4 = 2, BiBitfields = 3;

// A bitmap file open for reading, its first BmpHeaderBytes (or fewer) read and checked.
struct OpenedBmp {
    std::ifstream in;
    std::string bytes;
    BmpCheck check;
};

}  // namespace

bool IsPow2Size(const BitmapSize& size) {
    return IsPow2(size.width) && IsPow2(size.height);
}

bool FitsTextureLimits(const BitmapSize& size, const TextureLimits& limits) {
    if (size.width <= 0 || size.height <= 0) return false;
    if (size.width > limits.maxSide || size.height > limits.maxSide) return false;
    // Multiplied in 64 bits: 32768 x 32768 x 4 is 2^32, which 32 bits would turn into 0.
    const std::uint64_t bytes =
        std::uint64_t(size.width) * std::uint64_t(size.height) * std::uint64_t(4);
    return bytes <= limits.maxBytes;
}

BmpCheck CheckBmp(std::string_view header, std::uintmax_t fileSize) {
    // Starts as Damaged, so every early return below refuses the bitmap.
    BmpCheck check;
    // 26 bytes are enough for the short header, whose last field read here ends at 24 + 2.
    if (header.size() < 14 + CoreHeader || header[0] != 'B' || header[1] != 'M') return check;
    const std::uint64_t offset = Little(header, 10, 4);
    const std::uint32_t infoSize = Little(header, 14, 4);
    std::uint64_t width = 0, height = 0, bitCount = 0;
    std::uint32_t compression = 0, imageSize = 0;
    // This header has no compression field; compression stays 0 and the bit count is tested as for
    // plain pixels.
    if (infoSize == CoreHeader) {
        width = Little(header, 18, 2);
        height = Little(header, 20, 2);
        bitCount = Little(header, 24, 2);
    } else if (infoSize >= InfoHeader && header.size() >= 14 + InfoHeader) {
        const auto w = static_cast<std::int32_t>(Little(header, 18, 4));
        const auto h = static_cast<std::int32_t>(Little(header, 22, 4));
        compression = Little(header, 30, 4);
        // Run-length rows are stored bottom row first only.
        if (w < 0 || (h < 0 && (compression == BiRle8 || compression == BiRle4))) return check;
        width = static_cast<std::uint64_t>(w);
        // Widened before llabs, because the lowest 32-bit value has no positive counterpart in 32
        // bits.
        height = static_cast<std::uint64_t>(std::llabs(std::int64_t(h)));  // negative: top first
        bitCount = Little(header, 28, 2);
        imageSize = Little(header, 34, 4);
    } else {
        return check;
    }
    const bool rle = compression == BiRle8 || compression == BiRle4;
    // Each compression allows its own bit counts; a value other than 0 and the three named ones is
    // refused.
    if (compression == BiRle8   ? bitCount != 8
        : compression == BiRle4 ? bitCount != 4
        : compression == BiBitfields
            ? bitCount != 16 && bitCount != 32
            : compression != 0 || (bitCount != 1 && bitCount != 4 && bitCount != 8 &&
                                   bitCount != 16 && bitCount != 24 && bitCount != 32))
        return check;
    // Both tests protect the arithmetic below: fileSize - offset would wrap around, and room is
    // divided by height.
    if (width == 0 || height == 0 || offset > fileSize) return check;
    const std::uint64_t room = fileSize - offset;
    std::uint64_t data = 0;
    // The size of run-length data cannot be computed from the sides, so the declared one is taken
    // within a bound: 4 x 2 pixels allow 4 * 2 * 2 + 2 * 2 + 2 = 22 bytes.
    if (rle) {
        // Each pixel as a run of one (2 bytes), each row with its end code, one end code.
        if (imageSize > width * height * 2 + height * 2 + 2 || imageSize > room) return check;
        data = imageSize;
    } else {
        // Rows are padded to whole 4-byte units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32
        // = 4 units, 16 bytes.
        const std::uint64_t stride = (width * bitCount + 31) / 32 * 4;
        // Divided rather than multiplied, since stride * height could overflow before it was
        // compared.
        if (stride > room / height) return check;
        data = stride * height;
    }
    check.size = {static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)};
    check.bytes = offset + data;
    // A bitmap that is too large still carries its size and byte count, so a caller can tell it
    // from a damaged one.
    check.status = width * height > static_cast<std::uint64_t>(MaxBitmapPixels)
                       ? BmpStatus::TooLarge
                       : BmpStatus::Ok;
    return check;
}

bool IsCompleteBmp(std::string_view header, std::uintmax_t fileSize) {
    return CheckBmp(header, fileSize).status != BmpStatus::Damaged;
}

namespace {

std::optional<OpenedBmp> OpenBmp(const std::filesystem::path& bitmap) {
    std::error_code ec;
    // Keeps out folders and pipes, which have no file size to check against.
    if (!std::filesystem::is_regular_file(bitmap, ec)) return std::nullopt;
    const std::uintmax_t fileSize = std::filesystem::file_size(bitmap, ec);
    if (ec) return std::nullopt;
    OpenedBmp bmp{std::ifstream(bitmap, std::ios::binary), std::string(BmpHeaderBytes, '\0'), {}};
    if (!bmp.in) return std::nullopt;
    bmp.in.read(bmp.bytes.data(), static_cast<std::streamsize>(bmp.bytes.size()));
    // Cut to what was really read, so that CheckBmp sees the true length of a short file.
    bmp.bytes.resize(static_cast<std::size_t>(bmp.in.gcount()));
    bmp.check = CheckBmp(bmp.bytes, fileSize);
    return bmp;
}

}  // namespace

BmpCheck CheckBmpFile(const std::filesystem::path& bitmap) {
    const std::optional<OpenedBmp> bmp = OpenBmp(bitmap);
    return bmp ? bmp->check : BmpCheck{};
}

bool IsCompleteBmpFile(const std::filesystem::path& bitmap) {
    return CheckBmpFile(bitmap).status != BmpStatus::Damaged;
}

std::optional<std::string> CheckedBitmapReader::ReadChecked(const std::filesystem::path& bitmap,
                                                            BmpCheck* check) {
    std::optional<OpenedBmp> bmp = OpenBmp(bitmap);
    if (!bmp) return std::nullopt;
    // Filled for a refused bitmap too, but left untouched when the file cannot be opened.
    if (check) *check = bmp->check;
    if (bmp->check.status != BmpStatus::Ok) return std::nullopt;
    // Only what the header declares: whatever follows is never read.
    std::string& bytes = bmp->bytes;
    const std::size_t kept = bytes.size();
    // The stream stands just behind the kept bytes, so the rest is appended to them. A bitmap that
    // ends within the first 54 bytes needs no second read.
    if (bmp->check.bytes > kept) {
        bytes.resize(static_cast<std::size_t>(bmp->check.bytes));
        bmp->in.read(bytes.data() + kept, static_cast<std::streamsize>(bytes.size() - kept));
        // Fewer bytes than the check counted on means that the file shrank after its size was
        // taken.
        if (static_cast<std::size_t>(bmp->in.gcount()) != bytes.size() - kept) return std::nullopt;
    }
    // The move is needed: bytes is a reference into bmp, and returning it plainly would copy the
    // whole bitmap.
    return std::move(bytes);
}

std::optional<BitmapSize> CheckedBitmapReader::SizeOf(const std::filesystem::path& bitmap) {
    const std::optional<OpenedBmp> bmp = OpenBmp(bitmap);
    if (!bmp || bmp->check.status != BmpStatus::Ok) return std::nullopt;
    return bmp->check.size;
}

std::optional<RgbaImage> CheckedBitmapReader::Load(const std::filesystem::path& bitmap) {
    BmpCheck check;
    std::optional<std::string> bytes = ReadChecked(bitmap, &check);
    if (!bytes) return std::nullopt;
    return Decode(std::move(*bytes), check.size);
}

std::optional<RgbaImage> CheckedBitmapReader::LoadBytes(std::string_view bytes) {
    // substr stops at the end by itself, so input shorter than BmpHeaderBytes is fine here and
    // left to CheckBmp to judge.
    const BmpCheck check = CheckBmp(bytes.substr(0, BmpHeaderBytes), bytes.size());
    if (check.status != BmpStatus::Ok) return std::nullopt;
    // check.bytes never exceeds bytes.size() after an Ok check; anything behind the pixels is cut
    // off.
    return Decode(std::string(bytes.substr(0, static_cast<std::size_t>(check.bytes))), check.size);
}

}  // namespace shared
