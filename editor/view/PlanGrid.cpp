/*
 * Draws the plan view's grid and scale text, and reuses the grid picture while nothing it depends
 * on has changed. ClearToPlanGrid asks the canvas for a background kept under a hash of the
 * projection, size and step; only on a miss does it clear, draw and keep the new picture. Drawing
 * first chooses a spacing wide enough for the zoom, then collects the lines by kind and hands them
 * over in batches.
 */
#include "editor/view/PlanGrid.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

namespace quobix {
namespace {

// More lines than any view has pixels for: the zoom is out of any sane range.
constexpr double MaxGridLines = 20000;

// The values index the three batches in DrawPlanGrid, so their order and number must match that
// array.
enum class GridKind { Thin, Strong, Axis };

// Whole multiples of spacing in [lo, hi], classed against the strong spacing.
template <typename F>
void ForEachGridLine(double lo, double hi, double spacing, double strong, F&& f) {
    // For -1.2 to 2.3 with spacing 0.5, k runs from -2 to 4: seven lines from -1 to 2.
    const double first = std::ceil(lo / spacing), last = std::floor(hi / spacing);
    // The negated test also refuses NaN bounds. With huge bounds, adding 1 to k might no longer
    // change it and the loop would not end.
    if (!(last - first < MaxGridLines)) return;
    for (double k = first; k <= last; ++k) {
        const double at = k * spacing;
        // k * spacing is rarely exact in binary, so a strong line is recognised by its distance to
        // the nearest strong multiple, within a millionth of the spacing.
        const double fifth = std::round(at / strong);
        GridKind kind = GridKind::Thin;
        if (k == 0)
            kind = GridKind::Axis;
        else if (std::fabs(at - fifth * strong) < spacing * 1e-6)
            kind = GridKind::Strong;
        f(at, kind);
    }
}

}  // namespace

double GridLineSpacing(const Projection& proj, const Canvas& canvas, double step) {
    const double pixelsPerMetre = proj.sx / canvas.TwipsPerPixelX();
    if (!(step > 0) || !(pixelsPerMetre > 0) || !std::isfinite(pixelsPerMetre)) return 0;
    double spacing = step;
    // At 10 pixels per metre a step of 0.1 gives 1 pixel, too close; five times that gives 5
    // pixels, so the spacing becomes 0.5.
    while (spacing * pixelsPerMetre < MinGridPixels) {
        spacing *= 5;
        if (!std::isfinite(spacing)) return 0;
    }
    return spacing;
}

void DrawPlanGrid(const Projection& proj, Canvas& canvas, double step) {
    const double spacing = GridLineSpacing(proj, canvas, step);
    // GridLineSpacing has tested only the x scale, so the y scale is tested here.
    if (spacing == 0 || !(proj.sy > 0)) return;
    // Tied to step, not to spacing: once the spacing has been widened, each line left is a strong
    // one or an axis.
    const double strong = step * 5;
    const float width = canvas.WidthTwips(), height = canvas.HeightTwips();
    const D3DVECTOR topLeft = PlanPointAt(proj, 0, 0);
    const D3DVECTOR bottomRight = PlanPointAt(proj, width, height);

    // One batch per kind, thin first, so stronger lines cover the thin ones they cross.
    std::vector<Segment> lines[3];
    ForEachGridLine(topLeft.x, bottomRight.x, spacing, strong, [&](double x, GridKind kind) {
        const auto sx = static_cast<float>(proj.cx + (x - proj.planX) * proj.sx);
        lines[static_cast<int>(kind)].push_back(Segment{sx, 0, sx, height});
    });
    std::vector<Segment> axisZ;
    // Takes the x = 0 line out before the second pass puts z = 0 into the same batch; the two have
    // different colours.
    axisZ.swap(lines[static_cast<int>(GridKind::Axis)]);
    // The bounds are swapped because z falls from the top of the view to the bottom.
    ForEachGridLine(bottomRight.z, topLeft.z, spacing, strong, [&](double z, GridKind kind) {
        const auto sy = static_cast<float>(proj.cy - (z - proj.planZ) * proj.sy);
        lines[static_cast<int>(kind)].push_back(Segment{0, sy, width, sy});
    });
    const auto draw = [&canvas](const std::vector<Segment>& batch, Colour colour) {
        if (!batch.empty()) canvas.Lines(batch, colour);
    };
    draw(lines[static_cast<int>(GridKind::Thin)], GridThinColour);
    draw(lines[static_cast<int>(GridKind::Strong)], GridStrongColour);
    draw(lines[static_cast<int>(GridKind::Axis)], GridAxisXColour);
    draw(axisZ, GridAxisZColour);
}

std::uint64_t PlanGridKey(const Projection& proj, const Canvas& canvas, double step) {
    // FNV-1a over the values' bytes.
    std::uint64_t hash = 1469598103934665603ull;
    const double values[] = {proj.sx,
                             proj.sy,
                             proj.cx,
                             proj.cy,
                             proj.planX,
                             proj.planZ,
                             step,
                             canvas.WidthTwips(),
                             canvas.HeightTwips()};
    for (const double v : values) {
        unsigned char bytes[sizeof v];
        std::memcpy(bytes, &v, sizeof v);
        for (const unsigned char b : bytes) {
            hash ^= b;
            hash *= 1099511628211ull;
        }
    }
    return hash;
}

void ClearToPlanGrid(const Projection& proj, Canvas& canvas, double step) {
    const std::uint64_t key = PlanGridKey(proj, canvas, step);
    if (canvas.RestoreBackground(key)) return;
    canvas.Clear();
    DrawPlanGrid(proj, canvas, step);
    // Kept only after the grid is drawn, and before anything else is drawn over it.
    canvas.KeepBackground(key);
}

std::string PlanScaleText(double pixelsPerMetre) {
    const double hundredths = std::round(pixelsPerMetre * 100) / 100;
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, hundredths, std::chars_format::fixed, 2);
    std::string number(buffer, result.ptr);
    while (!number.empty() && number.back() == '0')
        number.pop_back();
    // The zeros go first, then the point: 37.50 becomes 37.5 and 40.00 becomes 40, whose own zero
    // the point protected.
    if (!number.empty() && number.back() == '.') number.pop_back();
    return "1 m = " + number + " px";
}

void DrawPlanScale(Canvas& canvas, double pixelsPerMetre) {
    canvas.Text(ScaleTextMargin * canvas.TwipsPerPixelX(),
                ScaleTextMargin * canvas.TwipsPerPixelY(), PlanScaleText(pixelsPerMetre),
                ScaleTextColour);
}

}  // namespace quobix
