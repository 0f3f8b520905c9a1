/*
 * Builds small BMP files in memory, damages chosen header fields or cuts bytes off the end, and
 * checks which ones the bitmap reader accepts. Header checks get just the leading bytes plus the
 * full file size, so a verdict can't depend on reading pixels. The same kinds of bytes then go
 * through files on disk and through a reader with a stub decoder, which shows that refusal comes
 * before decoding. Plain size rules for textures are tested last, without files.
 */
#include "shared/formats/BitmapReader.h"

#include <gtest/gtest.h>

#include <string>

#include "support/BmpBytes.h"
#include "support/TempFolder.h"

namespace shared {
namespace {

using ::test::BmpBytes;
using ::test::Put;
using ::test::RleBytes;

// The OS/2 form: a 12-byte header with 16-bit width and height.
std::string CoreBmpBytes(std::uint16_t width, std::uint16_t height) {
    // Rows are padded to a multiple of 4 bytes: width 4 needs 96 bits, so (96 + 31) / 32 * 4 gives
    // 12 bytes; width 5 needs 120 bits and gets 16.
    const std::uint32_t stride = (width * 24u + 31) / 32 * 4;
    std::string bytes(14 + 12 + stride * height, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    // Pixels start right after the two headers, at byte 26, as this form has no palette at 24
    // bits.
    Put(bytes, 10, 14 + 12, 4);
    Put(bytes, 14, 12, 4);
    Put(bytes, 18, width, 2);
    Put(bytes, 20, height, 2);
    Put(bytes, 22, 1, 2);
    Put(bytes, 24, 24, 2);
    return bytes;
}

// One row of the table below; the cut is applied when the case runs, so a whole file and its
// shortened twin can share one builder call.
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
    // Moves the pixel offset to 1048576, far behind the end of this small file.
    Put(offsetBeyond, 10, 1u << 20, 4);
    std::string oddHeader = BmpBytes(4, 4, 24);
    Put(oddHeader, 14, 20, 4);
    std::string rle = BmpBytes(4, 4, 8);
    Put(rle, 30, 1, 4);    // RLE8: the declared image size counts
    Put(rle, 34, 100, 4);  // more than the 16 bytes present
    std::string hugeRows = BmpBytes(4, 4, 24);
    // At 12 bytes per row this height asks for about 25.8 billion bytes, more than 32 bits can
    // hold, so a size computed in 32 bits would be wrong here.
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
        // The size passed on is the one after the cut, while the header stays intact: cutting 32
        // bytes from the 8 x 8 image at 32 bits takes exactly one row.
        const std::string bytes = c.bytes.substr(0, c.bytes.size() - c.cut);
        // substr stops at the end of the string, so the 14-byte and empty cases hand over a header
        // shorter than BmpHeaderBytes, which must be refused too.
        EXPECT_EQ(IsCompleteBmp(bytes.substr(0, BmpHeaderBytes), bytes.size()), c.complete);
    }
}

// At most 4096 x 4096 pixels, of any shape, from the header alone: a small file that
// declares a huge image never gets to a decoder.
TEST(BitmapReaderTest, BitmapsOfMoreThan4096By4096PixelsAreRefusedFromTheHeader) {
    // The palette and pixel are dropped and the offset is set to 54, the end of the file. The
    // expected answer is TooLarge, not Damaged, although no image data follows.
    std::string gigabytes = BmpBytes(1, 1, 8).substr(0, 54);  // 54 bytes, RLE8, no data
    Put(gigabytes, 10, 54, 4);
    Put(gigabytes, 18, 120000, 4);
    Put(gigabytes, 22, 120000, 4);
    Put(gigabytes, 30, 1, 4);
    Put(gigabytes, 34, 0, 4);
    std::string topDownRle = RleBytes(16, 16, 8, 64);
    // A negative height means top row first. That is fine for uncompressed rows, as the 4 x -4
    // case above shows, but not for RLE.
    Put(topDownRle, 22, static_cast<std::uint32_t>(-16), 4);
    std::string rleTooLong = RleBytes(4, 4, 8, 40);  // 4 x 4 pixels never need 100 000 bytes
    Put(rleTooLong, 34, 100000, 4);
    // The declared 100000 bytes are really appended, so the refusal can't come from a file that is
    // too short.
    rleTooLong += std::string(100000, '\0');
    // Compression 1 is RLE8, which doesn't go with the 4-bit pixels this header still declares.
    std::string rle4As8 = RleBytes(16, 16, 4, 64);
    Put(rle4As8, 30, 1, 4);
    const struct {
        const char* what;
        std::string bytes;
        BmpStatus status;
    } cases[] = {
        {"RLE8 of 1 KB declaring 16384 x 16384", RleBytes(16384, 16384, 8, 1024),
         BmpStatus::TooLarge},
        {"RLE4 declaring 16384 x 16384", RleBytes(16384, 16384, 4, 1024), BmpStatus::TooLarge},
        {"54-byte header asking for gigabytes", gigabytes, BmpStatus::TooLarge},
        {"4097 x 4096", BmpBytes(4097, 4096, 1), BmpStatus::TooLarge},
        {"4096 x 4096", BmpBytes(4096, 4096, 1), BmpStatus::Ok},
        {"16384 x 1", BmpBytes(16384, 1, 24), BmpStatus::Ok},
        {"1 x 16384", BmpBytes(1, 16384, 24), BmpStatus::Ok},
        {"16384 x 1024", BmpBytes(16384, 1024, 1), BmpStatus::Ok},
        {"16384 x 1025", BmpBytes(16384, 1025, 1), BmpStatus::TooLarge},
        {"RLE8 4096 x 4096", RleBytes(4096, 4096, 8, 1024), BmpStatus::Ok},
        {"RLE rows stored top first", topDownRle, BmpStatus::Damaged},
        {"RLE data longer than any encoding of its pixels", rleTooLong, BmpStatus::Damaged},
        {"RLE8 of 4-bit pixels", rle4As8, BmpStatus::Damaged},
        {"no width", BmpBytes(0, 4, 24), BmpStatus::Damaged},
        {"no height", BmpBytes(4, 0, 24), BmpStatus::Damaged},
        {"bit count 7",
         [] {
             std::string b = BmpBytes(4, 4, 8);
             Put(b, 28, 7, 2);
             return b;
         }(),
         BmpStatus::Damaged},
    };
    // The limit is on the product, not on a side: 16384 x 1024 is 16777216 pixels, the same as
    // 4096 x 4096, and passes, while one more row makes 16793600 and fails.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const BmpCheck check = CheckBmp(c.bytes.substr(0, BmpHeaderBytes), c.bytes.size());
        EXPECT_EQ(check.status, c.status);
        // The byte count must stay within the file for TooLarge results as well; for Damaged ones
        // it isn't checked.
        if (c.status != BmpStatus::Damaged) EXPECT_LE(check.bytes, c.bytes.size());
    }
}

