// quobix_screenshots <program folder> <picture folder>: the pictures of the user guide.
// Opens Objects/Landscape.obj of the program folder in the real main window and saves
// the polygon model, the edit model with a selection, the plan view, the preview, and the
// Edit menu with Undo, as PNG files. Run under an X server (./run screenshots uses Xvfb).
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <string>

#include "editor/mainwindow/qt/MainWindow.h"
#include "editor/modelling/DoorwayCut.h"
#include "editor/modelling/DrawTools.h"
#include "editor/scene/Geometry.h"
#include "editor/scene/ObjectFiles.h"
#include "editor/view/Moving.h"

namespace {

using quobix::CadModul;
using quobix::MainWindow;
using quobix::MenuItem;

bool Save(const QImage& picture, const std::filesystem::path& file) {
    const bool saved = picture.save(QString::fromStdString(file.string()), "PNG");
    std::printf("%s %s\n", saved ? "wrote" : "could not write", file.string().c_str());
    return saved;
}

void Settle() {
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QTest::qWait(50);
    }
}

// Selects the objects standing on the field: polygons off the floor and away from the
// walls round it.
void SelectObjects(const quobix::SceneContent& scene, quobix::Selection& sel) {
    for (quobix::Integer i = 0; i < scene.PolyCnt; ++i) {
        bool inside = false;
        bool inField = true;
        for (quobix::Integer k = 0; k < 4; ++k) {
            const quobix::D3DVECTOR c = quobix::CornerPos(scene, i, k);
            inside = inside || c.y > 0.05f;
            inField = inField && c.x > 3 && c.x < 55 && c.z > 9 && c.z < 61;
        }
        if (inside && inField) SelectPoly(sel, i);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: quobix_screenshots <program folder> <picture folder>\n");
        return 2;
    }
    QApplication app(argc, argv);
    const std::filesystem::path programFolder = argv[1];
    const std::filesystem::path out = argv[2];
    std::filesystem::create_directories(out);

    MainWindow window(programFolder);
    window.UiService().SetUnattended(true);  // no message box waits for an answer
    if (!window.Start()) return 1;
    Settle();

    quobix::MainFormModel& model = window.Model();
    CadModul& cad = model.cad();
    const std::string landscape = (programFolder / "Objects" / "Landscape.obj").string();
    ++cad.Doc.DocNumber;
    ResetInteraction(cad.Scene, cad.Sel, cad.Click);
    if (!OpenObjectFile(cad, model.services(), landscape).opened) {
        std::fprintf(stderr, "cannot open %s\n", landscape.c_str());
        return 1;
    }
    model.EndStep();

    // Seen from the south-west, a little from above.
    cad.View.ViewRot = {0.55f, 0.45f, 0};
    cad.View.ViewPos = {29, 2.5f, 11};
    cad.View.SceneCentreValid = false;
    model.MenuClick(MenuItem::ViewDG);
    Settle();
    bool ok = Save(window.grab().toImage(), out / "editor-polygon-model.png");

    model.MenuClick(MenuItem::ViewEdit);
    SelectObjects(cad.Scene, cad.Sel);
    model.UpdateMenus();
    model.Redraw();
    Settle();
    ok = Save(window.grab().toImage(), out / "editor-edit-model.png") && ok;

    // The plan view of the whole level, framed by Home, nothing selected.
    DeselectAll(cad.Scene, cad.Sel);
    model.MenuClick(MenuItem::ViewDG);
    model.MenuClick(MenuItem::ViewPlan);
    model.MenuClick(MenuItem::ViewFrameScene);
    Settle();
    ok = Save(window.grab().toImage(), out / "editor-plan-view.png") && ok;
    model.MenuClick(MenuItem::ViewPlan);
    model.MenuClick(MenuItem::ViewEdit);
    SelectObjects(cad.Scene, cad.Sel);
    model.UpdateMenus();
    model.Redraw();
    Settle();

    // A change and the Edit menu that takes it back.
    model.MoveButtClick(2);
    model.MoveButtClick(2);
    Settle();
    if (QMenu* edit = window.findChild<QMenu*>("EditMain")) {
        edit->popup(window.mapToGlobal(QPoint(60, window.menuWidget()->height())));
        Settle();
        QImage picture = window.grab().toImage();
        {
            QPainter painter(&picture);
            // The menu is a window of its own: paint it where it stands over the main window.
            painter.drawImage(edit->pos() - window.mapToGlobal(QPoint(0, 0)),
                              edit->grab().toImage());
        }
        ok = Save(picture, out / "editor-undo.png") && ok;
        edit->hide();
    }
    model.MenuClick(MenuItem::EditUndo);
    Settle();

    model.MenuClick(MenuItem::ViewPreview);
    cad.View.ViewPos = {29, 19, -6};
    cad.View.ViewRot = {0, 0.62f, 0};
    model.Redraw();
    Settle();
    ok = Save(window.grab().toImage(), out / "editor-preview.png") && ok;
    model.MenuClick(MenuItem::ViewDG);

    // The drawn yard in the plan view: its walls, doorway and boxes selected over the floor.
    using namespace quobix;
    ++cad.Doc.DocNumber;
    ResetInteraction(cad.Scene, cad.Sel, cad.Click);
    cad.Scene = SceneContent{};
    cad.View.SceneCentreValid = false;
    const quobix::Services& svc = model.services();
    AddDrawnQuads(cad, svc, FloorQuads({-20, 0, -20}, {20, 0, 20}, 1), DrawnKind::Floor);
    const Integer floorPolys = cad.Scene.PolyCnt;
    AddDrawnQuads(cad, svc,
                  WallChainQuads({{-20, 0, -20}, {20, 0, -20}, {20, 0, 20}, {-20, 0, 20}}, true,
                                 cad.Settings.WallHeight, cad.Settings.WallThickness));
    CutDoorway(cad, svc, {-3, 0, -20}, {3, 0, -20}, cad.Settings.DoorHeight);
    AddDrawnQuads(cad, svc, BoxQuads({5, 0, 5}, {7, 0, 7}, cad.Settings.BoxHeight), DrawnKind::Box);
    AddDrawnQuads(cad, svc, BoxQuads({-8, 0, 4}, {-6, 0, 6}, cad.Settings.BoxHeight),
                  DrawnKind::Box);
    DeselectAll(cad.Scene, cad.Sel);
    for (Integer i = floorPolys; i < cad.Scene.PolyCnt; ++i)
        SelectPoly(cad.Sel, i);
    model.EndStep();
    model.MenuClick(MenuItem::ViewPlan);
    model.MenuClick(MenuItem::ViewFrameScene);
    model.UpdateMenus();
    model.Redraw();
    Settle();
    ok = Save(window.grab().toImage(), out / "editor-plan-yard.png") && ok;

    cad.Doc.Saved = true;  // nothing to ask on the way out
    window.close();
    return ok ? 0 : 1;
}
