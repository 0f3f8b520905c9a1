// The real main window under X in the plan view: Ctrl+F4 shows the grid under the yard,
// the wheel, the middle button and Home get around it, the left button drags the
// selection, the preview disables the items, and the settings show the Plan view frame.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <memory>

#include "editor/mainwindow/qt/MainWindow.h"
#include "editor/mainwindow/qt/SettingFormWidget.h"
#include "editor/scene/Geometry.h"
#include "editor/view/Navigation.h"
#include "editor/view/PlanGrid.h"
#include "support/QtApp.h"
#include "support/TempFolder.h"

namespace quobix {
namespace {

// Starts the window with two polygons that the tests address by index: 0 is the yard, 1 is the
// tile. Adding them in another order would break the checks on Selected[1] and on the corners.
class PlanViewGuiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window->UiService().SetUnattended(true);
        ASSERT_TRUE(window->Start());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // The 40 x 40 m yard and a tile in it.
        AddPoly(Cad(), Svc(), {0, 0, 0}, {0, 0, 40}, {40, 0, 40}, {40, 0, 0}, true, 3);
        AddPoly(Cad(), Svc(), {10, 0, 10}, {10, 0, 12}, {12, 0, 12}, {12, 0, 10}, true, 3);
        // The polygons were added by direct calls, so the picture has to be brought up to date
        // before pixels are counted.
        window->Model().Redraw();
    }
    void TearDown() override {
        Cad().Doc.Saved = true;  // no prompt on the way out
        window->close();
    }
    CadModul& Cad() { return window->Model().cad(); }
    const Services& Svc() { return window->Model().services(); }
    // Counts the pixels that match the colour exactly, so blended edge pixels do not count. The
    // mask drops the alpha byte, which qRgb sets to 255 whatever the image holds. Rows are read as
    // QRgb, which needs an image of 32 bits per pixel.
    int PixelsOf(Colour colour) {
        const QImage& image = std::as_const(window->Canvas()).Image();
        const QRgb wanted = qRgb(colour.r, colour.g, colour.b);
        int n = 0;
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                n += (line[x] & 0xffffff) == (wanted & 0xffffff);
        }
        return n;
    }
    // The world point under a pixel of the view, and the pixel of a world point.
    D3DVECTOR Under(QPointF pixel) {
        // The canvas works in twips, so the pixel is scaled before it is turned into a world
        // point. The projection is built anew on each call, so the answer follows the latest zoom
        // and position.
        const QtCanvas& canvas = window->Canvas();
        const Projection proj = MakeProjection(Cad().View, Cad().Settings, canvas);
        return PlanPointAt(proj, pixel.x() * canvas.TwipsPerPixelX(),
                           pixel.y() * canvas.TwipsPerPixelY());
    }
    QPointF PixelOf(const D3DVECTOR& p) {
        const QtCanvas& canvas = window->Canvas();
        const auto at =
            ProjectPoint(Cad().View, MakeProjection(Cad().View, Cad().Settings, canvas), p);
        // The way back from twips to pixels, the reverse of Under. The projected point is
        // dereferenced without a check, so p must be a point that the current view can project.
        return {at->x / canvas.TwipsPerPixelX(), at->y / canvas.TwipsPerPixelY()};
    }
    // Takes the pointer position as well as the turn, because the plan zooms around the point
    // under the pointer.
    void Wheel(QPointF at, int delta) {
        ViewWidget* view = window->View();
        QWheelEvent event(at, view->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &event);
    }
    // Ctrl+F4 is a toggle, so this must be called while the plan view is off.
    void PlanOn() {
        window->View()->setFocus();
        QTest::keyClick(window.get(), Qt::Key_F4, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Cad().View.PlanView; }));
    }

    QApplication& app = ::test::QtApp();
    ::test::TempFolder folder;
    std::unique_ptr<MainWindow> window = std::make_unique<MainWindow>(folder.Path());
};