// A reader that records what reaches its decoder.
class CountingReader final : public CheckedBitmapReader {
  public:
    int decoded = 0;

  protected:
    // Returns the received bytes as the pixels instead of decoding them, so a test can tell from
    // pixels.size() how much of the file was handed over.
    std::optional<RgbaImage> Decode(std::string bytes, BitmapSize size) override {
        ++decoded;
        RgbaImage image;
        image.width = size.width;
        image.height = size.height;
        image.pixels.assign(bytes.begin(), bytes.end());
        return image;
    }
};

TEST(BitmapReaderTest, ARefusedHeaderNeverReachesTheDecoder) {
    ::test::TempFolder folder;
    ::test::WriteText(folder / "Huge.bmp", RleBytes(16384, 16384, 8, 1024));
    const std::string good = BmpBytes(2, 2, 24);
    ::test::WriteText(folder / "Good.bmp", good + "and a tail nobody reads");
    ::test::WriteText(folder / "Short.bmp", good.substr(0, good.size() - 1));
    CountingReader reader;
    // Three ways to fail before decoding: too many pixels, one byte short, and no file. SizeOf
    // must refuse them just as Load does.
    for (const char* name : {"Huge.bmp", "Short.bmp", "Missing.bmp"}) {
        EXPECT_FALSE(reader.Load(folder / name)) << name;
        EXPECT_FALSE(reader.SizeOf(folder / name)) << name;
    }
    // Bytes already in memory pass through the same check as a file.
    EXPECT_FALSE(reader.LoadBytes(RleBytes(16384, 16384, 4, 1024)));
    EXPECT_EQ(reader.decoded, 0);
    const auto image = reader.Load(folder / "Good.bmp");
    ASSERT_TRUE(image);
    EXPECT_EQ(reader.decoded, 1);
    // Only the bytes the header declares are read.
    EXPECT_EQ(image->pixels.size(), good.size());
    // The size comes from the header alone, so the count of decoded images stays at 1.
    EXPECT_EQ(reader.SizeOf(folder / "Good.bmp"), (BitmapSize{2, 2}));
    EXPECT_EQ(reader.decoded, 1);
}

TEST(BitmapReaderTest, FilesAreCheckedWholeAndTruncatedOnesRefused) {
    ::test::TempFolder folder;
    // 64 pixels at 24 bits make rows of 192 bytes, 3072 in all; the short copy lacks 100 of them
    // but keeps its whole header.
    const std::string good = BmpBytes(64, 16, 24);
    ::test::WriteText(folder / "Good.bmp", good);
    ::test::WriteText(folder / "Short.bmp", good.substr(0, good.size() - 100));
    EXPECT_TRUE(IsCompleteBmpFile(folder / "Good.bmp"));
    EXPECT_FALSE(IsCompleteBmpFile(folder / "Short.bmp"));
    EXPECT_FALSE(IsCompleteBmpFile(folder / "Missing.bmp"));
    EXPECT_FALSE(IsCompleteBmpFile(folder.Path()));  // a folder
}

// Both sides must be powers of two, zero is refused, and 32768 fails although it is one, as it
// lies above the largest accepted side tested, 16384.
TEST(BitmapReaderTest, PowerOfTwoSizes) {
    EXPECT_TRUE(IsPow2Size({256, 64}));
    EXPECT_TRUE(IsPow2Size({16384, 1}));
    EXPECT_FALSE(IsPow2Size({100, 64}));
    EXPECT_FALSE(IsPow2Size({64, 100}));
    EXPECT_FALSE(IsPow2Size({0, 0}));
    EXPECT_FALSE(IsPow2Size({32768, 1}));
}

TEST(BitmapReaderTest, TextureLimitsBoundSidesAndBytes) {
    // The cast keeps the shift in 64 bits. At 4 bytes per pixel, 8192 x 4096 takes 134217728
    // bytes, exactly this limit, so the bound is inclusive.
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
    // Default limits must let a 16384 x 16384 texture through, which the limits above refuse for
    // both its sides and its bytes.
    EXPECT_TRUE(FitsTextureLimits({16384, 16384}, TextureLimits{}));
}

}  // namespace
}  // namespace shared
