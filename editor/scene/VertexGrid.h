// A uniform grid over vertex slots (polygon index * 6 + vertex) by position, for near
// tests that must find exactly what a loop over every vertex finds: a cell is wider
// than twice the largest per-axis distance that can still pass the caller's test, so
// the 8 cells nearest to a point hold every candidate. Metres; the caller owns the positions.
#pragma once

#include <cstdint>
#include <vector>

#include "shared/math/Records.h"

namespace quobix {

class VertexGrid {
  public:
    // reach: the largest per-axis distance at which two points may pass the caller's test;
    // slots: one more than the largest slot that will be filed. False when reach is not
    // finite or positive: use the plain loop. Keeps the storage of an earlier use.
    bool Init(double reach, int slots);
    // False when p is finite but too far out for cells this fine: use the plain loop.
    bool Fits(const shared::D3DVECTOR& p) const;
    // Points with a coordinate that is not finite are never near anything and not filed.
    // False, and nothing filed, when p does not fit.
    bool Insert(int slot, const shared::D3DVECTOR& p);
    // Files a slot again at its new place (dropped if that is not finite or does not fit).
    void Move(int slot, const shared::D3DVECTOR& to);
    // Appends every slot filed in the cells nearest to p (in no particular order); may
    // add slots of farther cells, which the caller's test drops.
    void Candidates(const shared::D3DVECTOR& p, std::vector<int>& out) const;

    // The reach of float(DistSq(a, b)) <= limit, limit a Single.
    static double ReachOfSingleTest(float limit);
    // The reach of DistSq(a, b) <= r * r, r a Double.
    static double ReachOfDoubleTest(double r);
    static bool Finite(const shared::D3DVECTOR& p);

  private:
    static constexpr std::uint64_t Empty = ~std::uint64_t{0};
    static constexpr int NotFound = -1;

    static std::uint64_t Key(std::int64_t x, std::int64_t y, std::int64_t z);
    std::uint64_t KeyOf(const shared::D3DVECTOR& p) const;
    int Find(std::uint64_t key) const;
    int FindOrAdd(std::uint64_t key);
    void Link(int slot, int cell);
    void Unlink(int slot);
    void Grow();

    double inverse_ = 1;
    int shift_ = 60;
    int used_ = 0;
    // Open addressing on cell keys; each cell heads a chain of slots through next_/prev_.
    std::vector<std::uint64_t> keys_;
    std::vector<int> heads_;
    std::vector<int> next_, prev_, home_;
};

}  // namespace quobix
