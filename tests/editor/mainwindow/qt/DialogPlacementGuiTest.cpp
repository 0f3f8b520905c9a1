// The editor's dialogs under X open centred over the main window the first time, and
// come back where they were left.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>

#include "editor/mainwindow/qt/MainWindow.h"
#include "support/QtApp.h"
#include "support/TempFolder.h"

namespace quobix {
namespace {

// Each dialog is opened twice: first to check that it is centred, then, after a move and a hide,
// to check that it kept its place.
TEST(DialogPlacementGuiTest, EveryDialogOpensCentredOverTheMainWindow) {
    QApplication& app = ::test::QtApp();
    (void)app;
    ::test::TempFolder folder;
    auto window = std::make_unique<MainWindow>(folder.Path());
    window->UiService().SetUnattended(true);
    ASSERT_TRUE(window->Start());
    // The window's frame is measured only once it is on screen, because its size and place are not
    // settled before.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    CadModul& cad = window->Model().cad();
    const Services& svc = window->Model().services();
    AddPoly(cad, svc, {0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, false, 3);
    // Brings the menus in line with the scene, which now has a polygon, before their actions are
    // triggered.
    window->Model().UpdateMenus();
    const QPoint centre = window->frameGeometry().center();

    const std::pair<MenuItem, FormId> items[] = {
        {MenuItem::EditSzeneSetPoly, FormId::EditPolyForm},
        {MenuItem::EditSzeneVisible, FormId::ViewForm},
        {MenuItem::EditSzeneRotate, FormId::RotateMirror},
        {MenuItem::EditSzeneStretch, FormId::Stretch},
        {MenuItem::ExtraSettings, FormId::SettingForm},
        {MenuItem::Extra3DSettings, FormId::Setting3DForm},
        {MenuItem::BuildSzeneSetTex, FormId::TexForm},
        {MenuItem::BuildSzeneSetMat, FormId::MatForm},
        {MenuItem::BORestoreOriginalMap, FormId::RestoreBO},
    };
    for (const auto& [item, form] : items) {
        SCOPED_TRACE(Info(item).name);
        window->Action(item)->trigger();
        QWidget* dialog = window->Host().WidgetOf(form);
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->isVisible());
        // Frames are compared on both sides, since a centre without the title bar would be
        // shifted.
        const QPoint at = dialog->frameGeometry().center();
        // One pixel is allowed for whole-number rounding: a frame 801 wide starting at 0 has its
        // centre at 400, while a 300 wide dialog at 250 has its centre at 399.
        EXPECT_LE(std::abs(at.x() - centre.x()), 1);
        EXPECT_LE(std::abs(at.y() - centre.y()), 1);

        // Moved by the user and opened again: it stays where it was put.
        dialog->move(dialog->pos() + QPoint(30, 20));
        // Read back from the widget, so the second opening is compared with where the dialog
        // really was.
        const QPoint moved = dialog->pos();
        window->Host().HideForm(form);
        window->Model().view.SettingsClosed = true;
        window->Action(item)->trigger();
        EXPECT_EQ(dialog->pos(), moved);
        window->Host().HideForm(form);
        window->Model().view.SettingsClosed = true;
    }
    // Marked as saved so that closing finds no unsaved polygon to ask about.
    cad.Doc.Saved = true;
    window->close();
}

}  // namespace
}  // namespace quobix
