#include "editor/view/OutlinePicking.h"

#include <algorithm>
#include <cmath>

#include "editor/scene/Geometry.h"
#include "editor/view/Picking.h"

namespace quobix {

namespace {

struct EyeVec {
    double x = 0, y = 0, z = 0;
};

EyeVec EyeMinus(const EyeVec& a, const EyeVec& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
EyeVec EyeCross(const EyeVec& a, const EyeVec& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double EyeDot(const EyeVec& a, const EyeVec& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// A world point in the eye's frame: the eye at the origin, looking along +z, so that the
// view puts (x, y, z) at (cx + x sx / z, cy - y sy / z).
EyeVec EyeFrame(RotationCache& cache, const SceneView& view, const D3DVECTOR& p) {
    const D3DVECTOR v = RotatePoint(cache, p, view.SceneCentre, view.ViewRot);
    return {static_cast<double>(v.x) - view.ViewPos.x, static_cast<double>(v.y) - view.ViewPos.y,
            static_cast<double>(v.z) - view.ViewPos.z + view.ViewDist};
}

// Depth at which the ray from the origin along d meets the triangle (edges included),
// when it does in front of the near depth. Degenerate or edge-on triangles are missed.
std::optional<double> RayHit(const EyeVec& d, const EyeVec& a, const EyeVec& b, const EyeVec& c) {
    const EyeVec e1 = EyeMinus(b, a), e2 = EyeMinus(c, a);
    const EyeVec p = EyeCross(d, e2);
    const double det = EyeDot(e1, p);
    const double scale = std::sqrt(EyeDot(e1, e1) * EyeDot(e2, e2) * EyeDot(d, d));
    if (!(std::fabs(det) > 1e-12 * scale)) return std::nullopt;
    const EyeVec s = EyeMinus(EyeVec{}, a);
    const double u = EyeDot(s, p) / det;
    if (u < 0 || u > 1) return std::nullopt;
    const EyeVec q = EyeCross(s, e1);
    const double v = EyeDot(d, q) / det;
    if (v < 0 || u + v > 1) return std::nullopt;
    const double t = EyeDot(e2, q) / det;
    if (!(t > OutlineNearDepth)) return std::nullopt;
    return t;
}

// The plan view: the click's ray comes straight down from over the highest corner, so its
// depth is the height below that; the frame (x, z, top - y) keeps the ray along +z.
Integer PickPolyFromAbove(const SceneContent& scene, const Projection& proj, Long x, Long y) {
    const D3DVECTOR at = PlanPointAt(proj, x, y);
    double top = 0;
    for (Integer i = 0; i < scene.PolyCnt; ++i)
        for (const D3DVERTEX& v : scene.Polys[i].Vertex)
            if (std::isfinite(v.y)) top = std::max(top, static_cast<double>(v.y));
    top += 1;
    const auto frame = [&](const D3DVECTOR& p) {
        return EyeVec{p.x - static_cast<double>(at.x), p.z - static_cast<double>(at.z), top - p.y};
    };
    const EyeVec down{0, 0, 1};
    Integer best = -1;
    double bestDepth = 0;
    for (Integer i = 0; i < scene.PolyCnt; ++i) {
        EyeVec c[4];
        for (Integer k = 0; k < 4; ++k)
            c[k] = frame(CornerPos(scene, i, k));
        for (const auto hit : {RayHit(down, c[0], c[1], c[2]), RayHit(down, c[2], c[3], c[0])}) {
            if (!hit || (best != -1 && !(*hit < bestDepth))) continue;
            best = i;
            bestDepth = *hit;
        }
    }
    return best;
}

}  // namespace

Integer PickPolyUnder(const SceneContent& scene, const SceneView& view, const Projection& proj,
                      Long x, Long y) {
    if (!(proj.sx > 0) || !(proj.sy > 0)) return -1;
    if (proj.plan) return PickPolyFromAbove(scene, proj, x, y);
    // Along d the depth grows by one per unit, so a hit's t is its depth.
    const EyeVec d{(x - proj.cx) / proj.sx, -(y - proj.cy) / proj.sy, 1};
    RotationCache cache = view.RotCache;
    Integer best = -1;
    double bestDepth = 0;
    for (Integer i = 0; i < scene.PolyCnt; ++i) {
        EyeVec c[4];
        for (Integer k = 0; k < 4; ++k)
            c[k] = EyeFrame(cache, view, CornerPos(scene, i, k));
        // The two triangles as stored: (c0, c1, c2) and (c2, c3, c0).
        for (const auto hit : {RayHit(d, c[0], c[1], c[2]), RayHit(d, c[2], c[3], c[0])}) {
            if (!hit || (best != -1 && !(*hit < bestDepth))) continue;
            best = i;
            bestDepth = *hit;
        }
    }
    return best;
}

Integer PickPolyAt(const SceneContent& scene, const SceneView& view, const EditorSettings& settings,
                   const Canvas& canvas, Long x, Long y) {
    const Integer byCentre = PickPoly(scene, view, settings, x, y);
    if (byCentre != -1) return byCentre;
    return PickPolyUnder(scene, view, MakeProjection(view, settings, canvas), x, y);
}

}  // namespace quobix
