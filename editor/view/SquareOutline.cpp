/*
 * Computes the border of the union of equal, axis-parallel squares. Centres are sorted and
 * near-duplicates dropped; then each of a square's four sides is cut by the neighbours that cover
 * it, and what remains becomes segments. The sorted order also serves the neighbour search and
 * decides which square keeps a side that two share.
 */
#include "editor/view/SquareOutline.h"

#include <algorithm>
#include <cmath>

namespace quobix {

namespace {

constexpr double OutlineTolerance = 1e-3;

struct XzPoint {
    double x = 0, z = 0;
};

struct Span1d {
    double a = 0, b = 0;
};

// The parts of [a, b] that none of the open intervals covers.
std::vector<Span1d> UncoveredParts(double a, double b, std::vector<Span1d>& covers) {
    // Sorts the caller's list in place; with ascending starts, a single pass with a moving free
    // position is enough.
    std::sort(covers.begin(), covers.end(),
              [](const Span1d& p, const Span1d& q) { return p.a < q.a; });
    std::vector<Span1d> free;
    double from = a;
    for (const Span1d& c : covers) {
        if (c.b <= from) continue;
        if (c.a >= b) break;
        // For 0 to 10 with covers 2 to 4 and 3 to 6, the free parts are 0 to 2 and 6 to 10. Gaps
        // no longer than the tolerance are dropped.
        if (c.a > from + OutlineTolerance) free.push_back({from, c.a});
        from = std::max(from, c.b);
        if (from >= b) break;
    }
    if (b > from + OutlineTolerance) free.push_back({from, b});
    return free;
}

}  // namespace

std::vector<XzSegment> SquaresOutline(std::span<const shared::D3DVECTOR> points, float r) {
    std::vector<XzSegment> outline;
    if (!(r > 0)) return outline;
    std::vector<XzPoint> centres;
    centres.reserve(points.size());
    for (const auto& p : points)
        centres.push_back({p.x, p.z});
    std::sort(centres.begin(), centres.end(), [](const XzPoint& p, const XzPoint& q) {
        return p.x < q.x || (p.x == q.x && p.z < q.z);
    });
    // Points that coincide give one square; sorted by x, only the tail can be that near.
    std::vector<XzPoint> unique;
    for (const XzPoint& c : centres) {
        bool same = false;
        for (auto it = unique.rbegin(); it != unique.rend() && c.x - it->x < OutlineTolerance; ++it)
            same = same || std::fabs(it->z - c.z) < OutlineTolerance;
        if (!same) unique.push_back(c);
    }
    // Centres further apart than two half sides in x or z belong to squares that cannot touch.
    const double reach = 2.0 * r + OutlineTolerance;
    const auto near = [&](const XzPoint& c) {
        // The pointers collected below stay valid because unique no longer changes from here on.
        const auto first = std::lower_bound(unique.begin(), unique.end(), c.x - reach,
                                            [](const XzPoint& u, double x) { return u.x < x; });
        std::vector<const XzPoint*> found;
        for (auto it = first; it != unique.end() && it->x <= c.x + reach; ++it)
            if (&*it != &c && std::fabs(it->z - c.z) <= reach) found.push_back(&*it);
        return found;
    };
    std::vector<Span1d> covers;
    for (const XzPoint& c : unique) {
        const std::vector<const XzPoint*> others = near(c);
        // Sides of constant z (outward -z, then +z), then of constant x.
        for (int side = 0; side < 4; ++side) {
            const bool alongX = side < 2;
            const double outward = side % 2 == 0 ? -1 : 1;
            const double fixed = (alongX ? c.z : c.x) + outward * r;
            const double mid = alongX ? c.x : c.z;
            covers.clear();
            for (const XzPoint* o : others) {
                const double oFixed = alongX ? o->z : o->x;
                const double oMid = alongX ? o->x : o->z;
                // The other square holds the points just outside this side.
                const double lo = oFixed - r, hi = oFixed + r;
                // With r = 1 and centres at x 0 and 1 on the same z, the first square's right side
                // lies at 1, inside the second's 0 to 2, so it is covered entirely. The second's
                // right side at 2 lies outside the first and stays.
                const bool holds =
                    outward < 0 ? (lo + OutlineTolerance < fixed && fixed <= hi + OutlineTolerance)
                                : (lo - OutlineTolerance <= fixed && fixed < hi - OutlineTolerance);
                // Sides on one line: the square earlier in the order keeps the common part.
                const bool sameLine = std::fabs((outward < 0 ? lo : hi) - fixed) < OutlineTolerance;
                // Both point into unique, so comparing addresses compares sort positions. In the
                // same example the upper sides share a line: the first square keeps -1 to 1 and
                // the second adds only 1 to 2.
                if (holds || (sameLine && o < &c)) covers.push_back({oMid - r, oMid + r});
            }
            for (const Span1d& piece : UncoveredParts(mid - r, mid + r, covers)) {
                const auto f = static_cast<float>(fixed);
                const auto a = static_cast<float>(piece.a), b = static_cast<float>(piece.b);
                outline.push_back(alongX ? XzSegment{a, f, b, f} : XzSegment{f, a, f, b});
            }
        }
    }
    return outline;
}

}  // namespace quobix
