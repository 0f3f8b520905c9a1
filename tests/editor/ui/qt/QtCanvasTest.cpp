// The image canvas: its extent in twips when sized in pixels and when sized in twips
// (the Direct Creator's views stay exactly 3000 twips at any DPI), and drawing in
// twips landing on the pixels the twips per pixel give.
#include "editor/ui/qt/QtCanvas.h"

#include <gtest/gtest.h>

#include <utility>

#include "editor/view/Drawing.h"
#include "support/FakeUi.h"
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

// Many colours, pen widths, the invert pen, circles and rectangles, overlapping.
void DrawMixed(QtCanvas& canvas) {
    const Colour colours[] = {Blue, Red, Green, Black, Orange};
    for (int i = 0; i < 300; ++i) {
        const float x = float(i * 37 % 2900), y = float(i * 53 % 2900);
        const Segment lines[] = {{x, y, 3000 - y, x}, {x, 0, x, 3000}, {y, y, y, y}};
        canvas.Lines(lines, colours[i % 5]);
        if (i % 17 == 0) canvas.SetPenWidth(i % 3 + 1);
        if (i % 29 == 0) canvas.Circle(x, y, 100, Orange);
        if (i % 41 == 0) {
            canvas.SetInvertPen(true);
            canvas.Rectangle(x, y, y, x, Black);
            canvas.SetInvertPen(false);
        }
    }
}

TEST(QtCanvasTest, OnePainterForARedrawDrawsTheSamePicture) {
    ::test::QtApp();
    QtCanvas alone(15, 15), bracketed(15, 15);
    alone.ResizeTwips(3000, 3000);
    bracketed.ResizeTwips(3000, 3000);
    DrawMixed(alone);
    {
        const PaintScope paint(bracketed);
        DrawMixed(bracketed);
    }
    EXPECT_TRUE(alone.Image() == bracketed.Image());
    EXPECT_NE(alone.Image().pixelColor(100, 100), QColor(Qt::white));
}

TEST(QtCanvasTest, RevisionMovesOnlyWhenThePictureMayChange) {
    ::test::QtApp();
    QtCanvas canvas(15, 15);
    canvas.Resize(QSize(50, 50));
    std::uint64_t last = canvas.Revision();
    auto moved = [&] {
        const bool changed = canvas.Revision() != last;
        last = canvas.Revision();
        return changed;
    };
    (void)std::as_const(canvas).Image();
    canvas.SetInvertPen(true);
    canvas.SetPenWidth(2);
    EXPECT_FALSE(moved());
    canvas.Rectangle(0, 0, 300, 300, Black);
    EXPECT_TRUE(moved());
    canvas.Clear();
    EXPECT_TRUE(moved());
    canvas.Image().fill(Qt::black);  // the preview's frame
    EXPECT_TRUE(moved());
}

TEST(QtCanvasTest, AKeptBackgroundComesBackOnlyUnderItsKeyAndSize) {
    ::test::QtApp();
    QtCanvas canvas(15, 15);
    canvas.ResizeTwips(3000, 3000);
    DrawMixed(canvas);
    const QImage kept = canvas.Image().copy();
    canvas.KeepBackground(7);
    canvas.Clear();
    EXPECT_FALSE(canvas.RestoreBackground(8));
    EXPECT_EQ(canvas.Image().pixelColor(100, 100), QColor(Qt::white));
    const std::uint64_t before = canvas.Revision();
    ASSERT_TRUE(canvas.RestoreBackground(7));
    EXPECT_NE(canvas.Revision(), before);
    EXPECT_TRUE(canvas.Image() == kept);
    canvas.ResizeTwips(3000, 3000);
    EXPECT_FALSE(canvas.RestoreBackground(7));
}

// The plan view's redraw from its kept grid is the picture drawn anew, also after the
// plan moved and when the grid step changed.
TEST(QtCanvasTest, ThePlanViewsKeptGridDrawsTheSamePictureAsAFreshCanvas) {
    ::test::QtApp();
    test::FakeUi ui;
    NullListener app;
    const Services svc{ui, app, "/tmp/none"};
    auto cad = std::make_unique<CadModul>();
    AddPoly(*cad, svc, {0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0}, true, 3);
    AddPoly(*cad, svc, {2, 0, 2}, {2, 3, 2}, {6, 3, 2}, {6, 0, 2}, false, 3);
    cad->View.PlanView = true;
    QtCanvas kept(15, 15);
    kept.Resize(QSize(400, 300));
    ViewControls view;
    const auto steps = {std::pair{0.0, 1.0f}, std::pair{0.0, 1.0f}, std::pair{1.5, 1.0f},
                        std::pair{1.5, 0.5f}, std::pair{1.5, 0.5f}};
    for (const auto& [planX, step] : steps) {
        cad->View.PlanX = planX;
        cad->Settings.GridStep = step;
        DrawEditModel(cad->Scene, cad->Sel, cad->View, cad->Settings, ui, kept, view);
        QtCanvas fresh(15, 15);
        fresh.Resize(QSize(400, 300));
        DrawEditModel(cad->Scene, cad->Sel, cad->View, cad->Settings, ui, fresh, view);
        EXPECT_TRUE(kept.Image() == fresh.Image()) << planX << " " << step;
    }
}

}  // namespace
}  // namespace quobix
