#include "shared/rules/GameRules.h"

#include <algorithm>

namespace shared {

namespace {

// An axis of a step out of a square that holds old: free only moving further away.
bool Leaves(float offset, float step) {
    return offset != 0 && step != 0 && (offset > 0) == (step > 0);
}

void CheckLeaving(MoveMask& m, const D3DVECTOR& c, const D3DVECTOR& old, const D3DVECTOR& now) {
    if (!Leaves(old.x - c.x, now.x - old.x)) m.mx = false;
    if (!Leaves(old.z - c.z, now.z - old.z)) m.mz = false;
}

// The single-axis moves of the step: old moved along x only, and along z only.
void CheckEntering(MoveMask& m, const D3DVECTOR& c, const D3DVECTOR& old, const D3DVECTOR& now,
                   float r) {
    if (m.mx && InSquare({now.x, old.y, old.z}, c, r)) m.mx = false;
    if (m.mz && InSquare({old.x, old.y, now.z}, c, r)) m.mz = false;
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
}

void CheckMover(MoveMask& m, const D3DVECTOR& c, const D3DVECTOR& old, const D3DVECTOR& now,
                float r) {
    if (InSquare(old, c, r))
        CheckLeaving(m, c, old, now);
    else
        CheckEntering(m, c, old, now, r);
}

MoveMask CheckMove(const XzRect& field, std::span<const D3DVECTOR> points, const D3DVECTOR& old,
                   const D3DVECTOR& now, float r) {
    MoveMask m;
    const XzRect allowed = Shrunk(field, r);
    if (EdgeBlocks(old.x, now.x, allowed.minX, allowed.maxX)) m.mx = false;
    if (EdgeBlocks(old.z, now.z, allowed.minZ, allowed.maxZ)) m.mz = false;
    for (const D3DVECTOR& c : points) {
        if (!m.mx && !m.mz) break;
        CheckPoint(m, c, old, now, r);
    }
    return m;
}

bool IsFreeSpot(const XzRect& field, std::span<const D3DVECTOR> points, const D3DVECTOR& spot,
                std::span<const D3DVECTOR> movers) {
    MoveMask m = CheckMove(field, points, spot, spot, PlayerHalfSide);
    for (const D3DVECTOR& c : movers)
        CheckMover(m, c, spot, spot, PlayerHalfSide);
    return m.Free();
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
