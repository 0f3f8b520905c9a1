// The Resize rule and the minimum size of the main window.
#include "editor/mainwindow/MainLayout.h"

#include <gtest/gtest.h>

namespace quobix {
namespace {

// Checks the window geometry as plain arithmetic on twips and pixels, with no model or canvas.
TEST(MainLayoutTest, MinimumIsTheViewMinimumPlusItsOffsets) {
    EXPECT_EQ(MinimumClientSize(15, 15), (PixelSize{705 + 16, 500 + 128}));
    // The offsets of 240 and 1920 twips become 240 / 10 = 24 and 1920 / 12 = 160 pixels.
    EXPECT_EQ(MinimumClientSize(10, 12), (PixelSize{705 + 24, 500 + 160}));
}

TEST(MainLayoutTest, AnzeigeFillsTheClientBelowTheControls) {
    EXPECT_EQ(AnzeigeRect(12000, 9000), (TwipRect{240, 1920, 12000 - 480, 9000 - 1920 - 240}));
    // 100 - 480 would be negative, so the size stops at 0.
    EXPECT_EQ(AnzeigeRect(100, 100), (TwipRect{240, 1920, 0, 0}));  // minimised
}

TEST(MainLayoutTest, AxisButtonsSitInColumnsAndRows) {
    const int columns[6] = {120, 120, 600, 600, 1080, 1080};
    const int rows[6] = {240, 720, 240, 720, 240, 720};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(MainLayout::AxisButton(i), (TwipRect{columns[i], rows[i], 375, 375})) << i;
    }
}

}  // namespace
}  // namespace quobix
