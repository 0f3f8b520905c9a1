// Figures measured in the real main window under the X server (./run bench runs it in
// xvfb-run, where the preview's device starts as in the program): opening a scene of
// 10 000 polygons through the window's "Open..." (its dialog answered), select all with
// one "x +" click, and the redraw of both models up to the painted view, each against
// the same work done without the window.
#include <unistd.h>
#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "Figures.h"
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
    std::string path;  // Objects/Land.obj: the landscape with 100 lights
    std::unique_ptr<Scene> saved;
    std::unique_ptr<MainWindow> window;

    Setup() {
        folder = fs::temp_directory_path() / ("quobix_window_bench_" + std::to_string(getpid()));
        for (const char* sub : {"Objects", "Textures", "Materials"})
            fs::create_directories(folder / sub);
        shared::WriteFileAtomically(folder / "Textures" / "Land.tex", "0\r\n");
        shared::WriteFileAtomically(folder / "Materials" / "Global.mat", "0\r\n");
        saved = std::make_unique<Scene>(100, folder);
        CadModul& s = *saved->cad;
        for (int i = 0; i < 100; ++i) {
            s.Scene.Lights[i].dltType = shared::D3DLIGHT_POINT;
            s.Scene.Lights[i].dvPosition = {float(i % 10) * 10 - 50, 3, float(i / 10) * 10};
            s.Scene.Lights[i].dvRange = 12.5f;
            s.Scene.LightOn[i] = true;
        }
        s.Scene.LightCnt = 100;
        s.Scene.TexFile = (folder / "Textures" / "Land.tex").string();
        s.Scene.MatFile = (folder / "Materials" / "Global.mat").string();
        path = (folder / "Objects" / "Land.obj").string();
        s.Doc.DocFile = path;
        SaveObjectFile(s.Scene, s.Doc);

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
            if (SavePrompt(cad.Scene, cad.Doc, svc)) OpenChosenFile(cad, svc, path);
        });
        Open();
        CadModul& cad = window->Model().cad();
        cad.View.ViewPos = {0, 40, -60};
        cad.View.ViewRot = {0, 0.5f, 0};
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
    void Open() {
        window->Action(MenuItem::FileOpen)->trigger();
        window->View()->repaint();
    }
    // The view's picture again, painted now.
    void Redraw() {
        window->Model().Redraw();
        window->View()->repaint();
    }
};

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
            for (auto _ : state)
                w.Open();
            if (w.window->Model().cad().Scene.PolyCnt != 10000) state.SkipWithError("not read");
        },
        [](benchmark::State& state) {
            Setup& w = Window();
            const Services svc{w.saved->ui, w.saved->app, w.folder};
            auto cad = std::make_unique<CadModul>();
            for (auto _ : state)
                OpenObjectFile(*cad, svc, w.path);
        });
    DescribeBaseline(name,
                     "the object reader alone into a scene of its own (no undo history, "
                     "menus, counters or picture)");
}

void RedrawFigure(const char* name, bool editModel) {
    // Every other polygon selected: both colours in the picture.
    auto toMode = [editModel] {
        Setup& w = Window();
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

void SelectMoveFigure() {
    const char* name = "Select all and one x + click in the window (10 000 polygons)";
    // Every iteration starts from the opened scene, nothing selected, history empty.
    auto reset = [] {
        Setup& w = Window();
        CadModul& cad = w.window->Model().cad();
        std::copy(w.saved->snapshot.begin(), w.saved->snapshot.end(), cad.Scene.Polys.begin());
        ResetInteraction(cad.Scene, cad.Sel, cad.Click);
        cad.View.SceneCentreValid = false;
        w.window->Model().history().Clear();
        w.window->Action(MenuItem::ViewDG)->trigger();
        w.Redraw();
    };
    AddFigure(
        name, Goal::AtMost, 2,
        [reset](benchmark::State& state) {
            Setup& w = Window();
            auto* button = w.window->findChild<QPushButton*>("MoveButt0");
            for (auto _ : state) {
                state.PauseTiming();
                reset();
                state.ResumeTiming();
                w.window->Action(MenuItem::EditSelectAll)->trigger();
                w.window->View()->repaint();
                button->click();
                w.window->View()->repaint();
            }
            if (w.window->Model().history().UndoCount() != 1) state.SkipWithError("no step");
        },
        [reset](benchmark::State& state) {
            Setup& w = Window();
            BarePicture bare;
            std::vector<Poly> step;
            for (auto _ : state) {
                state.PauseTiming();
                reset();
                state.ResumeTiming();
                CadModul& cad = w.window->Model().cad();
                for (Integer i = 0; i < cad.Scene.PolyCnt; ++i)
                    SelectPoly(cad.Sel, i);
                bare.Draw(cad, w.window->Model().ui(), false);
                // The undo step keeps the table as it was; then every vertex moves.
                step.assign(cad.Scene.Polys.begin(), cad.Scene.Polys.begin() + cad.Scene.PolyCnt);
                MoveSelPolys(cad.Scene, cad.Sel, cad.View, cad.Doc, {cad.Settings.MoveDiff, 0, 0},
                             false);
                bare.Draw(cad, w.window->Model().ui(), false);
            }
        });
    DescribeBaseline(name,
                     "the flags set, one copy of the table for the undo step, every vertex "
                     "moved, and the polygon model drawn and painted after each");
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    bench::Window();
    bench::OpenFigure();
    bench::SelectMoveFigure();
    bench::RedrawFigure("Polygon-model redraw in the window (10 000 polygons)", false);
    bench::RedrawFigure("Edit-model redraw in the window (10 000 polygons)", true);
    const int status = bench::RunFigures(argc, argv);
    bench::Window().Close();
    return status;
}
