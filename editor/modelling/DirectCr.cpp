/*
 * Turns mouse, key and button events on three flat views into a list of linked points, and those
 * links into scene polygons. A press passes through ViewToWorld into metres and, depending on
 * DcMode, grabs a point, appends one or moves a view's origin. Painting goes back through
 * WorldToView, which uses the same DcScale and ReferPnt. Points fill the first DcPntCnt slots of
 * DcPnts; AddPoint links a point to the slot right after it, and DeletePoint relies on that when
 * it shifts slots. FirstCreation must set scale and refer points before coordinates are converted,
 * so the constructor calls it too.
 */
#include "editor/modelling/DirectCr.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "editor/scene/BitmapBound.h"
#include "editor/scene/Geometry.h"

namespace quobix {

namespace {

constexpr Colour White{255, 255, 255};
constexpr Colour AxisGrey{160, 160, 160};

// World axis (0 x, 1 y, 2 z) shown across and up in each view.
constexpr int AcrossAxis[3] = {0, 0, 2};
constexpr int UpAxis[3] = {1, 2, 1};
constexpr char AxisLetter[3] = {'x', 'y', 'z'};

constexpr const char* DeleteAllQuestion = "Do you really want to delete all points?";
constexpr const char* ReferPointNotice =
    "Please click on any picture box to set the refer point (0, 0).";
constexpr const char* PictureFailed = "Couldn't load the picture.";
constexpr const char* PointsFull =
    "The Direct Creator holds at most 1000 points. No more points can be added.";

// Lets one piece of code serve all three views by picking the coordinate through AcrossAxis and
// UpAxis. An axis other than 0 or 1 yields z.
float& Component(D3DVECTOR& v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}
float Component(const D3DVECTOR& v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

bool ValidView(int view) {
    return view >= 0 && view < 3;
}

// A letter drawn with strokes inside the box (x0, y0)-(x1, y1).
void AddLetter(std::vector<Segment>& out, char letter, float x0, float y0, float x1, float y1) {
    const float xm = (x0 + x1) / 2, ym = (y0 + y1) / 2;
    switch (letter) {
        case 'x':
            out.push_back({x0, y0, x1, y1});
            out.push_back({x1, y0, x0, y1});
            break;
        case 'y':
            out.push_back({x0, y0, xm, ym});
            out.push_back({x1, y0, xm, ym});
            out.push_back({xm, ym, xm, y1});
            break;
        default:
            out.push_back({x0, y0, x1, y0});
            out.push_back({x1, y0, x0, y1});
            out.push_back({x0, y1, x1, y1});
            break;
    }
}

// Arrows along the left (up) and bottom (across) edges with their axis letters.
std::vector<Segment> AxisArrows(int view) {
    // In twips with y down: the corner of both arrows is at (150, 2850), the up arrow ends at y =
    // 450 and the across arrow at x = 2550. Heads reach 120 back from the tip and 60 to either
    // side.
    constexpr float m = 150, head = 120, half = 60, glyph = 120;
    constexpr float bottom = DcViewTwips - m;
    constexpr float top = 450, right = DcViewTwips - 450;
    std::vector<Segment> out = {
        {m, bottom, m, top},
        {m, top, m - half, top + head},
        {m, top, m + half, top + head},
        {m, bottom, right, bottom},
        {right, bottom, right - head, bottom - half},
        {right, bottom, right - head, bottom + half},
    };
    AddLetter(out, AxisLetter[UpAxis[view]], m + 90, top, m + 90 + glyph, top + glyph);
    AddLetter(out, AxisLetter[AcrossAxis[view]], right - glyph, bottom - 120 - 2 * glyph, right,
              bottom - 120 - glyph);
    return out;
}

}  // namespace

DirectCr::DirectCr(CadModul& cad, const Services& svc, Forms& forms, DcPictures& pictures)
    : cad_(cad), svc_(svc), forms_(forms), pictures_(pictures) {
    FirstCreation();
    ActWork[0] = {"Edit existing points", true};
    ActWork[1] = {"Add new points", false};
}

void DirectCr::FirstCreation() {
    const int scale = int{cad_.Settings.PPM} * int{cad_.View.TwipsPerPixel};
    // The lower bound keeps later divisions by DcScale away from zero, the upper one keeps the
    // cast to Integer within 16 bits.
    DcScale = static_cast<Integer>(std::clamp(scale, 1, 32767));
    // Half a view's width in metres, which puts the world origin at the centre. With DcScale 1500
    // it is 3000 / 3000 = 1 m, and WorldToView then draws the origin at (1500, 1500).
    const float k = DcViewTwips / (2.0f * DcScale);
    ReferPnt = {MakeVector(k, k, 0), MakeVector(k, 0, k), MakeVector(0, k, k)};
}

void DirectCr::SetCanvas(int view, Canvas* canvas) {
    // A null canvas detaches the view, since RedrawView skips views without one.
    if (ValidView(view)) canvas_[view] = canvas;
}

void DirectCr::Activate() {
    // The model lives from the editor's start; the window counts as made when first shown,
    // so a PPM changed before that still reaches DcScale.
    if (!created_) {
        created_ = true;
        FirstCreation();
    }
    Redraw();
}

D3DVECTOR DirectCr::ViewToWorld(int view, float x, float y) const {
    const float u = x / DcScale;
    const float w = (DcViewTwips - y) / DcScale;
    const D3DVECTOR& r = ReferPnt[view];
    D3DVECTOR p;
    Component(p, AcrossAxis[view]) = u - Component(r, AcrossAxis[view]);
    Component(p, UpAxis[view]) = w - Component(r, UpAxis[view]);
    return p;
}

// Inverse of ViewToWorld for the two axes of the view; depth is ignored. World (0.5, 0.5) with the
// values above lands on (2250, 750) again.
DcPos DirectCr::WorldToView(int view, const D3DVECTOR& p) const {
    const D3DVECTOR& r = ReferPnt[view];
    const float across = Component(p, AcrossAxis[view]) + Component(r, AcrossAxis[view]);
    const float up = Component(p, UpAxis[view]) + Component(r, UpAxis[view]);
    return {across * DcScale, DcViewTwips - up * DcScale};
}

// Compares distances in the view's plane, so points behind one another count as equally near and
// the lowest index wins the tie. Returns -1 for an empty list or when the nearest point is out of
// reach.
Integer DirectCr::NearestPoint(int view, const D3DVECTOR& a) const {
    Integer best = -1;
    double bestDist = 0;
    for (int i = 0; i < DcPntCnt; ++i) {
        const DcPnt& q = DcPnts[i];
        const D3DVECTOR qv = MakeVector(q.x, q.y, q.z);
        const double d1 = Component(a, AcrossAxis[view]) - Component(qv, AcrossAxis[view]);
        const double d2 = Component(a, UpAxis[view]) - Component(qv, UpAxis[view]);
        const double d = std::sqrt(d1 * d1 + d2 * d2);
        if (best < 0 || d < bestDist) {
            best = static_cast<Integer>(i);
            bestDist = d;
        }
    }
    // The reach is fixed in twips and converted to metres: 200 / 1500 is about 0.13 m.
    if (best >= 0 && bestDist <= double{DcGrabTwips} / DcScale) return best;
    return -1;
}

void DirectCr::AddPoint(const D3DVECTOR& p) {
    const int n = DcPntCnt;
    if (n >= MaxDcPnts) {
        svc_.ui.Message(PointsFull, Buttons::Ok, Icon::Information);
        return;
    }
    // The new point starts unlinked; its predecessor is linked to it only while the strip is open.
    // After Escape, a change of mode or deleting all points, the next point therefore begins a new
    // strip.
    DcPnts[n] = DcPnt{p.x, p.y, p.z, -1};
    if (ChainOpen && n > 0) DcPnts[n - 1].Next = static_cast<Integer>(n);
    ++DcPntCnt;
    ChainOpen = true;
}

void DirectCr::PicBoxMouseDown(int view, float x, float y) {
    if (!ValidView(view)) return;
    // Starting position for a drag; PicBoxMouseMove measures its first step from here.
    LastX = x;
    LastY = y;
    MouseHeld = true;
    const D3DVECTOR a = ViewToWorld(view, x, y);
    switch (DcMode) {
        case 0:
            // A press away from all points gives -1 and so drops the selection.
            DcSel = NearestPoint(view, a);
            break;
        case 1:
            AddPoint(a);
            break;
        case 2: {
            // ReferPnt counts metres from the lower left corner, so the unshifted click position
            // itself becomes the world origin of this view. Stored points keep their world
            // coordinates and are merely drawn elsewhere; the other two views keep their refer
            // points.
            const float u = x / DcScale;
            const float w = (DcViewTwips - y) / DcScale;
            D3DVECTOR r;
            Component(r, AcrossAxis[view]) = u;
            Component(r, UpAxis[view]) = w;
            ReferPnt[view] = r;
            // Setting the refer point lasts for one click, then the mode of the chosen option
            // returns.
            DcMode = ActWork[1].value ? 1 : 0;
            break;
        }
        default:
            break;
    }
    Redraw();
}

// Adds the travel since the previous event instead of jumping to the mouse, so a point grabbed off
// its centre keeps that offset. At DcScale 1500, 30 twips to the right add 0.02 m. Up is
// subtracted because y grows downwards, and the depth coordinate stays as it was.
void DirectCr::PicBoxMouseMove(int view, float x, float y) {
    if (!ValidView(view) || !MouseHeld || DcSel < 0 || DcSel >= DcPntCnt) return;
    const float dX = x - LastX;
    const float dY = y - LastY;
    DcPnt& p = DcPnts[DcSel];
    D3DVECTOR v = MakeVector(p.x, p.y, p.z);
    Component(v, AcrossAxis[view]) += dX / DcScale;
    Component(v, UpAxis[view]) -= dY / DcScale;
    p.x = v.x;
    p.y = v.y;
    p.z = v.z;
    // Without this the next event would add the same travel again.
    LastX = x;
    LastY = y;
    Redraw();
}

void DirectCr::PicBoxMouseUp(int /*view*/) {
    MouseHeld = false;
}

void DirectCr::PicBoxKeyDown(int /*view*/, DcKey key) {
    if (key == DcKey::Delete) {
        if (DcSel < 0) return;
        DeletePoint(DcSel);
        DcSel = -1;
        Redraw();
    } else if (key == DcKey::Escape) {
        ChainOpen = false;
        DcSel = -1;
        Redraw();
    }
}

void DirectCr::DeletePoint(Integer i) {
    if (i < 0 || i >= DcPntCnt) return;
    for (int k = i + 1; k < DcPntCnt; ++k) {
        DcPnt moved = DcPnts[k];
        // The linked point moves down one slot as well, so the index has to follow. Deleting 1
        // from the strip 0, 1, 2 puts point 2 into slot 1, where the unchanged link of point 0
        // finds it.
        if (moved.Next != -1) --moved.Next;
        DcPnts[k - 1] = moved;
    }
    // A deleted last point has no successor to take its slot, so the link to it is cleared. The
    // test needs the old DcPntCnt and must come before the decrement.
    if (i == DcPntCnt - 1 && i > 0) DcPnts[i - 1].Next = -1;
    --DcPntCnt;
}

void DirectCr::ActWorkClick(int index) {
    if (index < 0 || index > 1) return;
    ActWork[0].value = (index == 0);
    ActWork[1].value = (index == 1);
    // Option index and mode number coincide; choosing an option also abandons a pending refer
    // point click.
    DcMode = index;
    DcSel = -1;
    ChainOpen = false;
    Redraw();
}

void DirectCr::DelAllClick() {
    if (svc_.ui.Message(DeleteAllQuestion, Buttons::YesNo, Icon::None) != Answer::Yes) return;
    // Resetting the count is enough, because AddPoint overwrites a slot completely, its link
    // included.
    DcPntCnt = 0;
    DcSel = -1;
    ChainOpen = false;
    Redraw();
}

void DirectCr::BezPointClick() {
    svc_.ui.Message(ReferPointNotice, Buttons::Ok, Icon::Information);
    DcMode = 2;
    // Circles the present origin in each attached view. They are drawn straight onto the canvases
    // and vanish with the next redraw, which clears them.
    for (int v = 0; v < 3; ++v) {
        if (!canvas_[v]) continue;
        const DcPos origin = WorldToView(v, MakeVector(0, 0, 0));
        canvas_[v]->Circle(origin.x, origin.y, DcCircleTwips, Yellow);
    }
}

void DirectCr::BackgPicClick(int view) {
    if (!ValidView(view)) return;
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::Open;
    request.title = "Open a background picture";
    request.fileName = "*.bmp";
    request.filter = "*.bmp";
    const std::string name = svc_.ui.FileDialog(request);
    // A name still ending in the pattern means that no file was picked; the current picture then
    // stays.
    if (name.empty() || name.ends_with("*.bmp")) return;
    if (pictures_.Load(view, name)) {
        PictureFile[view] = name;
        Redraw();
        return;
    }
    // A failed load also gives up the earlier picture, so that PictureFile and the painted view
    // agree before the message appears.
    pictures_.Drop(view);
    PictureFile[view].clear();
    RedrawView(view);
    svc_.ui.Message(std::string(PictureFailed) + "\n" + FailedBitmapLine(name), Buttons::Ok,
                    Icon::Critical);
}

void DirectCr::SetPointClick() {
    // At the polygon limit the user is told and the window stays with its points.
    bool refused = false;
    for (int i = 0; i < DcPntCnt && !refused; ++i) {
        const DcPnt& p = DcPnts[i];
        // Points without a link add nothing, so a strip of n points yields n - 1 polygons and a
        // lone point none.
        if (p.Next < 0 || p.Next >= DcPntCnt) continue;
        const DcPnt& q = DcPnts[p.Next];
        const D3DVECTOR pi = MakeVector(p.x, p.y, p.z);
        const D3DVECTOR pj = MakeVector(q.x, q.y, q.z);
        AddPolyTold(cad_, svc_, pi, pj, pj, pi, false, 3, refused);
    }
    if (!refused) forms_.HideForm(FormId::DirectCr);
    // Also done after a refusal, since polygons inserted before it are not taken back here.
    svc_.app.UpdateMenus();
    svc_.app.Redraw();
}

void DirectCr::Redraw() {
    for (int v = 0; v < 3; ++v)
        RedrawView(v);
}

void DirectCr::RedrawView(int view) {
    if (!ValidView(view) || !canvas_[view]) return;
    Canvas& canvas = *canvas_[view];
    canvas.Clear();
    canvas.SetInvertPen(false);
    canvas.SetPenWidth(2);
    const float inX = 2 * canvas.TwipsPerPixelX(), inY = 2 * canvas.TwipsPerPixelY();
    // Has to follow Clear and precede the lines, because it fills the whole board and would cover
    // them.
    pictures_.PaintBackground(view, {inX, inY, DcViewTwips - inX, DcViewTwips - inY});
    const std::vector<Segment> axes = AxisArrows(view);
    canvas.Lines(axes, AxisGrey);

    // Lines up to the grabbed point, its circle, then the rest: the order of drawing
    // one by one.
    const int sel = (DcSel >= 0 && DcSel < DcPntCnt) ? DcSel : -1;
    std::vector<Segment> strips;
    strips.reserve(DcPntCnt);
    for (int i = 0; i < DcPntCnt; ++i) {
        const DcPnt& p = DcPnts[i];
        const DcPos a = WorldToView(view, MakeVector(p.x, p.y, p.z));
        // An unlinked point becomes a segment of zero length at its own position.
        DcPos b = a;
        if (p.Next >= 0 && p.Next < DcPntCnt) {
            const DcPnt& q = DcPnts[p.Next];
            b = WorldToView(view, MakeVector(q.x, q.y, q.z));
        }
        strips.push_back({a.x, a.y, b.x, b.y});
        if (i == sel) {
            canvas.Lines(strips, White);
            strips.clear();
            canvas.Circle(a.x, a.y, DcCircleTwips, Red);
        }
    }
    if (!strips.empty()) canvas.Lines(strips, White);
}

}  // namespace quobix
