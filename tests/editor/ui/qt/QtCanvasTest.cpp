// The image canvas: its extent in twips when sized in pixels and when sized in twips
// (the Direct Creator's views stay exactly 3000 twips at any DPI), and drawing in
// twips landing on the pixels the twips per pixel give.
#include "editor/ui/qt/QtCanvas.h"

#include <gtest/gtest.h>

#include "support/QtApp.h"

namespace quobix {
namespace {

TEST(QtCanvasTest, ExtentInTwips) {
    struct Case {
        double tpp;
        QSize pixels;    // the image after ResizeTwips(3000, 1500)
        float fromSize;  // WidthTwips after Resize(pixels)
    };
    const Case cases[] = {
        {15, {200, 100}, 3000},
        {14.4, {208, 104}, 208 * 14.4f},  // 120 DPI: 3000 twips is not whole pixels
        {10, {300, 150}, 3000},
    };
    for (const Case& c : cases) {
        QtCanvas canvas(c.tpp, c.tpp);
        canvas.ResizeTwips(3000, 1500);
        EXPECT_EQ(canvas.Image().size(), c.pixels) << c.tpp;
        EXPECT_EQ(canvas.WidthTwips(), 3000.0f) << c.tpp;
        EXPECT_EQ(canvas.HeightTwips(), 1500.0f) << c.tpp;

        canvas.Resize(c.pixels);
        EXPECT_FLOAT_EQ(canvas.WidthTwips(), c.fromSize) << c.tpp;
    }
}

TEST(QtCanvasTest, DrawsInTwipsAndClearsToWhite) {
    ::test::QtApp();
    QtCanvas canvas(15, 15);
    canvas.ResizeTwips(3000, 3000);
    canvas.Image().fill(Qt::black);
    const Segment line{150, 300, 1500, 300};  // pixels (10, 20) to (100, 20)
    canvas.Lines({&line, 1}, Red);
    EXPECT_EQ(canvas.Image().pixelColor(50, 20), QColor(255, 0, 0));
    EXPECT_EQ(canvas.Image().pixelColor(50, 22), QColor(0, 0, 0));

    canvas.SetInvertPen(true);
    canvas.Lines({&line, 1}, Red);  // XOR with white: red turns cyan
    EXPECT_EQ(canvas.Image().pixelColor(50, 20), QColor(0, 255, 255));

    canvas.Clear();
    EXPECT_EQ(canvas.Image().pixelColor(50, 20), QColor(255, 255, 255));
    EXPECT_EQ(canvas.WidthTwips(), 3000.0f);
}

}  // namespace
}  // namespace quobix
