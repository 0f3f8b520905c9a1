/*
 * Looks for faults a player would see in the scene: a floor at the wrong height or with gaps, no
 * light, walls seen from behind. ScenePlayProblems runs the checks and words the results; the
 * geometry above it works on polygons split into two triangles. Floor cover is sampled on a grid
 * of cell centres, and invisible backs are found by casting looks from the eye to sample points.
 * Nothing is kept between calls and the scene is only read.
 */
#include "editor/export/PlayChecks.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "shared/math/Vectors.h"
#include "shared/rules/GameRules.h"
#include "shared/rules/WallPoints.h"
#include "shared/text/TextValues.h"

namespace quobix {

namespace {

using shared::Cross;
using shared::Dot;
using shared::Sub;

constexpr int MaxCoverSamples = 100;  // per side of the field
constexpr double CoverSampleStep = 1.0;
// Samples at the corners themselves would sit where neighbouring polygons meet. With a corner 5 m
// from the centre the sample lies 4 m out.
constexpr float SeenSampleShare = 0.8f;    // samples this far from the centre to each corner
constexpr float SegmentEndMargin = 1e-3f;  // metres before the sample point

// The normal is not scaled to length 1: callers use only the sign of its products, or its being
// zero for a triangle without area.
struct Triangle {
    D3DVECTOR a, b, c;
    D3DVECTOR normal;  // (b - a) x (c - a): the front side
};

// tri is 0 or 1: vertices 0 to 2 make the first triangle, 3 to 5 the second.
Triangle TriangleOf(const Poly& poly, int tri) {
    const auto at = [&poly](int v) {
        return D3DVECTOR{poly.Vertex[v].x, poly.Vertex[v].y, poly.Vertex[v].z};
    };
    const D3DVECTOR a = at(tri * 3), b = at(tri * 3 + 1), c = at(tri * 3 + 2);
    return {a, b, c, Cross(Sub(b, a), Sub(c, a))};
}

// Visibility 3 draws the front only, 2 the back only, anything else both sides.
bool DrawnTowards(const Poly& poly, const D3DVECTOR& normal, const D3DVECTOR& direction) {
    // direction points from the polygon towards the viewer. Seen exactly edge-on the product is 0,
    // and a one-sided polygon then counts as not drawn.
    const float side = Dot(normal, direction);
    if (poly.Visibility == 3) return side > 0;
    if (poly.Visibility == 2) return side < 0;
    return true;
}

bool OneSided(const Poly& poly) {
    return poly.Visibility == 3 || poly.Visibility == 2;
}

// The point (x, z) lies in the x-z projection of the triangle, edges included.
bool CoversXz(const Triangle& t, double x, double z) {
    // Tells by its sign on which side of the line p to q the point lies. Inside, the three signs
    // agree; both signs are accepted because the triangle may wind either way.
    const auto edge = [x, z](const D3DVECTOR& p, const D3DVECTOR& q) {
        return (static_cast<double>(q.x) - p.x) * (z - p.z) -
               (static_cast<double>(q.z) - p.z) * (x - p.x);
    };
    constexpr double eps = 1e-9;
    const double e0 = edge(t.a, t.b), e1 = edge(t.b, t.c), e2 = edge(t.c, t.a);
    return (e0 >= -eps && e1 >= -eps && e2 >= -eps) || (e0 <= eps && e1 <= eps && e2 <= eps);
}

// The segment from -> to passes through the triangle before it reaches `to`.
bool Crosses(const Triangle& t, const D3DVECTOR& from, const D3DVECTOR& to) {
    // The Möller-Trumbore test: u and v place the hit within the triangle, `at` is the share of
    // the way from `from` to `to`. It ignores which side is drawn, so callers choose the triangles
    // beforehand.
    const D3DVECTOR dir = Sub(to, from);
    const D3DVECTOR e1 = Sub(t.b, t.a), e2 = Sub(t.c, t.a);
    const D3DVECTOR p = Cross(dir, e2);
    const float det = Dot(e1, p);
    // A look parallel to the triangle's plane, or a triangle without area, gives a determinant
    // near 0 and must not reach the division.
    if (std::fabs(det) < 1e-12f) return false;
    const float inv = 1 / det;
    const D3DVECTOR s = Sub(from, t.a);
    // A look through the edge two triangles share meets one of them, whatever the rounding.
    constexpr float edge = 1e-5f;
    const float u = Dot(s, p) * inv;
    if (u < -edge || u > 1 + edge) return false;
    const D3DVECTOR q = Cross(s, e1);
    const float v = Dot(dir, q) * inv;
    if (v < -edge || u + v > 1 + edge) return false;
    // A grazing look enters a solid just before the sample point: only what lies at the
    // sample point itself does not hide it.
    const float at = Dot(e2, q) * inv;
    // dir is not scaled to length 1, so `at` times the length is the distance in metres. On a look
    // of 10 m a hit at 9.99 m hides the sample, one at 9.9995 m does not.
    const float length = shared::Length(dir);
    return at > 0 && at * length < length - SegmentEndMargin;
}

// A cheap test before Crosses: when the bounding boxes are apart on one axis, the segment cannot
// meet the triangle. Boxes that only touch are not apart, so flat triangles still reach the exact
// test.
bool BoxesApart(const Triangle& t, const D3DVECTOR& from, const D3DVECTOR& to) {
    const auto apart = [](float a, float b, float c, float p, float q) {
        return std::max({a, b, c}) < std::min(p, q) || std::min({a, b, c}) > std::max(p, q);
    };
    return apart(t.a.x, t.b.x, t.c.x, from.x, to.x) || apart(t.a.y, t.b.y, t.c.y, from.y, to.y) ||
           apart(t.a.z, t.b.z, t.c.z, from.z, to.z);
}

// To a tenth of a metre: 3.14 gives 3.1.
std::string Rounded(float value) {
    return shared::FormatSingle(std::round(value * 10) / 10);
}

}  // namespace

// The lowest vertex of the whole scene stands for the floor, so a single vertex at -2 makes the
// floor -2 even with a wide ground at 0.
std::optional<float> FloorHeight(const SceneContent& scene) {
    std::optional<float> lowest;
    for (int i = 0; i < scene.PolyCnt; ++i)
        for (const D3DVERTEX& v : scene.Polys[i].Vertex)
            if (!lowest || v.y < *lowest) lowest = v.y;
    return lowest;
}

double FloorCover(const SceneContent& scene, const std::array<D3DVECTOR, 2>& field) {
    const double x0 = std::min(field[0].x, field[1].x), x1 = std::max(field[0].x, field[1].x);
    const double z0 = std::min(field[0].z, field[1].z), z1 = std::max(field[0].z, field[1].z);
    // A field without an area is named by the corners' own check.
    if (!(x1 > x0) || !(z1 > z0)) return 1;
    // Cells per side: 12.3 m gives 13 cells of about 0.95 m, 250 m is held at 100 cells of 2.5 m.
    // At least one cell remains, so the divisions by nx and nz are sound.
    const auto count = [](double extent) {
        return std::clamp(static_cast<int>(std::ceil(extent / CoverSampleStep)), 1,
                          MaxCoverSamples);
    };
    const int nx = count(x1 - x0), nz = count(z1 - z0);
    const double dx = (x1 - x0) / nx, dz = (z1 - z0) / nz;
    // One flag per cell, cell (ix, iz) at ix * nz + iz. A flag rather than a counter keeps
    // overlapping triangles from counting twice.
    std::vector<char> covered(static_cast<std::size_t>(nx) * nz, 0);
    const D3DVECTOR up{0, 1, 0};
    for (int i = 0; i < scene.PolyCnt; ++i) {
        const Poly& poly = scene.Polys[i];
        for (int tri = 0; tri < 2; ++tri) {
            const Triangle t = TriangleOf(poly, tri);
            // All three corners must lie at height 0 and the drawn side must look up. The test for
            // a zero normal is needed as well: a two-sided triangle without area passes
            // DrawnTowards.
            if (std::fabs(t.a.y) > FloorTolerance || std::fabs(t.b.y) > FloorTolerance ||
                std::fabs(t.c.y) > FloorTolerance || !DrawnTowards(poly, t.normal, up) ||
                t.normal.y == 0)
                continue;
            // Only the samples within the triangle's bounds.
            const auto first = [](double lo, double origin, double step) {
                // Sample i lies at origin + (i + 0.5) * step, so this is the last sample at or
                // before lo. With origin 0 and step 1, a triangle from 2.7 to 5.2 gives 2 and 4;
                // the + 1 below widens that to samples 2 to 5, and CoversXz decides on each.
                const double at = std::floor((lo - origin) / step - 0.5);
                // Clamped while still a double, since converting a value outside int's range is
                // undefined. The limits lie beyond the grid on both sides, so a triangle far
                // outside the field yields an empty loop.
                return static_cast<int>(std::clamp(at, -2.0, MaxCoverSamples + 2.0));
            };
            const int ix0 = std::max(0, first(std::min({t.a.x, t.b.x, t.c.x}), x0, dx));
            const int iz0 = std::max(0, first(std::min({t.a.z, t.b.z, t.c.z}), z0, dz));
            const int ix1 = std::min(nx - 1, first(std::max({t.a.x, t.b.x, t.c.x}), x0, dx) + 1);
            const int iz1 = std::min(nz - 1, first(std::max({t.a.z, t.b.z, t.c.z}), z0, dz) + 1);
            for (int ix = ix0; ix <= ix1; ++ix)
                for (int iz = iz0; iz <= iz1; ++iz) {
                    char& cell = covered[static_cast<std::size_t>(ix) * nz + iz];
                    if (!cell && CoversXz(t, x0 + (ix + 0.5) * dx, z0 + (iz + 0.5) * dz)) cell = 1;
                }
        }
    }
    // The result is exactly 1 only when every cell is covered, which the caller's comparison with
    // 1 relies on.
    return static_cast<double>(std::count(covered.begin(), covered.end(), 1)) /
           static_cast<double>(covered.size());
}

std::vector<int> BacksSeenFrom(const SceneContent& scene, const D3DVECTOR& eye) {
    // Every triangle whose drawn side faces the eye hides what lies behind it.
    std::vector<Triangle> hiders;
    // Runs parallel to hiders: the polygon each triangle came from, so that a polygon is never
    // taken to hide itself.
    std::vector<int> hiderPoly;
    for (int i = 0; i < scene.PolyCnt; ++i)
        for (int tri = 0; tri < 2; ++tri) {
            const Triangle t = TriangleOf(scene.Polys[i], tri);
            // Any corner of the triangle would do here, as they all lie in its plane and give the
            // same sign.
            if (DrawnTowards(scene.Polys[i], t.normal, Sub(eye, t.a))) {
                hiders.push_back(t);
                hiderPoly.push_back(i);
            }
        }

    std::vector<int> seen;
    for (int i = 0; i < scene.PolyCnt; ++i) {
        const Poly& poly = scene.Polys[i];
        if (!OneSided(poly)) continue;
        // Vertices 0, 1, 2 and 4 stand for the four corners of the polygon; 3 and 5 are left out.
        const std::array<D3DVECTOR, 4> corners = {
            D3DVECTOR{poly.Vertex[0].x, poly.Vertex[0].y, poly.Vertex[0].z},
            D3DVECTOR{poly.Vertex[1].x, poly.Vertex[1].y, poly.Vertex[1].z},
            D3DVECTOR{poly.Vertex[2].x, poly.Vertex[2].y, poly.Vertex[2].z},
            D3DVECTOR{poly.Vertex[4].x, poly.Vertex[4].y, poly.Vertex[4].z}};
        if (!shared::IsStanding(corners)) continue;
        const Triangle front = TriangleOf(poly, 0);
        D3DVECTOR centre{};
        for (const D3DVECTOR& c : corners)
            centre = shared::Add(centre, shared::Scale(c, 0.25f));
        const D3DVECTOR toEye = Sub(eye, centre);
        // The first triangle's normal speaks for the whole polygon. An eye in the polygon's own
        // plane sees neither side; one facing the drawn side sees the polygon as meant.
        if (Dot(front.normal, toEye) == 0 || DrawnTowards(poly, front.normal, toEye)) continue;

        std::array<D3DVECTOR, 5> samples{centre};
        for (int k = 0; k < 4; ++k)
            samples[k + 1] =
                shared::Add(centre, shared::Scale(Sub(corners[k], centre), SeenSampleShare));
        // One sample with a free look is enough to report the polygon, so a wall half hidden by
        // another still counts.
        const bool anySeen = std::any_of(samples.begin(), samples.end(), [&](const D3DVECTOR& p) {
            for (std::size_t h = 0; h < hiders.size(); ++h)
                if (hiderPoly[h] != i && !BoxesApart(hiders[h], eye, p) &&
                    Crosses(hiders[h], eye, p))
                    return false;
            return true;
        });
        if (anySeen) seen.push_back(i);
    }
    return seen;
}

std::vector<shared::MapProblem> ScenePlayProblems(const SceneContent& scene,
                                                  const std::array<D3DVECTOR, 2>& field,
                                                  const D3DVECTOR& playerStart) {
    using shared::MapProblemKind;
    std::vector<shared::MapProblem> problems;
    const auto floor = FloorHeight(scene);
    // Height and cover exclude each other: FloorCover counts only ground at height 0, so for a
    // floor at 0.5 it would add a second, misleading sentence. An empty scene has no floor height
    // and gets neither.
    if (floor && std::fabs(*floor) > FloorTolerance) {
        problems.push_back({MapProblemKind::Field,
                            "The floor lies at a height of " + shared::FormatSingle(*floor) +
                                " instead of 0: the game walks and shoots between the heights " +
                                shared::FormatSingle(shared::ShotBandBottom) + " and " +
                                shared::FormatSingle(shared::ShotBandTop) + "."});
    } else if (floor) {
        // The percentage below is cut, not rounded: a cover of 0.999 reads 99 %, so an incomplete
        // floor is never reported as 100 %.
        const double cover = FloorCover(scene, field);
        if (cover == 0)
            problems.push_back({MapProblemKind::Field,
                                "No floor lies under the field at the height 0: the game's "
                                "ground is black there."});
        else if (cover < 1)
            problems.push_back({MapProblemKind::Field,
                                "The floor at the height 0 covers only " +
                                    std::to_string(static_cast<int>(cover * 100)) +
                                    " % of the field: the game's ground is black elsewhere."});
    }
    if (scene.LightCnt <= 0)
        problems.push_back(
            {MapProblemKind::Field, "The scene has no light: the game draws the level dark."});

    // Only x and z of the start are used; the eye's height counts from the floor at 0, whatever y
    // the start holds.
    const D3DVECTOR eye{playerStart.x, shared::EyeHeight, playerStart.z};
    if (const std::vector<int> backs = BacksSeenFrom(scene, eye); !backs.empty()) {
        const Poly& first = scene.Polys[backs.front()];
        // The mean of the same four corners BacksSeenFrom uses, so the place named is the
        // polygon's centre. Indexes are gathered in ascending order, so the first is the lowest in
        // the table.
        float x = 0, z = 0;
        for (const int v : {0, 1, 2, 4})
            x += first.Vertex[v].x / 4, z += first.Vertex[v].z / 4;
        const std::string count = backs.size() == 1 ? "One one-sided standing polygon turns its"
                                                    : std::to_string(backs.size()) +
                                                          " one-sided standing polygons turn their";
        problems.push_back({MapProblemKind::Field,
                            count + " invisible back to your start, so you see through " +
                                (backs.size() == 1 ? "it" : "them") + " (the first at x " +
                                Rounded(x) + ", z " + Rounded(z) +
                                "): make such polygons visible on both sides or turn them round."});
    }
    return problems;
}

}  // namespace quobix
