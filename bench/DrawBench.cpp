// Redraw figures on the Qt canvas (1280 x 1024): the polygon model and the edit model of
// 10 000 polygons against one QPainter::drawLines of the same segments.
#include <QGuiApplication>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QVector>

#include "Figures.h"
#include "Scenes.h"
#include "editor/ui/qt/QtCanvas.h"
#include "editor/view/Drawing.h"

namespace bench {
namespace {

constexpr int Width = 1280, Height = 1024;
constexpr double Tpp = 15;

// Every segment a redraw hands over, in pixels.
class SegmentCanvas final : public Canvas {
  public:
    QVector<QLineF> lines;
    float WidthTwips() const override { return float(Width * Tpp); }
    float HeightTwips() const override { return float(Height * Tpp); }
    float TwipsPerPixelX() const override { return float(Tpp); }
    float TwipsPerPixelY() const override { return float(Tpp); }
    void Clear() override { lines.clear(); }
    void Lines(std::span<const Segment> segments, Colour) override {
        for (const Segment& s : segments)
            lines.append(QLineF(s.x1 / Tpp, s.y1 / Tpp, s.x2 / Tpp, s.y2 / Tpp));
    }
    void Circle(float, float, float, Colour) override {}
    void Rectangle(float, float, float, float, Colour) override {}
    void SetPenWidth(int) override {}
    void SetInvertPen(bool) override {}
    bool InvertPen() const override { return false; }
};

std::shared_ptr<Scene> ViewedScene(bool allSelected) {
    auto scene = std::make_shared<Scene>();
    scene->cad->View.ViewPos = {0, 40, -60};
    scene->cad->View.ViewRot = {0, 0.5f, 0};
    if (allSelected) scene->Select([](Integer) { return true; });
    return scene;
}

void RedrawFigure(const char* name, bool editModel) {
    auto scene = ViewedScene(editModel);
    AddFigure(
        name, Goal::AtMost, 1.2,
        [scene, editModel](benchmark::State& state) {
            QtCanvas canvas(Tpp, Tpp);
            canvas.Resize(QSize(Width, Height));
            ViewState view;
            for (auto _ : state) {
                if (editModel)
                    DrawEditModel(scene->cad->Scene, scene->cad->Sel, scene->cad->View,
                                  scene->cad->Settings, scene->cad->ui, canvas, view);
                else
                    DrawPolygonModel(scene->cad->Scene, scene->cad->Sel, scene->cad->View,
                                     scene->cad->Settings, scene->cad->ui, canvas, view);
            }
        },
        [scene, editModel](benchmark::State& state) {
            SegmentCanvas segments;
            ViewState view;
            if (editModel)
                DrawEditModel(scene->cad->Scene, scene->cad->Sel, scene->cad->View,
                              scene->cad->Settings, scene->cad->ui, segments, view);
            else
                DrawPolygonModel(scene->cad->Scene, scene->cad->Sel, scene->cad->View,
                                 scene->cad->Settings, scene->cad->ui, segments, view);
            QImage image(Width, Height, QImage::Format_RGB32);
            for (auto _ : state) {
                image.fill(Qt::white);
                QPainter painter(&image);
                painter.setRenderHint(QPainter::Antialiasing, false);
                QPen pen(QColor(0, 0, 255));
                pen.setCapStyle(Qt::SquareCap);
                painter.setPen(pen);
                painter.drawLines(segments.lines);
            }
        });
}

// What the redraw costs before any pixel: projecting corners and markers into segments.
void ProjectionOnlyFigure() {
    auto scene = ViewedScene(true);
    AddFigure(
        "Edit-model redraw without painting (projection and segments only, for comparison)",
        Goal::AtMost, 1.2,
        [scene](benchmark::State& state) {
            SegmentCanvas segments;
            ViewState view;
            for (auto _ : state)
                DrawEditModel(scene->cad->Scene, scene->cad->Sel, scene->cad->View,
                              scene->cad->Settings, scene->cad->ui, segments, view);
        },
        [scene](benchmark::State& state) {
            SegmentCanvas segments;
            ViewState view;
            DrawEditModel(scene->cad->Scene, scene->cad->Sel, scene->cad->View,
                          scene->cad->Settings, scene->cad->ui, segments, view);
            QImage image(Width, Height, QImage::Format_RGB32);
            for (auto _ : state) {
                image.fill(Qt::white);
                QPainter painter(&image);
                painter.setRenderHint(QPainter::Antialiasing, false);
                QPen pen(QColor(0, 0, 255));
                pen.setCapStyle(Qt::SquareCap);
                painter.setPen(pen);
                painter.drawLines(segments.lines);
            }
        });
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    bench::RedrawFigure("Polygon-model redraw (10 000 polygons, 1280 x 1024)", false);
    bench::RedrawFigure("Edit-model redraw (10 000 polygons selected, 1280 x 1024)", true);
    bench::ProjectionOnlyFigure();
    return bench::RunFigures(argc, argv);
}
