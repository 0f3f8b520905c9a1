/*
 * Builds small Windows bitmaps byte by byte in memory, spoils a header field or cuts off the end,
 * and checks that complete files are told from broken ones. Put writes the header numbers for the
 * two builders, one for each header form. The results go to IsCompleteBmp as leading bytes plus a
 * file size, or through a temporary folder to IsCompleteBmpFile. The remaining tests check the
 * limits on picture sizes with plain numbers and need no file.
 */
#include "shared/BitmapReader.h"

#include <gtest/gtest.h>

#include <string>

#include "support/TempFolder.h"

namespace shared {
namespace {

// Overwrites width bytes from at on, lowest byte first as bitmaps store numbers: 54 in 4 bytes
// becomes 36 00 00 00 in hex. The string must already reach that far, as nothing is appended. A
// negative height arrives as its two's complement, so -4 is stored as FC FF FF FF.
void Put(std::string& bytes, std::size_t at, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i) & 0xff);
}

// An uncompressed Windows bitmap with a 40-byte info header; rows padded to 4 bytes.
// A negative height stores the top row first.
std::string BmpBytes(std::int32_t width, std::int32_t height, int bitCount) {
    // Rounds the bits of a row up to whole 32-bit units. Five pixels of 24 bits are 120 bits, so
    // (120 + 31) / 32 = 4 units or 16 bytes: 15 of pixels and 1 of padding.
    const std::uint32_t stride = (static_cast<std::uint32_t>(width) * bitCount + 31) / 32 * 4;
    // Up to 8 bits a pixel there is a colour table of 4 bytes for each possible value: 64 bytes at
    // 4 bits, 1024 at 8. It moves the pixels further back in the file.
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
    // The sign is kept in the header, while the size above was computed from the absolute number
    // of rows.
    Put(bytes, 22, static_cast<std::uint32_t>(height), 4);
    Put(bytes, 26, 1, 2);
    Put(bytes, 28, static_cast<std::uint32_t>(bitCount), 2);
    Put(bytes, 30, 0, 4);  // no compression
    Put(bytes, 34, stride * rows, 4);
    return bytes;
}

