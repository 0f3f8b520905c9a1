#include "shared/rules/GameRules.h"

#include <algorithm>
#include <cmath>

namespace shared {

namespace {

// From a square that holds old: an axis is blocked only when the step brings the
// mover nearer the centre on it (on the centre line any step is free).
void CheckLeaving(MoveMask& m, const D3DVECTOR& c, const D3DVECTOR& old, const D3DVECTOR& now) {
    if (std::fabs(now.x - c.x) < std::fabs(old.x - c.x)) m.mx = false;
    if (std::fabs(now.z - c.z) < std::fabs(old.z - c.z)) m.mz = false;
}

// The step old -> now as the mask lets it through.
D3DVECTOR Masked(const MoveMask& m, const D3DVECTOR& old, const D3DVECTOR& now) {
    return {m.mx ? now.x : old.x, old.y, m.mz ? now.z : old.z};
}

// Time along the step at which the axis reaches the square's band (old lies outside it).
float Reach(float old, float now, float c, float r) {
    return (std::fabs(old - c) - r) / std::fabs(now - old);
}

// A step whose masked end lies inside a square old is not in: the axis that reaches
// the square last is the side the mover meets, and is blocked (both on the corner).
void CheckEnd(MoveMask& m, const D3DVECTOR& c, const D3DVECTOR& old, const D3DVECTOR& now,
              float r) {
    if (!InSquare(Masked(m, old, now), c, r)) return;
    const float tx = m.mx ? Reach(old.x, now.x, c.x, r) : 0;
    const float tz = m.mz ? Reach(old.z, now.z, c.z, r) : 0;
    if (tx >= tz) m.mx = false;
    if (tz >= tx) m.mz = false;
}

// The single-axis moves of the step: old moved along x only, and along z only; then
// no step may end inside.
void CheckEntering(MoveMask& m, const D3DVECTOR& c, const D3DVECTOR& old, const D3DVECTOR& now,
                   float r) {
    if (m.mx && InSquare({now.x, old.y, old.z}, c, r)) m.mx = false;
    if (m.mz && InSquare({old.x, old.y, now.z}, c, r)) m.mz = false;
    CheckEnd(m, c, old, now, r);
}

// Outside [lo, hi] blocks, unless the step comes back towards it from further out.
bool EdgeBlocks(float old, float now, float lo, float hi) {
    return (now < lo && !(now > old)) || (now > hi && !(now < old));
}

}  // namespace

XzRect FieldOfCorners(const D3DVECTOR& a, const D3DVECTOR& b) {
    return {std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.z, b.z), std::max(a.z, b.z)};
}

XzRect Shrunk(const XzRect& f, float r) {
    return {f.minX + r, f.maxX - r, f.minZ + r, f.maxZ - r};
}

bool InSquare(const D3DVECTOR& p, const D3DVECTOR& c, float r) {
    return c.x - r < p.x && p.x < c.x + r && c.z - r < p.z && p.z < c.z + r;
}

void CheckPoint(MoveMask& m, const D3DVECTOR& c, const D3DVECTOR& old, const D3DVECTOR& now,
                float r) {
    if (InSquare(old, c, r))
        CheckLeaving(m, c, old, now);
    else if (InSquare(now, c, r))
        CheckEntering(m, c, old, now, r);
    else
        CheckEnd(m, c, old, now, r);
}

void CheckMover(MoveMask& m, const D3DVECTOR& c, const D3DVECTOR& old, const D3DVECTOR& now,
                float r) {
    if (InSquare(old, c, r))
        CheckLeaving(m, c, old, now);
    else
        CheckEntering(m, c, old, now, r);
}

MoveMask CheckMove(const XzRect& field, std::span<const D3DVECTOR> points, const D3DVECTOR& old,
                   const D3DVECTOR& now, float r, std::span<const D3DVECTOR> movers) {
    MoveMask m;
    const XzRect allowed = Shrunk(field, r);
    if (EdgeBlocks(old.x, now.x, allowed.minX, allowed.maxX)) m.mx = false;
    if (EdgeBlocks(old.z, now.z, allowed.minZ, allowed.maxZ)) m.mz = false;
    for (const D3DVECTOR& c : points) {
        if (!m.mx && !m.mz) return m;
        CheckPoint(m, c, old, now, r);
    }
    for (const D3DVECTOR& c : movers) {
        if (!m.mx && !m.mz) return m;
        CheckMover(m, c, old, now, r);
    }
    // An axis blocked by a later square turns the step into a single-axis move that an
    // earlier square has not seen; the mask narrows at most twice.
    const auto endsInside = [&](std::span<const D3DVECTOR> squares) {
        for (const D3DVECTOR& c : squares)
            if (!InSquare(old, c, r) && InSquare(Masked(m, old, now), c, r)) {
                CheckEnd(m, c, old, now, r);
                return true;
            }
        return false;
    };
    for (int pass = 0; pass < 2 && m.mx != m.mz; ++pass)
        if (!endsInside(points) && !endsInside(movers)) break;
    return m;
}

bool IsFreeSpot(const XzRect& field, std::span<const D3DVECTOR> points, const D3DVECTOR& spot,
                std::span<const D3DVECTOR> movers) {
    const XzRect allowed = Shrunk(field, PlayerHalfSide);
    if (spot.x < allowed.minX || spot.x > allowed.maxX || spot.z < allowed.minZ ||
        spot.z > allowed.maxZ)
        return false;
    const auto inside = [&spot](const D3DVECTOR& c) { return InSquare(spot, c, PlayerHalfSide); };
    return std::none_of(points.begin(), points.end(), inside) &&
           std::none_of(movers.begin(), movers.end(), inside);
}

std::optional<XzRect> FreeSpotArea(const XzRect& field) {
    const XzRect shrunk = Shrunk(field, PlayerHalfSide);
    if (shrunk.Empty()) return std::nullopt;
    const XzRect fixed = FreeSpotRange;
    const XzRect both{std::max(fixed.minX, shrunk.minX), std::min(fixed.maxX, shrunk.maxX),
                      std::max(fixed.minZ, shrunk.minZ), std::min(fixed.maxZ, shrunk.maxZ)};
    return both.Empty() ? shrunk : both;
}

}  // namespace shared
