/*
 * Cuts a door opening into a wall that exists merely as loose polygons. CutDoorway expresses the
 * two points as a Frame, lets FindWall derive side, thickness and height from the faces around
 * that line, then splits the polygons within the wall's slab and collects the remaining pieces
 * beside copies of their source polygons. Jambs and lintel are added as further pieces, and
 * corners are matched across pieces before they become quads. The scene stays untouched until the
 * polygon limit has been checked; then the old polygons are deleted and the new quads appended.
 */
#include "editor/modelling/DoorwayCut.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include "editor/modelling/DrawTools.h"
#include "editor/scene/Geometry.h"
#include "editor/surfaces/AlignChoice.h"
#include "editor/surfaces/MapTex.h"
#include "shared/math/Vectors.h"

namespace quobix {

namespace {

// Also the tolerance for gaps between neighbouring faces and for overlaps with the opening's
// sides.
constexpr double OnLine = 0.01;     // metres: a corner this near to a line lies on it
constexpr double MaxThickness = 3;  // the inner face lies at most this far behind
// Square metres; cutting along or very near an edge leaves slivers below this, which SplitAll
// drops.
constexpr double MinPieceArea = 1e-6;

using Outline = std::vector<D3DVECTOR>;

// The wall's frame: along from a in the direction of b, across to the left of it.
struct Frame {
    // (ux, uz) has to be a unit vector, so that Along and Across are metres and At reverses them.
    // With a at the origin and direction (1, 0), the point x = 0.5, z = 0.2 has Along 0.5 and
    // Across 0.2.
    D3DVECTOR a;
    double ux = 0, uz = 0;
    double Along(const D3DVECTOR& p) const {
        return (double(p.x) - a.x) * ux + (double(p.z) - a.z) * uz;
    }
    double Across(const D3DVECTOR& p) const {
        return -(double(p.x) - a.x) * uz + (double(p.z) - a.z) * ux;
    }
    D3DVECTOR At(double along, double across, float y) const {
        return {static_cast<float>(a.x + along * ux - across * uz), y,
                static_cast<float>(a.z + along * uz + across * ux)};
    }
};

Outline CornersOf(const SceneContent& scene, Integer i) {
    Outline c;
    for (Integer k = 0; k < 4; ++k)
        c.push_back(CornerPos(scene, i, k));
    return c;
}

// The side the polygon is drawn on, as a normal; nullopt when it is drawn on both or none.
std::optional<D3DVECTOR> FrontNormal(const Poly& poly, const Outline& c) {
    // Sums the normals of triangles 0-1-2 and 2-3-0. A triangle stored with its last corner twice
    // still works, as the second product is then zero.
    D3DVECTOR n = shared::Add(shared::Cross(shared::Sub(c[1], c[0]), shared::Sub(c[2], c[0])),
                              shared::Cross(shared::Sub(c[3], c[2]), shared::Sub(c[0], c[2])));
    if (poly.Visibility == 2)
        n = shared::Scale(n, -1);
    else if (poly.Visibility != 3)
        return std::nullopt;
    const float length = shared::Length(n);
    // Polygons without area, such as line strips, have no direction to normalise.
    if (!(length > 0)) return std::nullopt;
    return shared::Divide(n, length);
}

double Area(const Outline& c) {
    D3DVECTOR sum{0, 0, 0};
    // Adds a fan of triangles from corner 0 as vectors; repeated corners contribute nothing.
    for (std::size_t k = 1; k + 1 < c.size(); ++k)
        sum = shared::Add(sum, shared::Cross(shared::Sub(c[k], c[0]), shared::Sub(c[k + 1], c[0])));
    return shared::Length(sum) / 2;
}

// The parts of a convex outline where value <= cut and where it is >= cut.
template <typename Value>
std::pair<Outline, Outline> Split(const Outline& c, Value value, double cut) {
    Outline below, above;
    for (std::size_t k = 0; k < c.size(); ++k) {
        const D3DVECTOR& p = c[k];
        const D3DVECTOR& q = c[(k + 1) % c.size()];
        const double vp = value(p) - cut, vq = value(q) - cut;
        if (vp <= 0) below.push_back(p);
        if (vp >= 0) above.push_back(p);
        if ((vp < 0 && vq > 0) || (vp > 0 && vq < 0)) {
            const double f = vp / (vp - vq);
            const D3DVECTOR x{static_cast<float>(p.x + (double(q.x) - p.x) * f),
                              static_cast<float>(p.y + (double(q.y) - p.y) * f),
                              static_cast<float>(p.z + (double(q.z) - p.z) * f)};
            below.push_back(x);
            above.push_back(x);
        }
    }
    return {below, above};
}

template <typename Value>
std::vector<Outline> SplitAll(const std::vector<Outline>& pieces, Value value, double cut) {
    std::vector<Outline> out;
    for (const Outline& c : pieces) {
        auto [below, above] = Split(c, value, cut);
        for (Outline* part : {&below, &above})
            if (part->size() >= 3 && Area(*part) > MinPieceArea) out.push_back(std::move(*part));
    }
    return out;
}

// Ranges [from, to] joined; true when they cover lo .. hi.
bool Covers(std::vector<std::pair<double, double>> ranges, double lo, double hi) {
    std::sort(ranges.begin(), ranges.end());
    double reached = lo;
    for (const auto& [from, to] : ranges) {
        // Sorted by start, so a range beginning beyond the reached end leaves a gap no later one
        // can fill. For 0 to 2, the ranges [0, 0.8] and [1, 2] stop at 0.8 and fail, while [0, 1]
        // and [1, 2.5] succeed.
        if (from > reached + OnLine) break;
        reached = std::max(reached, to);
    }
    return reached >= hi - OnLine;
}

struct Wall {
    double side = 0;  // +1: the wall lies to the left of a -> b, -1 to the right
    double thickness = 0;
    float height = 0;
    Integer sample = -1;  // a polygon of its outer face
};

// Sorts standing faces that overlap the opening into those on the line and those parallel to it,
// then looks for the nearest plane behind the line with the right facing. Both faces have to cover
// the full length of the opening, though several polygons together may do so. Returns nullopt when
// either is missing.
std::optional<Wall> FindWall(const SceneContent& scene, const Frame& f, double length) {
    std::vector<std::pair<double, double>> outerRanges;
    // By signed distance behind the line (rounded to millimetres): the ranges covered.
    std::map<long, std::vector<std::pair<double, double>>> innerRanges;
    Wall wall;
    double side = 0;
    for (Integer i = 0; i < scene.PolyCnt; ++i) {
        const Outline c = CornersOf(scene, i);
        const auto n = FrontNormal(scene.Polys[i], c);
        if (!n || std::fabs(n->y) > 0.2f) continue;  // only standing faces
        double lo = 1e30, hi = -1e30, across = 0, spread = 0;
        float top = 0;
        for (const D3DVECTOR& p : c) {
            lo = std::min(lo, f.Along(p));
            hi = std::max(hi, f.Along(p));
            // Largest difference in distance from the line between the corners; beyond the
            // tolerance the face runs at an angle to it.
            spread = std::max(spread, std::fabs(f.Across(p) - f.Across(c[0])));
            top = std::max(top, p.y);
        }
        across = f.Across(c[0]);
        if (spread > OnLine || hi - lo < OnLine) continue;    // not parallel to the line
        if (hi <= OnLine || lo >= length - OnLine) continue;  // beside the opening
        const double facing = -n->x * f.uz + n->z * f.ux;     // front towards +across
        if (std::fabs(across) < OnLine) {
            const double s = facing < 0 ? 1 : -1;  // the outer face looks away from the wall
            // Faces on the line that look in opposite directions leave it open which side the wall
            // is on.
            if (side != 0 && s != side) return std::nullopt;
            side = s;
            outerRanges.push_back({lo, hi});
            wall.height = std::max(wall.height, top);
            if (wall.sample < 0) wall.sample = i;
        } else {
            // Kept by the side it faces: the inner face looks away from the wall's body.
            const long key = std::lround(across * 1000) * 2 + (facing > 0 ? 1 : 0);
            innerRanges[key].push_back({lo, hi});
        }
    }
    if (side == 0 || !Covers(outerRanges, 0, length)) return std::nullopt;
    wall.side = side;
    double best = 0;
    for (const auto& [key, ranges] : innerRanges) {
        const bool facesUp = (key & 1) != 0;  // towards +across
        if (facesUp != (side > 0)) continue;
        // Removing the facing bit before halving restores the millimetres for negative keys too.
        // Multiplying by side makes distances behind the line positive, so faces in front of it
        // fail the next test.
        const double d = double((key - (key & 1)) / 2) / 1000 * side;
        if (d <= OnLine || d > MaxThickness || (best > 0 && d >= best)) continue;
        // A nearer plane that covers just part of the opening is passed over in favour of a
        // farther one that covers it all.
        if (Covers(ranges, 0, length)) best = d;
    }
    if (best <= 0) return std::nullopt;
    wall.thickness = best;
    return wall;
}

// Quads of an outline: as it is, a triangle with its last corner twice, more in a fan.
std::vector<DrawQuad> QuadsOf(const Outline& c) {
    std::vector<DrawQuad> quads;
    if (c.size() == 3) quads.push_back(DrawQuad{{c[0], c[1], c[2], c[2]}});
    if (c.size() == 4) quads.push_back(DrawQuad{{c[0], c[1], c[2], c[3]}});
    // Each step takes two more triangles of the fan. Six corners give 0-1-2-3 and 0-3-4-5; with
    // five, the second quad is 0-3-4-4.
    for (std::size_t k = 1; c.size() > 4 && k + 1 < c.size(); k += 2) {
        const D3DVECTOR& last = k + 2 < c.size() ? c[k + 2] : c[k + 1];
        quads.push_back(DrawQuad{{c[0], c[k], c[k + 1], last}});
    }
    return quads;
}

D3DVECTOR Centre(const Outline& c) {
    D3DVECTOR sum{0, 0, 0};
    for (const D3DVECTOR& p : c)
        sum = shared::Add(sum, p);
    return shared::Divide(sum, float(c.size()));
}

// The outline with every one of corners that lies inside one of its edges added there.
Outline WithCornersOnEdges(const Outline& c, const std::vector<D3DVECTOR>& corners) {
    Outline out;
    for (std::size_t k = 0; k < c.size(); ++k) {
        const D3DVECTOR& p = c[k];
        const D3DVECTOR& q = c[(k + 1) % c.size()];
        out.push_back(p);
        const D3DVECTOR d = shared::Sub(q, p);
        const double lengthSq = double(shared::Dot(d, d));
        // A corner stored twice forms an edge without length, which would divide by zero below.
        if (!(lengthSq > 0)) continue;
        std::vector<std::pair<double, D3DVECTOR>> inside;
        for (const D3DVECTOR& v : corners) {
            const D3DVECTOR w = shared::Sub(v, p);
            const double at = double(shared::Dot(w, d)) / lengthSq;
            if (at <= 1e-6 || at >= 1 - 1e-6) continue;
            const D3DVECTOR off = shared::Sub(w, shared::Scale(d, float(at)));
            // Squared distance: more than 0.01 mm off the edge does not count as lying on it.
            if (shared::Dot(off, off) > 1e-10f) continue;
            if (std::none_of(inside.begin(), inside.end(),
                             [&v](const auto& e) { return e.second == v; }))
                inside.push_back({at, v});
        }
        // Insertion has to follow the direction of the edge, or the outline would double back on
        // itself.
        std::sort(inside.begin(), inside.end(),
                  [](const auto& x, const auto& y) { return x.first < y.first; });
        for (const auto& e : inside)
            out.push_back(e.second);
    }
    return out;
}

}  // namespace

bool CutDoorway(CadModul& cad, const Services& svc, const D3DVECTOR& pa, const D3DVECTOR& pb,
                float doorHeight) {
    const D3DVECTOR a{pa.x, 0, pa.z}, b{pb.x, 0, pb.z};
    const double length = std::hypot(double(b.x) - a.x, double(b.z) - a.z);
    if (!(length > OnLine)) {
        svc.ui.Message(DoorwayPointsMessage, Buttons::Ok, Icon::Information);
        return false;
    }
    const Frame f{a, (double(b.x) - a.x) / length, (double(b.z) - a.z) / length};
    const std::optional<Wall> wall = FindWall(cad.Scene, f, length);
    if (!wall) {
        svc.ui.Message(DoorwayNotOnWallMessage, Buttons::Ok, Icon::Information);
        return false;
    }
    const double t = wall->thickness, s = wall->side;
    // When the door reaches the wall's top there is no lintel: the middle part goes entirely and
    // the jambs end at the wall height.
    const bool through = doorHeight >= wall->height - 1e-4f;
    const float door = through ? wall->height : doorHeight;

    // Flags go by the polygon indices of the unchanged scene, so nothing may be added or deleted
    // before they are used. pieces and sources grow together: entry k of one belongs to entry k of
    // the other.
    std::vector<bool> replaced(std::size_t(cad.Scene.PolyCnt), false);
    std::vector<Outline> pieces;
    std::vector<Poly> sources;
    std::vector<double> lintelMarks;
    std::vector<Integer> neighbours;
    const auto along = [&f](const D3DVECTOR& p) { return f.Along(p); };
    const auto height = [](const D3DVECTOR& p) { return double(p.y); };
    for (Integer i = 0; i < cad.Scene.PolyCnt; ++i) {
        const Outline c = CornersOf(cad.Scene, i);
        double lo = 1e30, hi = -1e30, yHi = -1e30;
        bool inSlab = true;
        for (const D3DVECTOR& p : c) {
            // Multiplying by the side makes this the depth behind the outer line, whichever side
            // the wall is on. One corner outside the slab is enough to leave a polygon alone.
            const double across = f.Across(p) * s;
            inSlab = inSlab && across > -OnLine && across < t + OnLine;
            lo = std::min(lo, f.Along(p));
            hi = std::max(hi, f.Along(p));
            yHi = std::max(yHi, double(p.y));
        }
        if (!inSlab || hi < -OnLine || lo > length + OnLine) continue;
        // What lies on the floor and looks up is the floor, not the wall's bottom.
        const auto n = FrontNormal(cad.Scene.Polys[i], c);
        if (yHi < OnLine && !(n && n->y < -0.5f)) continue;
        if (hi <= OnLine || lo >= length - OnLine) {
            neighbours.push_back(i);  // meets the opening's side: may take its corners
            continue;
        }
        // Split at the sides of the opening; of the part between them only what lies
        // above the door stays.
        const std::vector<Outline> parts = SplitAll(SplitAll({c}, along, 0), along, length);
        std::vector<Outline> kept;
        for (const Outline& part : parts) {
            const double x = f.Along(Centre(part));
            if (!(x > 0 && x < length)) {
                kept.push_back(part);
            } else if (!through) {
                for (Outline& above : SplitAll({part}, height, door))
                    if (Centre(above).y > door) kept.push_back(std::move(above));
            }
        }
        if (parts.size() == 1 && kept.size() == 1 && kept[0] == c) continue;  // untouched
        // Set even if nothing was kept, in which case the polygon simply disappears.
        replaced[std::size_t(i)] = true;
        for (Outline& part : kept) {
            pieces.push_back(std::move(part));
            sources.push_back(cad.Scene.Polys[i]);
        }
        // Remembers where corners of cut outer faces lie within the opening, so the lintel's
        // underside is divided at the same places.
        if (std::fabs(f.Across(c[0])) < OnLine)
            for (const D3DVECTOR& p : c)
                if (f.Along(p) > OnLine && f.Along(p) < length - OnLine)
                    lintelMarks.push_back(f.Along(p));
    }

    // The jambs face into the opening, the lintel's underside down.
    std::vector<DrawQuad> closing;
    const std::vector<float> rows = Marks(0, door, 1);
    // One quad per jamb between neighbouring heights, reaching from the outer line to the inner
    // face at depth t.
    for (std::size_t r = 0; r + 1 < rows.size(); ++r) {
        closing.push_back(Oriented(f.At(0, 0, rows[r]), f.At(0, t * s, rows[r]),
                                   f.At(0, t * s, rows[r + 1]), f.At(0, 0, rows[r + 1]),
                                   {float(f.ux), 0, float(f.uz)}));
        closing.push_back(Oriented(f.At(length, 0, rows[r]), f.At(length, t * s, rows[r]),
                                   f.At(length, t * s, rows[r + 1]), f.At(length, 0, rows[r + 1]),
                                   {float(-f.ux), 0, float(-f.uz)}));
    }
    if (!through) {
        std::sort(lintelMarks.begin(), lintelMarks.end());
        // Corners closer than 1 cm to the previous mark are skipped, which avoids slivers. With a
        // length of 1, the marks 0.5 and 0.504 leave 0, 0.5 and 1, hence two quads.
        std::vector<double> marks{0};
        for (const double m : lintelMarks)
            if (m > marks.back() + OnLine) marks.push_back(m);
        if (length > marks.back() + OnLine)
            marks.push_back(length);
        else
            marks.back() = length;
        for (std::size_t k = 0; k + 1 < marks.size(); ++k)
            closing.push_back(Oriented(f.At(marks[k], 0, door), f.At(marks[k + 1], 0, door),
                                       f.At(marks[k + 1], t * s, door), f.At(marks[k], t * s, door),
                                       {0, -1, 0}));
    }

    // The new faces take material and texture from the outer face. Visibility 3 leaves the normal
    // as the corner order gives it, and TexAlign -1 makes append choose an alignment for each
    // face, since jambs and lintel lie differently from the wall.
    Poly closingFrom = cad.Scene.Polys[wall->sample];
    closingFrom.Visibility = 3;
    closingFrom.TexAlign = -1;
    for (const DrawQuad& q : closing) {
        pieces.push_back({q.c[0], q.c[1], q.c[2], q.c[3]});
        sources.push_back(closingFrom);
    }
    // Corners of one piece that lie on an edge of another become corners of that one too,
    // so that the faces meet corner to corner.
    std::vector<D3DVECTOR> corners;
    // The corner list has to be complete, closing faces and neighbours included, before any piece
    // is matched against it.
    for (const Outline& piece : pieces)
        corners.insert(corners.end(), piece.begin(), piece.end());
    for (const Integer i : neighbours) {
        const Outline c = CornersOf(cad.Scene, i);
        corners.insert(corners.end(), c.begin(), c.end());
    }
    for (const Integer i : neighbours) {
        Outline c = CornersOf(cad.Scene, i);
        // A neighbour that gains no corner stays in the scene as it is; the others are rebuilt
        // from their own outline and attributes.
        if (WithCornersOnEdges(c, corners).size() == c.size()) continue;
        replaced[std::size_t(i)] = true;
        pieces.push_back(std::move(c));
        sources.push_back(cad.Scene.Polys[i]);
    }
    std::vector<DrawQuad> quads;
    std::vector<Poly> quadSources;
    for (std::size_t k = 0; k < pieces.size(); ++k)
        for (const DrawQuad& q : QuadsOf(WithCornersOnEdges(pieces[k], corners))) {
            quads.push_back(q);
            quadSources.push_back(sources[k]);
        }

    const auto removed = static_cast<Integer>(std::count(replaced.begin(), replaced.end(), true));
    const std::size_t added = quads.size();
    cad.Sel.PolyLimitShown = false;
    // Removed polygons make room for new ones: 10 below the limit with 4 removed, 14 quads fit.
    // Checking here, ahead of the first change, keeps a refused cut from leaving a hole.
    if (added > std::size_t(MaxPolys - cad.Scene.PolyCnt + removed)) {
        svc.ui.Message(MaxPolysMessage, Buttons::Ok, Icon::Information);
        return false;
    }
    DeselectAll(cad.Scene, cad.Sel);
    Integer index = 0;
    // The predicate counts its own calls, so it depends on being asked once per polygon in
    // ascending order.
    DeletePolysWhere(cad.Scene, cad.Sel, cad.Doc, [&replaced, &index](const Poly&, Long) {
        return replaced[std::size_t(index++)];
    });
    const auto append = [&](const DrawQuad& q, const Poly& from) {
        // The count before the call is the index the appended polygon receives.
        const Integer i = cad.Scene.PolyCnt;
        AddPoly(cad, svc, q.c[0], q.c[1], q.c[2], q.c[3], false, from.Visibility);
        Poly& poly = cad.Scene.Polys[i];
        poly.MatIndex = from.MatIndex;
        poly.TexIndex = from.TexIndex;
        if (poly.TexIndex >= 0) {
            // The alignment has to be set before mapping. Pieces of old polygons keep theirs, so
            // the texture continues in the same direction.
            poly.TexAlign = from.TexAlign >= 0 ? from.TexAlign : SuitedTexAlignOf(cad.Scene, i);
            MapTexSeparate(cad.Scene, i);
        }
    };
    for (std::size_t k = 0; k < quads.size(); ++k)
        append(quads[k], quadSources[k]);
    cad.View.SceneCentreValid = false;
    return true;
}

}  // namespace quobix
