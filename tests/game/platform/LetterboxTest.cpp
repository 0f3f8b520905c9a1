// Where the render target lands in the window: as large as fits, aspect kept, centred.
#include <gtest/gtest.h>

#include "game/platform/SdlPlatform.h"

namespace test {
namespace {

TEST(LetterboxTest, Cases) {
    struct Case {
        int w, h, windowW, windowH;
        bolto::Letterbox box;
    };
    const Case cases[] = {
        {640, 480, 1280, 1024, {0, 32, 1280, 960}},    // bars above and below
        {800, 600, 1920, 1080, {240, 0, 1440, 1080}},  // bars left and right
        {1024, 768, 1024, 768, {0, 0, 1024, 768}},
        {1280, 1024, 1024, 768, {32, 0, 960, 768}},  // scaled down
        {640, 480, 0, 0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bolto::LetterboxOf(c.w, c.h, c.windowW, c.windowH), c.box)
            << c.w << "x" << c.h << " in " << c.windowW << "x" << c.windowH;
}

TEST(TextBytesTest, Windows1252AsUtf8) {
    EXPECT_EQ(bolto::Cp1252ToUtf8("Score: 5"), "Score: 5");
    EXPECT_EQ(bolto::Cp1252ToUtf8("J\xF6rg \x80"), "J\xC3\xB6rg \xE2\x82\xAC");
    EXPECT_EQ(bolto::Cp1252ToUtf8("\x81"), "?");
}

}  // namespace
}  // namespace test
