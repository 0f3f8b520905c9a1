/*
 * Turns the scene into a wire-frame picture. MakeProjection fixes scale and centre for one redraw,
 * ProjectPoint maps each world point with them, and DrawModel draws unselected polygons, then
 * selected ones, then lights, picked points and axes on top. Polygon and axis lines go through
 * LineBatch, which groups them by colour. Drawing also leaves results behind: the corner positions
 * in ScreenPnts, the scene centre, the counters and the rubber-band corner. Picked circles read
 * ScreenPnts, so they must come after the polygons.
 */
#include "editor/view/Drawing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "editor/scene/Geometry.h"
#include "editor/view/PlanGrid.h"
#include "shared/math/Vectors.h"

namespace quobix {

using shared::Add;
using shared::Sub;

namespace {

constexpr float PickedRadius = 100;  // twips
constexpr float LightRadius = 100;   // twips
constexpr int LightPenWidth = 5;     // pixels
constexpr float AxisLength = 10;     // metres

// Checked while the value is still a double, since converting one beyond float's range is
// undefined. NaN and infinity fail too.
bool FitsSingle(double v) {
    return std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max();
}

// Collects consecutive lines of one colour and hands them to the canvas in calls of at
// most Room lines, so the picture equals drawing the lines one by one in the same order;
// the buffer is the same from redraw to redraw.
class LineBatch {
  public:
    static constexpr std::size_t Room = 4096;
    // Moving the kept vector out leaves an empty one behind, so a batch created while this one
    // lives starts with a buffer of its own. clear keeps the capacity, so reserve allocates only
    // when the buffer is new.
    explicit LineBatch(Canvas& canvas) : canvas_(canvas), lines_(std::move(Kept())) {
        lines_.clear();
        lines_.reserve(Room);
    }
    // Gives the buffer back for the next batch but does not draw: lines still waiting are dropped,
    // so Flush has to be called before the batch ends. When batches are nested, the outer one
    // returns its buffer last and the inner one's is freed.
    ~LineBatch() { Kept().swap(lines_); }
    LineBatch(const LineBatch&) = delete;
    LineBatch& operator=(const LineBatch&) = delete;
    void Add(Colour colour, const ScreenPoint& a, const ScreenPoint& b) {
        if (!lines_.empty() && (!(colour == colour_) || lines_.size() == Room)) Flush();
        colour_ = colour;
        lines_.push_back(Segment{a.x, a.y, b.x, b.y});
    }
    void Flush() {
        if (lines_.empty()) return;
        canvas_.Lines(lines_, colour_);
        lines_.clear();
    }

  private:
    // One buffer per thread, taken by the batch while it draws (a nested batch gets
    // one of its own).
    static std::vector<Segment>& Kept() {
        thread_local std::vector<Segment> kept;
        return kept;
    }
    Canvas& canvas_;
    Colour colour_;
    std::vector<Segment> lines_;
};

// Draws with the copy pen and puts an invert pen (a rubber band) back afterwards.
class CopyPen {
  public:
    // Touches the pen only if it was inverting, and the destructor restores it on every way out of
    // the scope.
    explicit CopyPen(Canvas& canvas) : canvas_(canvas), wasInvert_(canvas.InvertPen()) {
        if (wasInvert_) canvas_.SetInvertPen(false);
    }
    ~CopyPen() {
        if (wasInvert_) canvas_.SetInvertPen(true);
    }
    CopyPen(const CopyPen&) = delete;
    CopyPen& operator=(const CopyPen&) = delete;

