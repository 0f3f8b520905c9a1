// Figures measured in the real main window under the X server (./run bench runs it in
// xvfb-run, where the preview's device starts as in the program): opening a scene of
// 10 000 polygons through the window's "Open..." (its dialog answered) up to the painted
// view, saving it through "Save", select all and a move of everything with one "x +"
// click at 1 000 and 10 000 polygons, and the redraw of both models up to the painted
// view, each against the same work done without the window or our own file code.
#include <unistd.h>
#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "Figures.h"
#include "FileFloors.h"
#include "Scenes.h"
#include "editor/mainwindow/FileCommands.h"
#include "editor/mainwindow/qt/MainWindow.h"
#include "editor/scene/ObjectFiles.h"
#include "editor/ui/qt/QtCanvas.h"
#include "editor/view/Drawing.h"
#include "editor/view/Moving.h"
#include "shared/files/ReplaceFiles.h"
#include "shared/text/TextValues.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

// A widget that shows a canvas's picture as the window's view does.
class PictureWidget final : public QWidget {
  public:
    // Only a reference is kept, so the canvas must outlive the widget. Each paint shows whatever
    // the canvas holds at that moment.
    explicit PictureWidget(const QtCanvas& canvas) : canvas_(canvas) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.drawImage(0, 0, canvas_.Image());
    }

  private:
    const QtCanvas& canvas_;
};

struct Setup {
    fs::path folder;
    std::string path;       // Objects/Land.obj: the landscape with 100 lights
    std::string smallPath;  // Objects/Small.obj: 1 000 polygons and 10 lights
    std::string opened;     // the file the window's "Open..." chooses
    std::unique_ptr<Scene> saved;
    std::map<std::string, std::vector<Poly>> snapshots;  // each file's polygons
    std::unique_ptr<MainWindow> window;

    // Writes a landscape of side x rows squares and lights lights as Objects/name.
    std::string Write(const char* name, int side, int rows, int lights) {
        auto scene = std::make_unique<Scene>(side, folder, rows);
        CadModul& s = *scene->cad;
        for (int i = 0; i < lights; ++i) {
            s.Scene.Lights[i].dltType = shared::D3DLIGHT_POINT;
            s.Scene.Lights[i].dvPosition = {float(i % 10) * 10 - 50, 3, float(i / 10) * 10};
            s.Scene.Lights[i].dvRange = 12.5f;
            s.Scene.LightOn[i] = true;
        }
        s.Scene.LightCnt = static_cast<Integer>(lights);
        s.Scene.TexFile = (folder / "Textures" / "Land.tex").string();
        s.Scene.MatFile = (folder / "Materials" / "Global.mat").string();
        s.Doc.DocFile = (folder / "Objects" / name).string();
        SaveObjectFile(s.Scene, s.Doc);
        snapshots[s.Doc.DocFile] = scene->snapshot;
        if (side == 100) saved = std::move(scene);
        return (folder / "Objects" / name).string();
    }

