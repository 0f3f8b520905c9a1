/*
 * Chooses the starts of player, weapon and bot, each as near as possible to a wanted spot.
 * PlaceStarts settles the player first, because the other two targets lie ahead of that place and
 * their searches must keep clear of it. Each search goes through Nearest, which tries the wanted
 * spot itself and then a grid of places, with one FreeTest answering for all of them. A search
 * that finds nothing still leaves a usable position in the result, but free stays false.
 */
#include "shared/rules/StartPlacement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "shared/math/Rotation.h"
#include "shared/rules/PointGrid.h"

namespace shared {

namespace {

// The collision points by cells of the player's square, for quick free-spot tests
// that give the same answers as IsFreeSpot.
class FreeTest {
  public:
    FreeTest(const XzRect& field, std::span<const D3DVECTOR> points) : field_(field) {
        for (const D3DVECTOR& p : points)
            grid_.Add(p);
    }
    // Hands IsFreeSpot only the points gathered around the spot instead of the whole list. The
    // callback returns false so that no point counts as a match and the gathering goes on. Because
    // near_ is rewritten here, one FreeTest must not be used from two threads at once, although
    // the method is const.
    bool Free(const D3DVECTOR& spot, std::span<const D3DVECTOR> movers = {}) const {
        near_.clear();
        grid_.AnyAround(spot, [this](const D3DVECTOR& q) {
            near_.push_back(q);
            return false;
        });
        return IsFreeSpot(field_, near_, spot, movers);
    }

  private:
    XzRect field_;
    PointGrid grid_{2 * PlayerHalfSide};
    mutable std::vector<D3DVECTOR> near_;  // reused from test to test
};

float Clamp(float v, float lo, float hi) {
    return std::min(std::max(v, lo), hi);
}

D3DVECTOR ClampInto(const XzRect& a, const D3DVECTOR& p) {
    return {Clamp(p.x, a.minX, a.maxX), 0, Clamp(p.z, a.minZ, a.maxZ)};
}

float Distance(const D3DVECTOR& a, const D3DVECTOR& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// The candidate places of an area: a grid of at most about MaxCandidatePlaces places,
// CandidateSpacing apart on fields up to 50 x 50 m.
template <typename Visit>
void ForEachPlace(const XzRect& a, Visit&& visit) {
    const double w = static_cast<double>(a.maxX) - a.minX, d = static_cast<double>(a.maxZ) - a.minZ;
    // The spacing grows with the area to hold the number of places down: 50 x 50 m gives 0.25,
    // while 100 x 100 m gives sqrt(10000 / 40000) = 0.5, or 201 places a side.
    const double step = std::max(CandidateSpacing, std::sqrt(w * d / MaxCandidatePlaces));
    const auto nx = static_cast<std::int64_t>(w / step), nz = static_cast<std::int64_t>(d / step);
    for (std::int64_t i = 0; i <= nx; ++i)
        for (std::int64_t k = 0; k <= nz; ++k)
            visit({static_cast<float>(a.minX + step * static_cast<double>(i)), 0,
                   static_cast<float>(a.minZ + step * static_cast<double>(k))});
}

// The free place nearest to target among those `wanted` accepts.
template <typename Wanted>
std::optional<D3DVECTOR> Nearest(const XzRect& area, const FreeTest& test, const D3DVECTOR& target,
                                 std::span<const D3DVECTOR> movers, const Wanted& wanted) {
    // No place in the area is nearer to the target than its clamped position, so when that is
    // accepted the grid need not be walked.
    const D3DVECTOR start = ClampInto(area, target);
    if (wanted(start) && test.Free(start, movers)) return start;
    std::optional<D3DVECTOR> best;
    float bestDistance = 0;
    ForEachPlace(area, [&](const D3DVECTOR& p) {
        const float d = Distance(p, target);
        // The distance is compared first, so the costlier tests run only for places that would
        // improve the result. Of equally near places the first visited stays.
        if (best && d >= bestDistance) return;
        if (!wanted(p) || !test.Free(p, movers)) return;
        best = p;
        bestDistance = d;
    });
    return best;
}

}  // namespace

StartPlaces PlaceStarts(const std::array<D3DVECTOR, 2>& corners, std::span<const D3DVECTOR> points,
                        const D3DVECTOR& eye, float heading) {
    StartPlaces result;
    result.headings[0] = heading;
    const XzRect field = FieldOfCorners(corners[0], corners[1]);
    const XzRect area = Shrunk(field, PlayerHalfSide);
    // The shrunken field leaves no room for a player: all three starts share the middle, free
    // stays false and the bot's heading stays 0.
    if (area.Empty()) {
        const D3DVECTOR middle{(field.minX + field.maxX) / 2, 0, (field.minZ + field.maxZ) / 2};
        result.starts = {middle, D3DVECTOR{middle.x, WeaponStartHeight, middle.z}, middle};
        return result;
    }
    const FreeTest test(field, points);
    const auto any = [](const D3DVECTOR&) { return true; };
    const std::optional<D3DVECTOR> player =
        Nearest(area, test, ClampInto(area, {eye.x, 0, eye.z}), {}, any);
    const D3DVECTOR p = player.value_or(ClampInto(area, eye));
    const D3DVECTOR ahead = RotateVector({0, 0, 1}, {0, heading, 0});
    const D3DVECTOR mover[1] = {p};

    const D3DVECTOR weaponAt{p.x + ahead.x * WeaponAhead, 0, p.z + ahead.z * WeaponAhead};
    const std::optional<D3DVECTOR> weapon = Nearest(area, test, weaponAt, mover, any);

    const D3DVECTOR botAt{p.x + ahead.x * BotAhead, 0, p.z + ahead.z * BotAhead};
    std::optional<D3DVECTOR> bot = Nearest(area, test, botAt, mover, [&](const D3DVECTOR& q) {
        return Distance(q, p) >= BotMinDistance;
    });
    if (!bot) {
        // A small field: the free place farthest from the player.
        float farthest = -1;
        ForEachPlace(area, [&](const D3DVECTOR& q) {
            const float d = Distance(q, p);
            if (d > farthest && test.Free(q, mover)) farthest = d, bot = q;
        });
    }
    const D3DVECTOR w = weapon.value_or(p), b = bot.value_or(p);
    result.starts = {p, D3DVECTOR{w.x, WeaponStartHeight, w.z}, b};
    // The bot walks along (sin h, 0, -cos h): face the player.
    result.headings[1] = std::atan2(p.x - b.x, -(p.z - b.z));
    // Judged by the searches, not by the starts, since those are filled in by the fallbacks above
    // in any case.
    result.free = player && weapon && bot;
    return result;
}

}  // namespace shared
