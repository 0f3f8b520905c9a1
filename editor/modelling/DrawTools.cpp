/*
 * Builds floors, boxes and mitred walls as lists of quads and puts such lists into the scene.
 * Marks cuts a length into pieces, AddStanding and AddStrip span quads between rows of points at
 * those cuts, and Oriented settles the corner order of a quad from the direction it should face.
 * The builders touch no scene state. AddDrawnQuads checks that a whole list fits before it adds
 * the first quad, and passes the index of the first new polygon on to TextureDrawn and
 * GiveDrawLight.
 */
#include "editor/modelling/DrawTools.h"

#include <algorithm>
#include <cmath>

#include "editor/scene/Geometry.h"
#include "editor/surfaces/AlignChoice.h"
#include "editor/surfaces/MapTex.h"
#include "shared/math/Vectors.h"

namespace quobix {

using shared::Cross;
using shared::Dot;
using shared::Sub;

namespace {

constexpr float SubdivisionMetres = 1;
constexpr double ChainSpotMetres = 1e-6;  // metres: chain points this near are one

D3DVECTOR AtFloor(const D3DVECTOR& p) {
    return {p.x, 0, p.z};
}

D3DVECTOR Lifted(const D3DVECTOR& p, float y) {
    return {p.x, y, p.z};
}

// Quads between two rows of points (a[k] next to b[k]), faces towards outward.
void AddStrip(std::vector<DrawQuad>& out, const std::vector<D3DVECTOR>& a,
              const std::vector<D3DVECTOR>& b, const D3DVECTOR& outward) {
    // The length of a alone bounds the loop, so b needs at least as many points.
    for (std::size_t k = 0; k + 1 < a.size(); ++k)
        out.push_back(Oriented(a[k], a[k + 1], b[k + 1], b[k], outward));
}

// A standing face over the foot points, from the first to the last height.
void AddStanding(std::vector<DrawQuad>& out, const std::vector<D3DVECTOR>& foot,
                 const std::vector<float>& heights, const D3DVECTOR& outward) {
    for (std::size_t r = 0; r + 1 < heights.size(); ++r) {
        std::vector<D3DVECTOR> low, high;
        for (const D3DVECTOR& p : foot) {
            low.push_back(Lifted(p, heights[r]));
            high.push_back(Lifted(p, heights[r + 1]));
        }
        AddStrip(out, low, high, outward);
    }
}

// The points at the marks between two points, the ends exactly those points.
std::vector<D3DVECTOR> PointsAlong(const D3DVECTOR& from, const D3DVECTOR& to,
                                   const std::vector<double>& marks, double start, double end) {
    std::vector<D3DVECTOR> points;
    const double length = end - start;
    for (std::size_t k = 0; k < marks.size(); ++k) {
        // The ends are copied, not computed, so faces that meet in a corner share the very same
        // coordinates and leave no gap.
        if (k == 0) {
            points.push_back(from);
        } else if (k + 1 == marks.size()) {
            points.push_back(to);
        } else {
            const double f = (marks[k] - start) / length;
            points.push_back({static_cast<float>(from.x + (double(to.x) - from.x) * f), 0,
                              static_cast<float>(from.z + (double(to.z) - from.z) * f)});
        }
    }
    return points;
}

struct Dir2 {
    double x = 0, z = 0;
};

}  // namespace

DrawQuad Oriented(const D3DVECTOR& a, const D3DVECTOR& b, const D3DVECTOR& c, const D3DVECTOR& d,
                  const D3DVECTOR& outward) {
    // Both triangles' normals summed, so that a bent quad is judged as a whole.
    const D3DVECTOR n1 = Cross(Sub(b, a), Sub(c, a));
    const D3DVECTOR n2 = Cross(Sub(d, c), Sub(a, c));
    // For an upward face a (0,0,0), b (0,0,1), c (1,0,1), d (1,0,0) give two normals of (0,1,0),
    // so side is 2 and the order stays. A sum of zero keeps the order too.
    const float side = Dot(n1, outward) + Dot(n2, outward);
    if (side >= 0) return DrawQuad{{a, b, c, d}};
    return DrawQuad{{d, c, b, a}};
}

std::vector<float> Marks(float lo, float hi, float step) {
    std::vector<float> marks;
    if (!(hi > lo) || !(step > 0)) return marks;
    const double span = double(hi) - lo;
    // From 0 to 2.5 by 1 gives 3 pieces and the marks 0, 1, 2, 2.5. From 0 to 2.0005 the small
    // deduction leaves 2 pieces, with the marks 0, 1, 2.0005, instead of a sliver at the end. Each
    // mark is computed from lo, so rounding does not add up.
    const auto pieces = static_cast<long>(std::ceil(span / step - 1e-3));
    for (long k = 0; k < pieces; ++k)
        marks.push_back(static_cast<float>(lo + double(k) * step));
    marks.push_back(hi);
    return marks;
}

std::vector<DrawQuad> FloorQuads(const D3DVECTOR& a, const D3DVECTOR& b, float gridStep) {
    std::vector<DrawQuad> quads;
    // A grid step of zero or less would give no marks, so one metre stands in for it.
    const float step = gridStep > 0 ? gridStep : SubdivisionMetres;
    const std::vector<float> xs = Marks(std::min(a.x, b.x), std::max(a.x, b.x), step);
    const std::vector<float> zs = Marks(std::min(a.z, b.z), std::max(a.z, b.z), step);
    for (std::size_t j = 0; j + 1 < zs.size(); ++j)
        for (std::size_t i = 0; i + 1 < xs.size(); ++i)
            quads.push_back(Oriented({xs[i], 0, zs[j]}, {xs[i], 0, zs[j + 1]},
                                     {xs[i + 1], 0, zs[j + 1]}, {xs[i + 1], 0, zs[j]}, {0, 1, 0}));
    return quads;
}

std::vector<DrawQuad> BoxQuads(const D3DVECTOR& a, const D3DVECTOR& b, float height) {
    std::vector<DrawQuad> quads;
    const float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
    const float z0 = std::min(a.z, b.z), z1 = std::max(a.z, b.z);
    const std::vector<float> xs = Marks(x0, x1, SubdivisionMetres);
    const std::vector<float> zs = Marks(z0, z1, SubdivisionMetres);
    const std::vector<float> ys = Marks(0, height, SubdivisionMetres);
    // Past this point height is above 0, so the two values of y below differ and y == 0 means the
    // bottom.
    if (xs.empty() || zs.empty() || ys.empty()) return quads;
    // Bottom and top.
    for (const float y : {0.0f, height}) {
        const D3DVECTOR out{0, y == 0 ? -1.0f : 1.0f, 0};
        for (std::size_t j = 0; j + 1 < zs.size(); ++j)
            for (std::size_t i = 0; i + 1 < xs.size(); ++i)
                quads.push_back(Oriented({xs[i], y, zs[j]}, {xs[i + 1], y, zs[j]},
                                         {xs[i + 1], y, zs[j + 1]}, {xs[i], y, zs[j + 1]}, out));
    }
    // The four sides.
    std::vector<D3DVECTOR> south, north, west, east;
    for (const float x : xs) {
        south.push_back({x, 0, z0});
        north.push_back({x, 0, z1});
    }
    for (const float z : zs) {
        west.push_back({x0, 0, z});
        east.push_back({x1, 0, z});
    }
    // The sides use the same marks as bottom and top, so the vertices along the edges coincide. A
    // box of 2 by 1 by 1 metres gets 4 quads for bottom and top and 6 for the sides.
    AddStanding(quads, south, ys, {0, 0, -1});
    AddStanding(quads, north, ys, {0, 0, 1});
    AddStanding(quads, west, ys, {-1, 0, 0});
    AddStanding(quads, east, ys, {1, 0, 0});
    return quads;
}

std::vector<DrawQuad> WallChainQuads(std::vector<D3DVECTOR> points, bool closed, float height,
                                     float thickness) {
    std::vector<DrawQuad> quads;
    // One point per spot, at height 0; a closed chain does not repeat its first point.
    std::vector<D3DVECTOR> p;
    for (const D3DVECTOR& q : points) {
        const D3DVECTOR f = AtFloor(q);
        // Only the last kept point is compared, so a chain may come back to an earlier spot.
        // Dropping near repeats keeps the segment lengths above zero for the division further
        // down.
        if (p.empty() || DistSq(f, p.back()) > ChainSpotMetres * ChainSpotMetres) p.push_back(f);
    }
    if (closed && p.size() > 1 && DistSq(p.front(), p.back()) <= ChainSpotMetres * ChainSpotMetres)
        p.pop_back();
    const std::size_t n = p.size();
    if (n < 2 || (closed && n < 3) || !(height > 0) || !(thickness > 0)) return quads;
    const std::size_t segments = closed ? n : n - 1;

    // Unit directions and inward normals of the segments.
    double area = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const D3DVECTOR& a = p[i];
        const D3DVECTOR& b = p[(i + 1) % n];
        // Sums up to twice the signed area. For (0,0), (2,0), (2,2) in x and z it is 4, so the
        // chain is counter-clockwise and side becomes 1; in the reverse order it is -4 and side
        // -1.
        area += double(a.x) * b.z - double(b.x) * a.z;
    }
    // Left of the direction is (-u.z, u.x); a counter-clockwise chain (seen from above,
    // x right, z up) has its inside there.
    const double side = closed && area < 0 ? -1 : 1;
    std::vector<Dir2> u(segments), nIn(segments);
    std::vector<double> length(segments);
    for (std::size_t i = 0; i < segments; ++i) {
        const D3DVECTOR& a = p[i];
        const D3DVECTOR& b = p[(i + 1) % n];
        const double dx = double(b.x) - a.x, dz = double(b.z) - a.z;
        length[i] = std::hypot(dx, dz);
        u[i] = {dx / length[i], dz / length[i]};
        nIn[i] = {-u[i].z * side, u[i].x * side};
    }
    // Inner corners: where the inner lines of neighbouring segments cross; an open end
    // takes the point across from its outer corner.
    std::vector<D3DVECTOR> inner(n);
    for (std::size_t k = 0; k < n; ++k) {
        const bool hasBefore = closed || k > 0;
        const bool hasAfter = closed || k < n - 1;
        // The segment that ends in point k; after is the one that starts there. In a closed chain
        // the modulo pairs the last segment with point 0. At an open end both normals are the
        // same, which gives a square end.
        const Dir2 before = hasBefore ? nIn[(k + segments - 1) % segments] : nIn[k];
        const Dir2 after = hasAfter ? nIn[k % segments] : before;
        // The sum of both normals divided by 1 + dot reaches to the crossing of the inner lines:
        // at a left turn of 90 degrees in (2,0) with thickness 0.2, the normals (0,1) and (-1,0)
        // give the offset (-1,1) and the inner corner (1.8,0.2). The bound of -0.9 keeps the
        // divisor at 0.1 or more where the chain nearly doubles back.
        const double dot = std::max(before.x * after.x + before.z * after.z, -0.9);
        const double mx = (before.x + after.x) / (1 + dot), mz = (before.z + after.z) / (1 + dot);
        inner[k] = {static_cast<float>(p[k].x + thickness * mx), 0,
                    static_cast<float>(p[k].z + thickness * mz)};
    }
    const std::vector<float> rows = Marks(0, height, SubdivisionMetres);
    for (std::size_t i = 0; i < segments; ++i) {
        const D3DVECTOR& a = p[i];
        const D3DVECTOR& b = p[(i + 1) % n];
        const D3DVECTOR& qa = inner[i];
        const D3DVECTOR& qb = inner[(i + 1) % n];
        // Along-coordinates from a: the outer face spans 0 .. length, the inner one e0 .. e1;
        // both are cut at the whole metres inside both spans.
        const auto along = [&](const D3DVECTOR& q) {
            return (double(q.x) - a.x) * u[i].x + (double(q.z) - a.z) * u[i].z;
        };
        // At a corner turning towards the thickness the inner face is shorter, at one turning away
        // it is longer, so e0 can lie below 0 and e1 beyond the length.
        const double e0 = along(qa), e1 = along(qb);
        const double from = std::max(0.0, e0), to = std::min(length[i], e1);
        std::vector<double> shared;
        // With length 4, e0 = 0 and e1 = 3.8 the shared marks are 1, 2, 3: the outer face is cut
        // at 0, 1, 2, 3, 4 and the inner one at 0, 1, 2, 3, 3.8. Marks within a millimetre of
        // either limit are left out, as they would make slivers.
        for (double m = std::floor(from) + 1; m < to - 1e-3; m += SubdivisionMetres)
            if (m > from + 1e-3) shared.push_back(m);
        // Both lists get the same number of marks, so AddStrip can pair outer and inner points for
        // the top and bottom.
        std::vector<double> outerMarks{0}, innerMarks{e0};
        outerMarks.insert(outerMarks.end(), shared.begin(), shared.end());
        innerMarks.insert(innerMarks.end(), shared.begin(), shared.end());
        outerMarks.push_back(length[i]);
        innerMarks.push_back(e1);
        const std::vector<D3DVECTOR> outer = PointsAlong(a, b, outerMarks, 0, length[i]);
        std::vector<D3DVECTOR> in;
        for (std::size_t k = 0; k < innerMarks.size(); ++k) {
            if (k == 0)
                in.push_back(qa);
            else if (k + 1 == innerMarks.size())
                in.push_back(qb);
            else
                in.push_back(
                    {static_cast<float>(a.x + innerMarks[k] * u[i].x + thickness * nIn[i].x), 0,
                     static_cast<float>(a.z + innerMarks[k] * u[i].z + thickness * nIn[i].z)});
        }
        const D3DVECTOR inward{static_cast<float>(nIn[i].x), 0, static_cast<float>(nIn[i].z)};
        const D3DVECTOR outward{-inward.x, 0, -inward.z};
        AddStanding(quads, outer, rows, outward);
        AddStanding(quads, in, rows, inward);
        std::vector<D3DVECTOR> outerTop, innerTop;
        for (const D3DVECTOR& q : outer)
            outerTop.push_back(Lifted(q, height));
        for (const D3DVECTOR& q : in)
            innerTop.push_back(Lifted(q, height));
        AddStrip(quads, outerTop, innerTop, {0, 1, 0});
        AddStrip(quads, outer, in, {0, -1, 0});
    }
    if (!closed) {
        // The end faces look away from the chain, against the first direction and along the last.
        // A single open wall 2 m long and 2 m high has 4 quads outside, 4 inside, 2 on top, 2
        // below and 2 at each end.
        const D3DVECTOR first{static_cast<float>(-u[0].x), 0, static_cast<float>(-u[0].z)};
        const D3DVECTOR last{static_cast<float>(u[segments - 1].x), 0,
                             static_cast<float>(u[segments - 1].z)};
        AddStanding(quads, {p[0], inner[0]}, rows, first);
        AddStanding(quads, {p[n - 1], inner[n - 1]}, rows, last);
    }
    return quads;
}

