// Seeded random scenes for checks of a fast path against its plain loop: polygons on a
// coarse lattice with shared, coincident and nearly coincident corners (offsets at and
// around the usual radii), a random selection. Same seed, same scene.
#pragma once

#include <cstdint>
#include <cstring>
#include <random>

#include "editor/scene/CadModul.h"

namespace quobix::test {

struct RandomSceneOptions {
    int polys = 300;
    int lattice = 8;        // corners on a lattice x, z in 0 .. lattice - 1
    float step = 0.25f;     // lattice spacing in metres
    double selected = 0.6;  // share of selected polygons
    double jittered = 0.5;  // share of corners moved off the lattice
    float scale = 1;        // multiplies every position (large coordinates)
};

inline void FillRandomScene(CadModul& cad, const Services& svc, std::uint32_t seed,
                            const RandomSceneOptions& o = {}) {
    std::mt19937 rng(seed);
    // Offsets at and around 0.05, 0.1 and 0.2, the radii the tests use, and exact zeros.
    const float offsets[] = {0,       0,    0.05f, -0.05f, 0.1f,  -0.1f, 0.0999f,
                             0.1001f, 0.2f, -0.2f, 0.03f,  0.15f, 1e-7f, 0.25f};
    std::uniform_int_distribution<int> cell(0, o.lattice - 1);
    std::uniform_int_distribution<int> pick(0, int(std::size(offsets)) - 1);
    std::uniform_real_distribution<double> unit(0, 1);
    auto corner = [&]() {
        D3DVECTOR p{cell(rng) * o.step, 0, cell(rng) * o.step};
        if (unit(rng) < o.jittered) {
            p.x += offsets[pick(rng)];
            p.y += offsets[pick(rng)];
            p.z += offsets[pick(rng)];
        }
        return D3DVECTOR{p.x * o.scale, p.y * o.scale, p.z * o.scale};
    };
    for (int i = 0; i < o.polys; ++i) {
        const D3DVECTOR a = corner(), b = corner(), c = corner(), d = corner();
        AddPoly(cad, svc, a, b, c, d, unit(rng) >= o.selected, 3);
    }
}

// Positions of every vertex equal to the bit.
inline bool SamePositions(const CadModul& a, const CadModul& b) {
    if (a.Scene.PolyCnt != b.Scene.PolyCnt) return false;
    for (int i = 0; i < a.Scene.PolyCnt; ++i)
        if (std::memcmp(a.Scene.Polys[i].Vertex, b.Scene.Polys[i].Vertex,
                        sizeof a.Scene.Polys[i].Vertex) != 0)
            return false;
    return true;
}

}  // namespace quobix::test

namespace quobix::test {

// Every stored field of every polygon equal (positions to the bit), and the counts.
inline bool SameTables(const CadModul& a, const CadModul& b) {
    if (!SamePositions(a, b) || a.Sel.SelPolyCnt != b.Sel.SelPolyCnt) return false;
    for (int i = 0; i < a.Scene.PolyCnt; ++i) {
        const Poly &p = a.Scene.Polys[i], &q = b.Scene.Polys[i];
        if (a.Sel.Selected[i] != b.Sel.Selected[i] || p.TexIndex != q.TexIndex ||
            p.TexAlign != q.TexAlign || p.MatIndex != q.MatIndex || p.Visibility != q.Visibility)
            return false;
    }
    return true;
}

// Marks polygon i with texture index i, so that a test sees any change of order.
inline void NumberPolys(CadModul& cad) {
    for (int i = 0; i < cad.Scene.PolyCnt; ++i) {
        cad.Scene.Polys[i].TexIndex = Integer(i);
        cad.Scene.Polys[i].Visibility = 1 + i % 3;
    }
}

}  // namespace quobix::test
