// Redraw figures on the Qt canvas (1280 x 1024): the polygon model and the edit model of
// 10 000 polygons against the same picture replayed: every batch of segments, circle and
// rectangle the redraw hands over, in its colour and pen width, through one QPainter.
#include <QGuiApplication>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QVector>
#include <algorithm>
#include <vector>

#include "Figures.h"
#include "Scenes.h"
#include "editor/ui/qt/QtCanvas.h"
#include "editor/view/Drawing.h"
#include "editor/view/Navigation.h"

namespace bench {
namespace {

// Canvas coordinates are in twips and both targets are in pixels. At 15 twips to a pixel the 1280
// x 1024 picture is 19200 x 15360 twips, the size RecordingCanvas reports to the drawing code.
constexpr int Width = 1280, Height = 1024;
constexpr double Tpp = 15;

// Everything a redraw hands over, in pixels, in order.
class RecordingCanvas final : public Canvas {
  public:
    // One drawing call, already converted to pixels. `lines` is filled only for Lines and `box`
    // only for Circle and Rectangle; Replay picks the one to read by `kind`.
    struct Step {
        enum Kind { Lines, Circle, Rectangle } kind;
        QColor colour;
        int penWidth;
        QVector<QLineF> lines;
        QRectF box;
    };
    std::vector<Step> steps;
    float WidthTwips() const override { return float(Width * Tpp); }
    float HeightTwips() const override { return float(Height * Tpp); }
    float TwipsPerPixelX() const override { return float(Tpp); }
    float TwipsPerPixelY() const override { return float(Tpp); }
    // Emptying the vector keeps its capacity, so a redraw that clears first records into the same
    // storage.
    void Clear() override { steps.clear(); }
    void Lines(std::span<const Segment> segments, Colour c) override {
        // The pen width is copied into the step, because a later SetPenWidth must not change what
        // is already recorded.
        Step step{Step::Lines, QColor(c.r, c.g, c.b), pen_, {}, {}};
        for (const Segment& s : segments)
            step.lines.append(QLineF(s.x1 / Tpp, s.y1 / Tpp, s.x2 / Tpp, s.y2 / Tpp));
        steps.push_back(std::move(step));
    }
    // The circle is kept as its bounding box, the form drawEllipse takes. Centre (150, 150) with
    // radius 30 twips becomes the box from (8, 8) to (12, 12) in pixels.
    void Circle(float x, float y, float r, Colour c) override {
        steps.push_back(
            {Step::Circle,
             QColor(c.r, c.g, c.b),
             pen_,
             {},
             QRectF(QPointF((x - r) / Tpp, (y - r) / Tpp), QPointF((x + r) / Tpp, (y + r) / Tpp))});
    }
    void Rectangle(float x1, float y1, float x2, float y2, Colour c) override {
        // The corners may come in either order; sorting them keeps the width and height of the box
        // from going negative.
        steps.push_back({Step::Rectangle,
                         QColor(c.r, c.g, c.b),
                         pen_,
                         {},
                         QRectF(QPointF(std::min(x1, x2) / Tpp, std::min(y1, y2) / Tpp),
                                QPointF(std::max(x1, x2) / Tpp, std::max(y1, y2) / Tpp))});
    }
    // Text is dropped, so a replay contains none of the labels a redraw may ask for.
    void Text(float, float, std::string_view, Colour) override {}
    // Widths below 1 are raised to 1. Replay relies on this for its starting value of -1.
    void SetPenWidth(int pixels) override { pen_ = std::max(1, pixels); }
    // Inverting is ignored and reported as off, so every step is replayed in its plain colour.
    void SetInvertPen(bool) override {}
    bool InvertPen() const override { return false; }

    // The recorded picture on a white image, the pen set again only when it changes.
    void Replay(QImage& image) const {
        // Each replay starts from a blank image, so every iteration does the same work.
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setBrush(Qt::NoBrush);
        QColor colour;
        // No recorded width is -1, so the first step sets the pen whatever its colour.
        int width = -1;
        for (const Step& step : steps) {
            if (step.colour != colour || step.penWidth != width) {
                QPen pen(step.colour);
                pen.setWidth(step.penWidth);
                pen.setCapStyle(Qt::SquareCap);
                painter.setPen(pen);
                colour = step.colour;
                width = step.penWidth;
            }
            if (step.kind == Step::Lines)
                painter.drawLines(step.lines);
            else if (step.kind == Step::Circle)
                painter.drawEllipse(step.box);
            else
                painter.drawRect(step.box);
        }
    }