  private:
    Canvas& canvas_;
    bool wasInvert_;
};

struct Marker {
    bool shown = false;
    ScreenPoint a, b;
};

// Rounds to whole twips; used for the ends of the normal markers, while polygon corners keep their
// fractions.
std::optional<ScreenPoint> ProjectRounded(SceneView& view, const Projection& proj,
                                          const D3DVECTOR& point) {
    auto p = ProjectPoint(view, proj, point);
    if (p) *p = ScreenPoint{std::round(p->x), std::round(p->y)};
    return p;
}

// The normal marker of triangle tri: it points to the side the polygon is seen from.
Marker MakeMarker(const SceneContent& scene, SceneView& view, const Projection& proj, Integer index,
                  Integer tri) {
    const Poly& poly = scene.Polys[index];
    const D3DVECTOR c = TriCentre(scene, index, tri);
    const D3DVECTOR n =
        TriNormal(CopyVector(poly.Vertex[tri * 3]), CopyVector(poly.Vertex[tri * 3 + 1]),
                  CopyVector(poly.Vertex[tri * 3 + 2]));
    D3DVECTOR a, b;
    // c is the triangle's centre and n its normal. Visibility 3 draws from c along n, 2 draws from
    // c against n, and 1 draws through c to both sides, twice as long. Other values get no marker.
    switch (poly.Visibility) {
        case 3:
            a = c;
            b = Add(c, n);
            break;
        case 2:
            a = c;
            b = Sub(c, n);
            break;
        case 1:
            a = Add(c, n);
            b = Sub(c, n);
            break;
        default:
            return {};
    }
    const auto pa = ProjectRounded(view, proj, a);
    const auto pb = ProjectRounded(view, proj, b);
    // A marker with one end that cannot be projected is left out whole, not clipped.
    if (!pa || !pb) return {};
    return Marker{true, *pa, *pb};
}

// One polygon: projects its corners into ScreenPnts and adds its lines to the batch.
void DrawPoly(const SceneContent& scene, SceneView& view, const Projection& proj, LineBatch& batch,
              Integer index, Colour colour, bool editModel, bool withMarkers) {
    Marker markers[2];
    if (withMarkers) {
        markers[0] = MakeMarker(scene, view, proj, index, 0);
        markers[1] = MakeMarker(scene, view, proj, index, 1);
    }
    bool visible[4] = {};
    ScreenPoint pts[4];
    // Only corners that project are written. A corner behind the eye keeps its values from an
    // earlier redraw, so readers have to test the corner again before they use them.
    ScreenPoly& screen = view.ScreenPnts[index];
    for (Integer k = 0; k < 4; ++k) {
        const auto p = ProjectPoint(view, proj, CornerPos(scene, index, k));
        if (!p) continue;
        visible[k] = true;
        pts[k] = *p;
        screen.x[k] = p->x;
        screen.y[k] = p->y;
    }
    for (int k = 0; k < 4; ++k) {
        const int next = (k + 1) % 4;
        // An edge needs both ends. If only corner 1 is behind the eye, edges 0-1 and 1-2 are
        // missing while 2-3 and 3-0 are still drawn.
        if (visible[k] && visible[next]) batch.Add(colour, pts[k], pts[next]);
    }
    // The diagonal between corners 0 and 2 splits the outline into two triangles; only the edit
    // model shows it.
    if (editModel && visible[0] && visible[2]) batch.Add(colour, pts[0], pts[2]);
    for (const Marker& m : markers) {
        if (m.shown) batch.Add(Green, m.a, m.b);
    }
}

// Picked corners and positions as red circles; a corner behind the eye is left out.
void DrawPickedPoints(const SceneContent& scene, const Selection& sel, SceneView& view,
                      const Projection& proj, Canvas& canvas) {
    // Keeps the loop inside PickPnts even if the count is larger.
    const int count = std::min<int>(sel.PickPntsCnt, MaxPickPnts);
    for (int n = 0; n < count; ++n) {
        const PntRef& ref = sel.PickPnts[n];
        if (ref.PolyNr == PickedPosition) {
            if (ref.VertNr < 0 || ref.VertNr >= MaxPickPnts) continue;
            if (const auto s = ProjectPoint(view, proj, sel.PickPos[ref.VertNr]))
                canvas.Circle(s->x, s->y, PickedRadius, Red);
            continue;
        }
        const int corner = ref.TriNr != 0 ? 3 : ref.VertNr;
        if (ref.PolyNr < 0 || ref.PolyNr >= scene.PolyCnt || corner < 0 || corner > 3) continue;
        // Called only for its yes or no: it tells whether DrawPoly wrote this corner in the
        // current redraw, and the circle then uses the stored position.
        if (!ProjectPoint(view, proj, CornerPos(scene, ref.PolyNr, static_cast<Integer>(corner))))
            continue;
        const ScreenPoly& screen = view.ScreenPnts[ref.PolyNr];
        canvas.Circle(screen.x[corner], screen.y[corner], PickedRadius, Red);
    }
}

void DrawLights(const SceneContent& scene, SceneView& view, const Projection& proj,
                Canvas& canvas) {
    const int count = std::min<int>(scene.LightCnt, MaxLights);
    for (int n = 0; n < count; ++n) {
        const D3DLIGHT7& light = scene.Lights[n];
        // A directional light has a direction but no place, so there is nothing to mark.
        if (light.dltType == shared::D3DLIGHT_DIRECTIONAL) continue;
        const auto p = ProjectPoint(view, proj, light.dvPosition);
        if (!p) continue;
        canvas.SetPenWidth(LightPenWidth);
        canvas.Circle(p->x, p->y, LightRadius, Orange);
        // Back to one pixel at once, so what is drawn next does not get the thick pen.
        canvas.SetPenWidth(1);
    }
}

void DrawAxes(SceneView& view, const Projection& proj, Canvas& canvas) {
    const auto origin = ProjectPoint(view, proj, D3DVECTOR{0, 0, 0});
    // Each axis starts at the origin, so without it none can be drawn; an axis whose far end
    // cannot be projected is skipped alone.
    if (!origin) return;
    LineBatch batch(canvas);
    const D3DVECTOR ends[3] = {{AxisLength, 0, 0}, {0, AxisLength, 0}, {0, 0, AxisLength}};
    for (const D3DVECTOR& end : ends) {
        if (const auto p = ProjectPoint(view, proj, end)) batch.Add(Black, *origin, *p);
    }
    batch.Flush();
}

void DrawModel(const SceneContent& scene, const Selection& sel, SceneView& view,
               const EditorSettings& settings, Ui& ui, Canvas& canvas, ViewControls& controls,
               bool editModel) {
    CopyPen copyPen(canvas);
    // Made once and used for the whole picture, so all its parts share one scale and centre.
    const Projection proj = MakeProjection(view, settings, canvas);
    if (proj.plan)
        ClearToPlanGrid(proj, canvas, settings.GridStep);
    else
        canvas.Clear();
    BusyCursor busy(ui);
    // Has to be settled before the first point is projected, because the perspective view turns
    // points about this centre. It is recalculated only after the flag was cleared elsewhere.
    if (!view.SceneCentreValid) {
        view.SceneCentre = BoundsCentre(scene, sel, BoundsOf::All, BoundsPoint::Middle);
        view.SceneCentreValid = true;
    }

    const PaintScope paint(canvas);
    LineBatch batch(canvas);
    // Selected polygons come in the second pass, so where they share an edge with unselected ones
    // the red line ends up on top.
    for (int pass = 0; pass < 2; ++pass) {
        const bool selectedPass = pass == 1;
        const Colour colour = selectedPass ? Red : Blue;
        for (Integer i = 0; i < scene.PolyCnt; ++i) {
            if ((sel.Selected[i] == 1) != selectedPass) continue;
            DrawPoly(scene, view, proj, batch, i, colour, editModel, editModel && selectedPass);
        }
        // Circles go straight to the canvas, so waiting lines must be out first or they would
        // cover them.
        batch.Flush();
    }
    if (editModel) DrawLights(scene, view, proj, canvas);
    DrawPickedPoints(scene, sel, view, proj, canvas);
    if (editModel) DrawAxes(view, proj, canvas);
    if (proj.plan) DrawPlanScale(canvas, view.PlanPPM);

    // A rubber band being dragged is gone with the old picture: the next mouse move
    // must not invert the old band's place again.
    controls.LastX = controls.DownX;
    controls.LastY = controls.DownY;

    controls.PolyCount = std::to_string(scene.PolyCnt);
    controls.SelPolyCount = std::to_string(sel.SelPolyCnt);
    controls.LightCount = std::to_string(scene.LightCnt);
}

}  // namespace

Projection MakeProjection(const SceneView& view, const EditorSettings& settings,
                          const Canvas& canvas) {
    if (view.PlanView) {
        Projection proj;
        proj.plan = true;
        // Pixels per metre times twips per pixel: 20 pixels per metre at 15 twips per pixel give
        // 300 twips per metre.
        proj.sx = view.PlanPPM * canvas.TwipsPerPixelX();
        proj.sy = view.PlanPPM * canvas.TwipsPerPixelY();
        // The centre on a whole pixel, so grid points a whole number of pixels away are too.
        proj.cx = std::round(canvas.WidthTwips() / canvas.TwipsPerPixelX() / 2.0) *
                  canvas.TwipsPerPixelX();
        proj.cy = std::round(canvas.HeightTwips() / canvas.TwipsPerPixelY() / 2.0) *
                  canvas.TwipsPerPixelY();
        proj.planX = view.PlanX;
        proj.planZ = view.PlanZ;
        return proj;
    }
    // ProjectPoint divides by depth, which equals ViewDist for a turned and shifted point with z =
    // 0. The factor ViewDist cancels there, so at that depth one metre is drawn PPM pixels long;
    // nearer points come out larger, farther ones smaller.
    const double scale = static_cast<double>(view.ViewDist) * settings.PPM;
    Projection proj;
    proj.sx = scale * canvas.TwipsPerPixelX();
    proj.sy = scale * canvas.TwipsPerPixelY();
    proj.cx = std::round(canvas.WidthTwips() / 2.0);
    proj.cy = std::round(canvas.HeightTwips() / 2.0);
    return proj;
}

std::optional<ScreenPoint> ProjectPoint(SceneView& view, const Projection& proj,
                                        const D3DVECTOR& point) {
    if (proj.plan) {
        const double x = proj.cx + (point.x - proj.planX) * proj.sx;
        // Subtracted because screen y grows downwards while z is to grow upwards.
        const double y = proj.cy - (point.z - proj.planZ) * proj.sy;
        if (!FitsSingle(x) || !FitsSingle(y)) return std::nullopt;
        return ScreenPoint{static_cast<float>(x), static_cast<float>(y)};
    }
    // The order matters: the point is turned about the scene centre first, and ViewPos is taken
    // off in turned coordinates.
    const D3DVECTOR v =
        Sub(RotatePoint(view.RotCache, point, view.SceneCentre, view.ViewRot), view.ViewPos);
    const double dist = view.ViewDist;
    // Written as a negation so that NaN is refused as well. Past this line depth is above zero and
    // can be divided by.
    if (!(v.z > -dist)) return std::nullopt;
    const double depth = v.z + dist;
    const double x = proj.cx + v.x * proj.sx / depth;
    const double y = proj.cy - v.y * proj.sy / depth;
    if (!FitsSingle(x) || !FitsSingle(y)) return std::nullopt;
    return ScreenPoint{static_cast<float>(x), static_cast<float>(y)};
}

// The inverse of the plan branch of ProjectPoint. With cx = 3000, planX = 5 and sx = 300, screen x
// 3600 gives 5 + 600 / 300 = 7 metres. sx and sy must not be zero.
D3DVECTOR PlanPointAt(const Projection& proj, double x, double y) {
    return D3DVECTOR{static_cast<float>(proj.planX + (x - proj.cx) / proj.sx), 0,
                     static_cast<float>(proj.planZ - (y - proj.cy) / proj.sy)};
}

void DrawPolygonModel(const SceneContent& scene, const Selection& sel, SceneView& view,
                      const EditorSettings& settings, Ui& ui, Canvas& canvas,
                      ViewControls& controls) {
    DrawModel(scene, sel, view, settings, ui, canvas, controls, false);
}

void DrawEditModel(const SceneContent& scene, const Selection& sel, SceneView& view,
                   const EditorSettings& settings, Ui& ui, Canvas& canvas, ViewControls& controls) {
    DrawModel(scene, sel, view, settings, ui, canvas, controls, true);
}

}  // namespace quobix