bool AddDrawnQuads(CadModul& cad, const Services& svc, const std::vector<DrawQuad>& quads,
                   DrawnKind kind) {
    cad.Sel.PolyLimitShown = false;
    // PolyCnt must not exceed MaxPolys, or the negative rest would turn into a huge size_t.
    if (quads.size() > std::size_t(MaxPolys - cad.Scene.PolyCnt)) {
        svc.ui.Message(MaxPolysMessage, Buttons::Ok, Icon::Information);
        cad.Sel.PolyLimitShown = true;
        return false;
    }
    DeselectAll(cad.Scene, cad.Sel);
    // Taken before the loop, this is the index of the first new polygon and also the number of
    // polygons there were before, which GiveDrawLight asks for.
    const Integer first = cad.Scene.PolyCnt;
    for (const DrawQuad& q : quads)
        AddPoly(cad, svc, q.c[0], q.c[1], q.c[2], q.c[3], false, 3);
    TextureDrawn(cad, svc, first, kind);
    GiveDrawLight(cad.Scene, first);
    return true;
}

void TextureDrawn(CadModul& cad, const Services& svc, Integer first, DrawnKind kind) {
    GiveDrawLists(cad.Scene, svc.ProgramFolder);
    // Looked up once for the whole batch, since a lookup may read a list file.
    const Integer tex = DrawTexture(cad, svc.ProgramFolder, kind);
    const Integer mat = DrawMaterial(cad, kind);
    for (Integer i = std::max<Integer>(first, 0); i < cad.Scene.PolyCnt; ++i) {
        Poly& poly = cad.Scene.Polys[i];
        if (tex >= 0) {
            poly.TexIndex = tex;
            // Index and alignment are stored before MapTexSeparate runs, which gets just the scene
            // and the polygon's number and so can find them there.
            poly.TexAlign = SuitedTexAlignOf(cad.Scene, i);
            MapTexSeparate(cad.Scene, i);
        }
        if (mat >= 0) poly.MatIndex = mat;
    }
}

}  // namespace quobix