TEST_F(PlanViewGuiTest, CtrlF4ShowsTheYardFromAboveOnTheGrid) {
    // The colour must be missing from the perspective picture, or the counts below would prove
    // nothing about the grid.
    EXPECT_EQ(PixelsOf(GridThinColour), 0);
    QAction* plan = window->Action(MenuItem::ViewPlan);
    EXPECT_FALSE(plan->isChecked());
    PlanOn();
    EXPECT_TRUE(plan->isChecked());
    // Home frames the yard first, so the pixel counts below do not depend on where the plan
    // happened to start.
    QTest::keyClick(window->View(), Qt::Key_Home);
    // Thin lines every metre, strong ones every fifth, both axes: each a few hundred pixels
    // at least; the yard's outline in the model's blue over them.
    const QSize size = window->Canvas().Image().size();
    // The bound grows with the window and equals 20 full lines in each direction. At 800 x 600
    // that is 20 * 1400 = 28000 pixels, and the strong lines below need 4 * 1400 / 2 = 2800.
    EXPECT_GT(PixelsOf(GridThinColour), 20 * (size.width() + size.height()));
    EXPECT_GT(PixelsOf(GridStrongColour), 4 * (size.width() + size.height()) / 2);
    // The axes run along the yard's near edges, where its outline covers them.
    EXPECT_GT(PixelsOf(GridAxisXColour), 50);
    EXPECT_GT(PixelsOf(GridAxisZColour), 50);
    // Four sides of at least 300 pixels.
    EXPECT_GT(PixelsOf(Blue), 4 * 300);
    // The scale text is drawn in its own colour (antialiased text has some exact pixels).
    EXPECT_GT(PixelsOf(ScaleTextColour), 5);

    // Off again: the perspective picture without any grid.
    QTest::keyClick(window.get(), Qt::Key_F4, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Cad().View.PlanView; }));
    EXPECT_FALSE(plan->isChecked());
    // The count has to fall back to zero, which shows that the picture was redrawn without the
    // grid and not merely that the flag changed.
    EXPECT_EQ(PixelsOf(GridThinColour), 0);
}

TEST_F(PlanViewGuiTest, WheelMiddleButtonAndHomeGetAroundThePlan) {
    PlanOn();
    const QPointF at(120, 90);
    // Remembered before the zoom: this world point must still lie under the same pixel afterwards.
    const D3DVECTOR under = Under(at);
    const double before = Cad().View.PlanPPM;
    Wheel(at, 120);
    EXPECT_NEAR(Cad().View.PlanPPM, before * PlanZoomStep, 1e-9);
    EXPECT_NEAR(PixelOf(under).x(), at.x(), 0.01);
    EXPECT_NEAR(PixelOf(under).y(), at.y(), 0.01);
    Wheel(at, -240);
    // One notch in and two out leave before * step / step / step, which is one step below the
    // start.
    EXPECT_NEAR(Cad().View.PlanPPM, before / PlanZoomStep, 1e-9);
    // The plan keeps its own scale in PlanPPM, so zooming there must not touch the scale of the
    // other views.
    EXPECT_EQ(Cad().Settings.PPM, 100);

    ViewWidget* view = window->View();
    // The world point under the press has to follow the pointer, so it is looked up before the
    // drag and expected under (260, 150) after it.
    const D3DVECTOR grabbed = Under(QPointF(200, 200));
    QTest::mousePress(view, Qt::MiddleButton, {}, QPoint(200, 200));
    QTest::mouseMove(view, QPoint(260, 150));
    QTest::mouseRelease(view, Qt::MiddleButton, {}, QPoint(260, 150));
    EXPECT_NEAR(PixelOf(grabbed).x(), 260, 0.01);
    EXPECT_NEAR(PixelOf(grabbed).y(), 150, 0.01);

    view->setFocus();
    QTest::keyClick(view, Qt::Key_Home);
    // The yard reaches from 0 to 40 on both axes, so its middle is 20.
    EXPECT_NEAR(Cad().View.PlanX, 20, 1e-6);
    EXPECT_NEAR(Cad().View.PlanZ, 20, 1e-6);
    // Two opposite corners are enough: if both lie inside the view, the whole upright rectangle
    // between them does.
    for (const D3DVECTOR& corner : {D3DVECTOR{0, 0, 0}, D3DVECTOR{40, 0, 40}}) {
        const QPointF p = PixelOf(corner);
        EXPECT_GE(p.x(), 0);
        EXPECT_LE(p.x(), view->width());
        EXPECT_GE(p.y(), 0);
        EXPECT_LE(p.y(), view->height());
    }
    // Moving about in the plan must leave the eye of the perspective view where it was.
    EXPECT_EQ(Cad().View.ViewPos, StartViewPos);
}

