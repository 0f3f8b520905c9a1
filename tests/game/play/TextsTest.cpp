/*
 * Pins the HUD's time text, the arithmetic that centres lines and rows, and the fixed screens
 * whose coordinates come out of that arithmetic.
 */
#include "game/play/Texts.h"

#include <gtest/gtest.h>

namespace bolto {
namespace {

// The expected text is the whole minutes and seconds left of 90, with one added to the seconds. At
// 30.5 there are 59.5 left, giving 0:60; past 90 the text stays at 0:1.
TEST(TimeTextTest, MinutesAndSecondsLeftCappedAtTheRoundsEnd) {
    struct Case {
        float gameTime;
        const char* text;
    };
    const Case cases[] = {
        {0, "Time: 1:31"},    {0.5f, "Time: 1:30"}, {29.5f, "Time: 1:1"}, {30.5f, "Time: 0:60"},
        {89.5f, "Time: 0:1"}, {90.2f, "Time: 0:1"}, {1000, "Time: 0:1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimeText(c.gameTime), c.text) << c.gameTime;
}

// Sixteen characters start at 400 - 160 = 240. Row 3 of 4 lies at 300 - 80 + 3 * 40 = 340.
TEST(PlacementTest, CentredTextsCountTwentyPixelsACharacterRowsAreCentred) {
    const ScreenSize screen{800, 600};
    EXPECT_EQ(CenterX(0, screen), 400);
    EXPECT_EQ(CenterX(16, screen), 240);
    EXPECT_EQ(CenterX(5, {641, 480}), 270);  // 320.5 - 50, half to even
    EXPECT_EQ(RowY(0, 1, 40, screen), 280);
    EXPECT_EQ(RowY(0, 4, 40, screen), 220);
    EXPECT_EQ(RowY(3, 4, 40, screen), 340);
    EXPECT_EQ(RowY(9, 10, 40, screen), 460);
}

TEST(ScreensTest, LoadingAndCreditsLines) {
    const ScreenSize screen{640, 480};
    const auto loading = LoadingScreen(screen);
    ASSERT_EQ(loading.size(), 1u);
    EXPECT_EQ(loading[0], (ScreenText{80, 220, "Loading - please wait...", Black}));

    const auto credits = CreditsScreen(screen);
    ASSERT_EQ(credits.size(), 4u);
    EXPECT_EQ(credits[0].text, "CREDITS");
    EXPECT_EQ(credits[0].y, 120);
    EXPECT_EQ(credits[1], (ScreenText{130, 200, "Programmer: Halvard", Black}));
    EXPECT_EQ(credits[2].y, 240);
    EXPECT_EQ(credits[3].text, "ESC to continue");
    EXPECT_EQ(credits[3].y, 320);
}

}  // namespace
}  // namespace bolto
