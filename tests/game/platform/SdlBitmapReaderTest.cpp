// Reading bitmaps with SDL: RGBA top row first, damaged files refused.
#include <gtest/gtest.h>

#include "BitmapFixture.h"
#include "game/platform/SdlBitmapReader.h"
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