TEST_F(PlanViewGuiTest, TheLeftButtonDragsTheSelectionByWholeGridSteps) {
    PlanOn();
    ViewWidget* view = window->View();
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Home);
    // The middle of the tile, which covers 10 to 12 on both axes. Rounding to a whole pixel still
    // lands well inside it.
    const QPoint tile = PixelOf({11, 0, 11}).toPoint();
    QTest::mouseClick(view, Qt::LeftButton, {}, tile);
    ASSERT_EQ(Cad().Sel.SelPolyCnt, 1);
    ASSERT_EQ(Cad().Sel.Selected[1], 1);

    // 3.4 m to the right and 2.2 m up the screen: 3 and 2 grid steps.
    const double ppm = Cad().View.PlanPPM;
    // The vertical part is negative because z grows up the screen while pixel rows grow downwards.
    const QPoint to = tile + QPoint(static_cast<int>(std::lround(3.4 * ppm)),
                                    -static_cast<int>(std::lround(2.2 * ppm)));
    QTest::mousePress(view, Qt::LeftButton, {}, tile);
    // The halfway stop shows that steps are counted from the press and not from the last move.
    // Halfway is 1.7 m; rounding two such moves separately would give 2 + 2 = 4, and cutting them
    // off 1 + 1 = 2, instead of 3.
    QTest::mouseMove(view, (tile + to) / 2);
    QTest::mouseMove(view, to);
    // Checked before the release, so the tile has to move during the drag: 10 + 3 = 13 and 10 + 2
    // = 12.
    EXPECT_EQ(CornerPos(Cad().Scene, 1, 0).x, 13);
    EXPECT_EQ(CornerPos(Cad().Scene, 1, 0).z, 12);
    QTest::mouseRelease(view, Qt::LeftButton, {}, to);
    // The release must not count as another click on the tile, which could change the selection.
    EXPECT_EQ(Cad().Sel.Selected[1], 1);
    EXPECT_EQ(CornerPos(Cad().Scene, 0, 2).x, 40);  // the yard stays

    // One Ctrl+Z has to bring both coordinates back to 10, so the whole drag with its two moves is
    // a single undo step.
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return CornerPos(Cad().Scene, 1, 0).x == 10; }));
    EXPECT_EQ(CornerPos(Cad().Scene, 1, 0).z, 10);
}

TEST_F(PlanViewGuiTest, ThePreviewDisablesThePlanItems) {
    // Goes into the preview and back, because the items have to follow the view mode in both
    // directions.
    window->Action(MenuItem::ViewPreview)->trigger();
    ASSERT_EQ(Cad().View.ViewMode, ViewKind::Preview);
    EXPECT_FALSE(window->Action(MenuItem::ViewPlan)->isEnabled());
    EXPECT_FALSE(window->Action(MenuItem::ViewSnap)->isEnabled());
    window->Action(MenuItem::ViewDG)->trigger();
    EXPECT_TRUE(window->Action(MenuItem::ViewPlan)->isEnabled());
}

TEST_F(PlanViewGuiTest, TheSettingsTakeTheGridStepAndTheDrawingSizes) {
    window->Action(MenuItem::ExtraSettings)->trigger();
    // The cast gives null for a missing window as well as for one of another type, so the check
    // below covers both.
    auto* dialog = qobject_cast<SettingFormWidget*>(window->Host().WidgetOf(FormId::SettingForm));
    ASSERT_NE(dialog, nullptr);
    QGroupBox* frame = nullptr;
    // The frames are told apart by their titles, so renaming the frame breaks this lookup.
    for (QGroupBox* f : dialog->findChildren<QGroupBox*>())
        if (f->title() == "Plan view") frame = f;
    ASSERT_NE(frame, nullptr);
    auto* step = frame->findChild<QComboBox*>("GridStep");
    ASSERT_NE(step, nullptr);
    QStringList items;
    for (int i = 0; i < step->count(); ++i)
        items << step->itemText(i);
    EXPECT_EQ(items, (QStringList{"0.25", "0.5", "1", "2", "5"}));
    EXPECT_EQ(step->currentText(), "1");
    // The sizes a fresh model starts with, as the boxes show them: without trailing zeros.
    const struct {
        const char* name;
        const char* shown;
    } boxes[] = {
        {"WallHeight", "3"}, {"WallThickness", "0.2"}, {"BoxHeight", "1"}, {"DoorHeight", "2.5"}};
    for (const auto& b : boxes) {
        auto* box = frame->findChild<QLineEdit*>(b.name);
        ASSERT_NE(box, nullptr) << b.name;
        EXPECT_EQ(box->text(), b.shown) << b.name;
    }
    // The frame stands beside the others.
    QGroupBox* general = nullptr;
    for (QGroupBox* f : dialog->findChildren<QGroupBox*>())
        if (f->title() == "General") general = f;
    ASSERT_NE(general, nullptr);
    // The right side is the last pixel column of the General frame, so the Plan view frame has to
    // start beyond it.
    EXPECT_GT(frame->x(), general->x() + general->width() - 1);

    // Index 1 is "0.5" in the list checked above.
    step->setCurrentIndex(1);
    frame->findChild<QLineEdit*>("WallHeight")->setText("4");
    QTest::keyClick(dialog, Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    // Exact comparison works here because 0.5 and 4 have exact float values.
    EXPECT_EQ(Cad().Settings.GridStep, 0.5f);
    EXPECT_EQ(Cad().Settings.WallHeight, 4.0f);
}

}  // namespace
}  // namespace quobix