// The OS/2 form: a 12-byte header with 16-bit width and height.
std::string CoreBmpBytes(std::uint16_t width, std::uint16_t height) {
    // For a width of 4 this is (96 + 31) / 32 * 4 = 12 bytes, so the 4 x 2 bitmap of the tests has
    // 14 + 12 + 24 = 50 bytes.
    const std::uint32_t stride = (width * 24u + 31) / 32 * 4;
    std::string bytes(14 + 12 + stride * height, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    Put(bytes, 10, 14 + 12, 4);
    Put(bytes, 14, 12, 4);
    Put(bytes, 18, width, 2);
    Put(bytes, 20, height, 2);
    Put(bytes, 22, 1, 2);
    Put(bytes, 24, 24, 2);
    return bytes;
}

struct CompleteCase {
    const char* what;
    std::string bytes;
    std::size_t cut;  // bytes removed from the end
    bool complete;
};

TEST(BitmapReaderTest, HeaderIsCheckedAgainstTheFileSize) {
    std::string notBmp = BmpBytes(4, 4, 24);
    notBmp[0] = 'P';
    std::string offsetBeyond = BmpBytes(4, 4, 24);
    // The pixels are said to start at 1 MB in a file of 102 bytes.
    Put(offsetBeyond, 10, 1u << 20, 4);
    std::string oddHeader = BmpBytes(4, 4, 24);
    // 20 is neither the 40 nor the 12 of the two header forms built above.
    Put(oddHeader, 14, 20, 4);
    std::string rle = BmpBytes(4, 4, 8);
    Put(rle, 30, 1, 4);    // RLE8: the declared image size counts
    Put(rle, 34, 100, 4);  // more than the 16 bytes present
    std::string hugeRows = BmpBytes(4, 4, 24);
    // These rows of 12 bytes come to about 25.8 billion bytes. Cut down to a signed 32-bit number
    // the product would be -12 and look small enough, so the check has to calculate wider than
    // that.
    Put(hugeRows, 22, 0x7fffffff, 4);

    const CompleteCase cases[] = {
        {"24-bit, padded rows", BmpBytes(5, 3, 24), 0, true},
        {"24-bit missing one byte", BmpBytes(5, 3, 24), 1, false},
        {"32-bit missing a row", BmpBytes(8, 8, 32), 32, false},
        {"8-bit with palette", BmpBytes(16, 2, 8), 0, true},
        {"8-bit missing pixels", BmpBytes(16, 2, 8), 5, false},
        {"4-bit", BmpBytes(3, 3, 4), 0, true},
        {"top row first", BmpBytes(4, -4, 24), 0, true},
        {"top row first, short", BmpBytes(4, -4, 24), 12, false},
        {"extra bytes after the pixels", BmpBytes(2, 2, 24) + "tail", 0, true},
        {"OS/2 header", CoreBmpBytes(4, 2), 0, true},
        {"OS/2 header, short", CoreBmpBytes(4, 2), 1, false},
        {"no BM", notBmp, 0, false},
        {"pixel offset past the end", offsetBeyond, 0, false},
        {"unknown header size", oddHeader, 0, false},
        {"RLE data shorter than declared", rle, 0, false},
        {"height far beyond the file", hugeRows, 0, false},
        {"only a file header", std::string("BM") + std::string(12, '\0'), 0, false},
        {"empty", "", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string bytes = c.bytes.substr(0, c.bytes.size() - c.cut);
        // The check gets only the leading bytes and learns the length separately, so it has to
        // work out from the header how much should follow. For input shorter than BmpHeaderBytes,
        // substr passes on what there is, down to nothing.
        EXPECT_EQ(IsCompleteBmp(bytes.substr(0, BmpHeaderBytes), bytes.size()), c.complete);
    }
}

TEST(BitmapReaderTest, FilesAreCheckedWholeAndTruncatedOnesRefused) {
    ::test::TempFolder folder;
    // Rows of 192 bytes times 16, plus 54 of headers, make 3126 bytes; the short copy ends 100
    // bytes earlier, inside the pixels.
    const std::string good = BmpBytes(64, 16, 24);
    ::test::WriteText(folder / "Good.bmp", good);
    ::test::WriteText(folder / "Short.bmp", good.substr(0, good.size() - 100));
    EXPECT_TRUE(IsCompleteBmpFile(folder / "Good.bmp"));
    EXPECT_FALSE(IsCompleteBmpFile(folder / "Short.bmp"));
    EXPECT_FALSE(IsCompleteBmpFile(folder / "Missing.bmp"));
    EXPECT_FALSE(IsCompleteBmpFile(folder.Path()));  // a folder
}

// Both sides must be powers of two, and 1 counts as one. 32768 is a power of two as well but lies
// above the largest side accepted. Zero needs care because the usual bit test, n & (n - 1), lets
// it through.
TEST(BitmapReaderTest, PowerOfTwoSizes) {
    EXPECT_TRUE(IsPow2Size({256, 64}));
    EXPECT_TRUE(IsPow2Size({16384, 1}));
    EXPECT_FALSE(IsPow2Size({100, 64}));
    EXPECT_FALSE(IsPow2Size({64, 100}));
    EXPECT_FALSE(IsPow2Size({0, 0}));
    EXPECT_FALSE(IsPow2Size({32768, 1}));
}

TEST(BitmapReaderTest, TextureLimitsBoundSidesAndBytes) {
    // At 4 bytes a pixel, 8192 x 4096 is exactly 134217728 bytes, so the byte limit is inclusive.
    // 16384 x 1 needs little memory and fails on its side alone.
    const TextureLimits limits{8192, std::uint64_t(128) << 20};
    const struct {
        BitmapSize size;
        bool fits;
    } cases[] = {
        {{8192, 4096}, true},  // 128 MB exactly
        {{8192, 8192}, false}, {{16384, 1}, false}, {{8192, 1}, true},
        {{0, 4}, false},       {{4, -4}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitsTextureLimits(c.size, limits), c.fits)
            << c.size.width << " x " << c.size.height;
    // The default limits are wider: this size takes 1 GB at 4 bytes a pixel.
    EXPECT_TRUE(FitsTextureLimits({16384, 16384}, TextureLimits{}));
}

}  // namespace
}  // namespace shared
