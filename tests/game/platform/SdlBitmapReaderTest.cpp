// Reading bitmaps with SDL: RGBA top row first, damaged files refused.
#include <gtest/gtest.h>

#include "game/platform/SdlBitmapReader.h"
#include "support/BitmapFixture.h"
#include "support/BmpBytes.h"
#include "support/PeakMemory.h"
#include "support/TempFolder.h"

namespace test {
namespace {

class SdlBitmapReaderTest : public testing::Test {
  protected:
    void SetUp() override {
        // 3 x 2: a row of red, green, blue over a row of white, black, grey.
        ASSERT_TRUE(SaveBitmap(
            path, 3, 2,
            {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}, {0, 0, 0}, {128, 128, 128}}));
    }
    TempFolder folder;
    std::filesystem::path path = folder / "Textures/Six.bmp";
    bolto::SdlBitmapReader reader;
};

TEST_F(SdlBitmapReaderTest, LoadsRgbaTopRowFirst) {
    const auto image = reader.Load(path);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    const std::vector<std::uint8_t> expected = {255, 0, 0,   255, 0,   255, 0,   255,
                                                0,   0, 255, 255, 255, 255, 255, 255,
                                                0,   0, 0,   255, 128, 128, 128, 255};
    EXPECT_EQ(image->pixels, expected);
    const auto size = reader.SizeOf(path);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 3);
    EXPECT_EQ(size->height, 2);
}

TEST_F(SdlBitmapReaderTest, RefusesShortDamagedAndMissingFiles) {
    const std::string whole = ReadText(path);
    // Rows are padded to 12 bytes: one byte less than the pixel data is short.
    WriteText(folder / "Short.bmp", whole.substr(0, whole.size() - 1));
    WriteText(folder / "Header.bmp", whole.substr(0, 20));
    WriteText(folder / "Text.bmp", "not a bitmap at all, but long enough to have a header");
    for (const char* name : {"Short.bmp", "Header.bmp", "Text.bmp", "Missing.bmp"}) {
        EXPECT_FALSE(reader.Load(folder / name)) << name;
        EXPECT_FALSE(reader.SizeOf(folder / name)) << name;
    }
    EXPECT_FALSE(reader.Load(folder.Path())) << "a folder";
}

}  // namespace
}  // namespace test

namespace test {
namespace {

// At most 4096 x 4096 pixels: a small run-length file declaring 16384 x 16384 never
// reaches SDL; legal shapes up to the bound still load whole.
TEST(SdlBitmapBoundTest, LargeDeclaredSizesAreRefusedAndLegalShapesLoad) {
    TempFolder folder;
    bolto::SdlBitmapReader reader;
    WriteText(folder / "Rle8.bmp", RleBytes(16384, 16384, 8, 1024));
    WriteText(folder / "Rle4.bmp", RleBytes(16384, 16384, 4, 1024));
    for (const char* name : {"Rle8.bmp", "Rle4.bmp"}) {
        EXPECT_FALSE(reader.Load(folder / name)) << name;
        EXPECT_FALSE(reader.SizeOf(folder / name)) << name;
    }
    const struct {
        std::int32_t width, height;
        int bitCount;
    } legal[] = {{1024, 1024, 24}, {16384, 1, 24}, {4096, 4096, 8}};
    for (const auto& c : legal) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        WriteText(folder / "Legal.bmp", BmpBytes(c.width, c.height, c.bitCount));
        const auto image = reader.Load(folder / "Legal.bmp");
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, c.width);
        EXPECT_EQ(image->height, c.height);
        EXPECT_EQ(image->pixels.size(), std::size_t(c.width) * std::size_t(c.height) * 4);
        EXPECT_EQ(image->pixels[3], 255);  // opaque
    }
    // A run-length bitmap SDL can decode, within the bound.
    WriteText(folder / "Small.bmp", RleBytes(255, 4, 8, 18));
    const auto small = reader.Load(folder / "Small.bmp");
    ASSERT_TRUE(small);
    EXPECT_EQ(small->width, 255);
}

// A 4096 x 4096 bitmap decodes with at most twice its 64 MB of pixels resident at the
// peak (the file's bytes included), whatever its kind.
TEST(SdlBitmapPeakTest, ABigBitmapDecodesWithinTwiceItsPixels) {
    if (!ResetPeakMemory()) GTEST_SKIP() << "/proc/self/clear_refs cannot be written";
    TempFolder folder;
    bolto::SdlBitmapReader reader;
    WriteText(folder / "Rle4.bmp", RleBytes(4096, 4096, 4, 2));
    WriteText(folder / "Rle8.bmp", RleBytes(4096, 4096, 8, 2));
    for (const int bits : {8, 24, 32})
        WriteText(folder / ("Plain" + std::to_string(bits) + ".bmp"), BmpBytes(4096, 4096, bits));
    constexpr std::uint64_t Pixels = std::uint64_t{4096} * 4096 * 4;
    for (const char* name : {"Rle4.bmp", "Rle8.bmp", "Plain8.bmp", "Plain24.bmp", "Plain32.bmp"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(ResetPeakMemory());
        const std::uint64_t before = ResidentBytes();
        const auto image = reader.Load(folder / name);
        ASSERT_TRUE(image);
        const std::uint64_t peak = PeakBytes();
        EXPECT_EQ(image->pixels.size(), Pixels);
        EXPECT_LE(peak - before, 2 * Pixels + (std::uint64_t{4} << 20))
            << (peak - before) / 1024 << " kB";
    }
}

}  // namespace
}  // namespace test
