// A uniform grid over vertex slots (polygon index * 6 + vertex) by position, for near
// tests that must find exactly what a loop over every vertex finds: a cell is wider
// than twice the largest per-axis distance that can still pass the caller's test, so
// the 8 cells nearest to a point hold every candidate. Metres; the caller owns the positions.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "shared/Records.h"

namespace quobix {

class VertexGrid {
  public:
    // reach: the largest per-axis distance at which two points may pass the caller's test;
    // extent: the largest coordinate magnitude that will be filed or asked. False when no
    // grid fits (reach not finite, or too fine for the coordinates): use the plain loop.
    bool Init(double reach, double extent);
    // Points with a coordinate that is not finite are never near anything and not filed.
    void Insert(int slot, const shared::D3DVECTOR& p);
    void Move(int slot, const shared::D3DVECTOR& from, const shared::D3DVECTOR& to);
    // Appends every slot filed in the cells nearest to p (in no particular order).
    void Candidates(const shared::D3DVECTOR& p, std::vector<int>& out) const;

    // The reach of float(DistSq(a, b)) <= limit, limit a Single.
    static double ReachOfSingleTest(float limit);
    // The reach of DistSq(a, b) <= r * r, r a Double.
    static double ReachOfDoubleTest(double r);
    static bool Finite(const shared::D3DVECTOR& p);

  private:
    struct Cell {
        std::int64_t x, y, z;
        friend bool operator==(const Cell&, const Cell&) = default;
    };
    struct CellHash {
        std::size_t operator()(const Cell& c) const {
            std::uint64_t h = std::uint64_t(c.x) * 0x9E3779B97F4A7C15ull;
            h ^= std::uint64_t(c.y) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
            h ^= std::uint64_t(c.z) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
            return std::size_t(h ^ (h >> 29));
        }
    };
    Cell CellOf(const shared::D3DVECTOR& p) const;

    double inverse_ = 1;
    std::unordered_map<Cell, std::vector<int>, CellHash> cells_;
};

}  // namespace quobix