  private:
    int pen_ = 1;
};

// Builds a new scene on each call, so a view or selection changed for one figure does not reach
// another.
std::shared_ptr<Scene> ViewedScene(bool allSelected) {
    auto scene = std::make_shared<Scene>();
    scene->cad->View.ViewPos = {0, 40, -60};
    scene->cad->View.ViewRot = {0, 0.5f, 0};
    if (allSelected) scene->Select([](Integer) { return true; });
    return scene;
}

void RedrawFigure(const char* name, bool editModel) {
    auto scene = ViewedScene(editModel);
    // The bodies run only later, inside RunFigures, so they capture the shared pointer by value to
    // keep the scene alive after this function returns. The goal compares ours / baseline: 6 ms
    // against 5 ms gives 1.20 and just meets it.
    AddFigure(
        name, Goal::AtMost, 1.2,
        [scene, editModel](benchmark::State& state) {
            // Canvas and view are set up before the loop, which leaves their construction out of
            // the measured time.
            QtCanvas canvas(Tpp, Tpp);
            canvas.Resize(QSize(Width, Height));
            ViewControls view;
            for (auto _ : state) {
                if (editModel)
                    DrawEditModel(scene->cad->Scene, scene->cad->Sel, scene->cad->View,
                                  scene->cad->Settings, scene->ui, canvas, view);
                else
                    DrawPolygonModel(scene->cad->Scene, scene->cad->Sel, scene->cad->View,
                                     scene->cad->Settings, scene->ui, canvas, view);
            }
        },
        [scene, editModel](benchmark::State& state) {
            // The recording is made once, before the timed loop, so the baseline pays for painting
            // but not for projection.
            RecordingCanvas picture;
            ViewControls view;
            if (editModel)
                DrawEditModel(scene->cad->Scene, scene->cad->Sel, scene->cad->View,
                              scene->cad->Settings, scene->ui, picture, view);
            else
                DrawPolygonModel(scene->cad->Scene, scene->cad->Sel, scene->cad->View,
                                 scene->cad->Settings, scene->ui, picture, view);
            QImage image(Width, Height, QImage::Format_RGB32);
            for (auto _ : state)
                picture.Replay(image);
        });
    DescribeBaseline(name,
                     "the same picture (every batch in its colour, markers, lights and "
                     "axes) recorded once and replayed through one QPainter");
}

// The plan view of the same landscape framed from above (Home), its grid at the 1 m step,
// against the perspective redraw of the same scene in the same run.
void PlanRedrawFigure() {
    const char* name = "Plan-view redraw with the grid (10 000 polygons, 1280 x 1024)";
    // Two scenes are needed because the plan settings below are written into the scene's own view,
    // which the perspective baseline must not share.
    auto perspective = ViewedScene(false);
    auto plan = ViewedScene(false);
    {
        // This canvas serves only the framing and has the size of the measured one, so the view is
        // framed for the picture that gets drawn.
        QtCanvas canvas(Tpp, Tpp);
        canvas.Resize(QSize(Width, Height));
        plan->cad->View.PlanView = true;
        FramePlan(plan->cad->Scene, plan->cad->View, plan->app, canvas);
    }
    AddFigure(
        name, Goal::AtMost, 1.2,
        [plan](benchmark::State& state) {
            QtCanvas canvas(Tpp, Tpp);
            canvas.Resize(QSize(Width, Height));
            ViewControls view;
            for (auto _ : state)
                DrawPolygonModel(plan->cad->Scene, plan->cad->Sel, plan->cad->View,
                                 plan->cad->Settings, plan->ui, canvas, view);
        },
        [perspective](benchmark::State& state) {
            QtCanvas canvas(Tpp, Tpp);
            canvas.Resize(QSize(Width, Height));
            ViewControls view;
            for (auto _ : state)
                DrawPolygonModel(perspective->cad->Scene, perspective->cad->Sel,
                                 perspective->cad->View, perspective->cad->Settings,
                                 perspective->ui, canvas, view);
        });
    // Must follow AddFigure and use the identical name: DescribeBaseline looks among the
    // registered figures and files an unmatched name with the plain lines instead.
    DescribeBaseline(name,
                     "the perspective polygon-model redraw of the same scene on the same canvas "
                     "(ours: the whole landscape framed from above, every square in view)");
}

// What the redraw costs before any pixel: projecting corners and markers into segments.
void ProjectionOnlyFigure() {
    auto scene = ViewedScene(true);
    // With Goal::None the target of 0 is unused and the ratio is printed alone. It sets projection
    // against painting, so neither side is a floor for the other.
    AddFigure(
        "Edit-model redraw without painting (projection and segments only, for comparison)",
        Goal::None, 0,
        [scene](benchmark::State& state) {
            RecordingCanvas picture;
            ViewControls view;
            for (auto _ : state)
                DrawEditModel(scene->cad->Scene, scene->cad->Sel, scene->cad->View,
                              scene->cad->Settings, scene->ui, picture, view);
        },
        [scene](benchmark::State& state) {
            RecordingCanvas picture;
            ViewControls view;
            DrawEditModel(scene->cad->Scene, scene->cad->Sel, scene->cad->View,
                          scene->cad->Settings, scene->ui, picture, view);
            QImage image(Width, Height, QImage::Format_RGB32);
            for (auto _ : state)
                picture.Replay(image);
        });
    DescribeBaseline(
        "Edit-model redraw without painting (projection and segments only, for comparison)",
        "the painting alone: the recorded picture replayed (ours here is the projection alone)");
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    // Has to come before the QGuiApplication, which chooses its platform plugin on construction;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt is shown only the program name, leaving the benchmark options and --figures= to
    // RunFigures. The count is a named variable because Qt keeps a reference to it.
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    // These calls only register the figures, and their order is the order of the printed lines.
    bench::RedrawFigure("Polygon-model redraw (10 000 polygons, 1280 x 1024)", false);
    bench::RedrawFigure("Edit-model redraw (10 000 polygons selected, 1280 x 1024)", true);
    bench::ProjectionOnlyFigure();
    bench::PlanRedrawFigure();
    // A missed goal does not change the exit code; it turns 1 when the --figures file cannot be
    // written.
    return bench::RunFigures(argc, argv);
}