    Setup() {
        folder = fs::temp_directory_path() / ("quobix_window_bench_" + std::to_string(getpid()));
        for (const char* sub : {"Objects", "Textures", "Materials"})
            fs::create_directories(folder / sub);
        shared::WriteFileAtomically(folder / "Textures" / "Land.tex", "0\r\n");
        shared::WriteFileAtomically(folder / "Materials" / "Global.mat", "0\r\n");
        smallPath = Write("Small.obj", 40, 25, 10);
        path = Write("Land.obj", 100, 0, 100);
        opened = path;

        window = std::make_unique<MainWindow>(folder);
        window->UiService().SetUnattended(true);
        window->resize(1280, 1024);
        if (!window->Start()) {
            std::fprintf(stderr, "the main window did not start\n");
            std::exit(1);
        }
        // The window's "Open..." with the file chosen.
        window->Model().SetCommand(MenuItem::FileOpen, [this] {
            CadModul& cad = window->Model().cad();
            const Services& svc = window->Model().services();
            if (SavePrompt(cad.Scene, cad.Doc, svc)) OpenChosenFile(cad, svc, opened);
        });
        Open();
        QApplication::processEvents();
    }
    ~Setup() {
        Close();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    // No question on the way out.
    void Close() {
        if (!window) return;
        window->Model().cad().Doc.Saved = true;
        window.reset();
    }
    // "Open..." accepted, up to the painted view.
    void Open() {
        window->Action(MenuItem::FileOpen)->trigger();
        window->View()->repaint();
    }
    // The file opened with the view where the figures look from.
    void OpenForFigure(const std::string& file) {
        window->Model().cad().Doc.Saved = true;  // no question
        opened = file;
        Open();
        CadModul& cad = window->Model().cad();
        cad.View.ViewPos = {0, 40, -60};
        cad.View.ViewRot = {0, 0.5f, 0};
        Redraw();
    }
    // The view's picture again, painted now.
    void Redraw() {
        window->Model().Redraw();
        window->View()->repaint();
    }
};

// The setup is built on the first call and lives until after main returns. It creates widgets, so
// a QApplication must exist by then.
Setup& Window() {
    static Setup setup;
    return setup;
}

// The bare work a model's redraw does outside the window: the picture on a canvas of the
// view's size and one paint of a widget that shows it.
struct BarePicture {
    QtCanvas canvas;
    PictureWidget widget;
    ViewControls view;
    BarePicture() : canvas(Tpp(), Tpp()), widget(canvas) {
        const QSize size = Window().window->View()->size();
        canvas.Resize(size);
        widget.resize(size);
        widget.setAttribute(Qt::WA_DontShowOnScreen);
        widget.show();
    }
    static double Tpp() { return Window().window->Canvas().TwipsPerPixelX(); }
    void Draw(CadModul& cad, Ui& ui, bool editModel) {
        if (editModel)
            DrawEditModel(cad.Scene, cad.Sel, cad.View, cad.Settings, ui, canvas, view);
        else
            DrawPolygonModel(cad.Scene, cad.Sel, cad.View, cad.Settings, ui, canvas, view);
        widget.repaint();
    }
};

void OpenFigure() {
    const char* name = "Open through the window (10 000 polygons, 100 lights)";
    AddFigure(
        name, Goal::AtMost, 1.5,
        [](benchmark::State& state) {
            Setup& w = Window();
            w.OpenForFigure(w.path);
            for (auto _ : state)
                w.Open();
            if (w.window->Model().cad().Scene.PolyCnt != 10000) state.SkipWithError("not read");
        },
        [](benchmark::State& state) {
            Setup& w = Window();
            w.OpenForFigure(w.path);
            BarePicture bare;
            RawObject raw;
            for (auto _ : state) {
                RawOpen(w.path, raw);
                bare.Draw(w.window->Model().cad(), w.window->Model().ui(), false);
            }
            if (raw.object.Polys.size() != 10000 || raw.lights.size() != 100)
                state.SkipWithError("not read");
        });
    DescribeBaseline(name,
                     "both files read whole and every value parsed with from_chars into "
                     "records (a raw reader), then one plain redraw of the opened scene");
}

void SaveFigure() {
    const char* name = "Save through the window (10 000 polygons, 100 lights)";
    AddFigure(
        name, Goal::AtMost, 1.5,
        [](benchmark::State& state) {
            Setup& w = Window();
            w.OpenForFigure(w.path);
            CadModul& cad = w.window->Model().cad();
            for (auto _ : state) {
                cad.Doc.Saved = false;
                w.window->Action(MenuItem::FileSave)->trigger();
            }
            if (!cad.Doc.Saved) state.SkipWithError("not saved");
        },
        [](benchmark::State& state) {
            Setup& w = Window();
            w.OpenForFigure(w.path);
            const CadModul& cad = w.window->Model().cad();
            // A program folder of its own with both files in place, as ours has.
            const fs::path base = w.folder / "floor";
            fs::create_directories(base / "Objects");
            const std::string object = (base / "Objects" / "Land.obj").string();
            const std::string lights = (base / "Objects" / "Land.lig").string();
            shared::WriteFileAtomically(object, "0\r\n");
            shared::WriteFileAtomically(lights, "0\r\n");
            RawSave save(base);
            const int polys = cad.Scene.PolyCnt, count = cad.Scene.LightCnt;
            for (auto _ : state) {
                RawText objectText(shared::ObjectTextBound(polys, "Land.tex", "Global.mat"));
                RawFormatObject(objectText, "Land.tex", "Global.mat", cad.Scene.Polys.begin(),
                                polys);
                RawText lightText(shared::LightsTextBound(count));
                RawFormatLights(lightText, cad.Scene.Lights.begin(), count);
                if (!save.Save(object, objectText.Text(), lights, lightText.Text()))
                    state.SkipWithError("not saved");
            }
            if (RawRead(object) != RawRead(w.path)) state.SkipWithError("other bytes");
        });
    DescribeBaseline(name,
                     "the same bytes formatted with to_chars into one buffer per file, then "
                     "the same file steps as our save without our file code: journal synced "
                     "with its folder, both files written and synced, old ones linked aside, "
                     "folder synced, journal "
                     "committed and synced, renames, folder synced, helpers removed");
}

void RedrawFigure(const char* name, bool editModel) {
    // Every other polygon selected: both colours in the picture.
    auto toMode = [editModel] {
        Setup& w = Window();
        w.OpenForFigure(w.path);
        CadModul& cad = w.window->Model().cad();
        DeselectAll(cad.Scene, cad.Sel);
        for (Integer i = 0; i < cad.Scene.PolyCnt; i += 2)
            SelectPoly(cad.Sel, i);
        w.window->Action(editModel ? MenuItem::ViewEdit : MenuItem::ViewDG)->trigger();
        w.Redraw();
    };
    AddFigure(
        name, Goal::AtMost, 1.2,
        [toMode](benchmark::State& state) {
            toMode();
            for (auto _ : state)
                Window().Redraw();
        },
        [editModel](benchmark::State& state) {
            Setup& w = Window();
            BarePicture bare;
            for (auto _ : state)
                bare.Draw(w.window->Model().cad(), w.window->Model().ui(), editModel);
        });
    DescribeBaseline(name,
                     "the same model drawn on a canvas of the view's size and painted "
                     "once into a bare widget");
}

// Select all (Edit menu) and a move of everything ("x +"), each up to the painted view,
// against one plain redraw of the same scene with everything selected.
void SelectMoveFigures(const char* polygons, bool small) {
    auto file = [small] { return small ? Window().smallPath : Window().path; };
    // Every iteration starts from the opened scene, history empty; all selected for a move.
    auto reset = [file](bool selectAll) {
        Setup& w = Window();
        CadModul& cad = w.window->Model().cad();
        const std::vector<Poly>& polys = w.snapshots[file()];
        std::copy(polys.begin(), polys.end(), cad.Scene.Polys.begin());
        ResetInteraction(cad.Scene, cad.Sel, cad.Click);
        cad.View.SceneCentreValid = false;
        w.window->Model().UpdateMenus();
        if (selectAll) w.window->Action(MenuItem::EditSelectAll)->trigger();
        w.window->Model().history().Clear();
        w.window->Model().UpdateMenus();
        w.Redraw();
    };
    auto floor = [file](benchmark::State& state) {
        Setup& w = Window();
        w.OpenForFigure(file());
        CadModul& cad = w.window->Model().cad();
        for (Integer i = 0; i < cad.Scene.PolyCnt; ++i)
            SelectPoly(cad.Sel, i);
        BarePicture bare;
        for (auto _ : state)
            bare.Draw(cad, w.window->Model().ui(), false);
    };
    const std::string select = std::string("Select all in the window (") + polygons + ")";
    AddFigure(
        select, Goal::AtMost, 1.3,
        [file, reset](benchmark::State& state) {
            Setup& w = Window();
            w.OpenForFigure(file());
            for (auto _ : state) {
                state.PauseTiming();
                reset(false);
                state.ResumeTiming();
                w.window->Action(MenuItem::EditSelectAll)->trigger();
                w.window->View()->repaint();
            }
            const CadModul& cad = w.window->Model().cad();
            if (cad.Sel.SelPolyCnt != cad.Scene.PolyCnt) state.SkipWithError("not selected");
        },
        floor);
    DescribeBaseline(select, "one plain redraw of the same scene, everything selected");
    const std::string move = std::string("Move everything in the window (") + polygons + ")";
    AddFigure(
        move, Goal::AtMost, 1.5,
        [file, reset](benchmark::State& state) {
            Setup& w = Window();
            w.OpenForFigure(file());
            auto* button = w.window->findChild<QPushButton*>("MoveButt0");
            for (auto _ : state) {
                state.PauseTiming();
                reset(true);
                state.ResumeTiming();
                button->click();
                w.window->View()->repaint();
            }
            if (w.window->Model().history().UndoCount() != 1) state.SkipWithError("no step");
        },
        floor);
    DescribeBaseline(move,
                     "one plain redraw of the same scene, everything selected (ours: the x + "
                     "click with its near-point list, the move, its undo step and the redraw)");
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    bench::Window();
    bench::OpenFigure();
    bench::SaveFigure();
    bench::SelectMoveFigures("1 000 polygons", true);
    bench::SelectMoveFigures("10 000 polygons", false);
    bench::RedrawFigure("Polygon-model redraw in the window (10 000 polygons)", false);
    bench::RedrawFigure("Edit-model redraw in the window (10 000 polygons)", true);
    const int status = bench::RunFigures(argc, argv);
    bench::Window().Close();
    return status;
}
