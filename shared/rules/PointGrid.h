// Points kept by square cells of the x-z plane for nearness tests: every point less
// than one cell side from a place, in x and in z, lies in the place's cell or in one of
// the eight around it.
#pragma once

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "shared/math/Records.h"

namespace shared {

class PointGrid {
  public:
    explicit PointGrid(double cellSize) : cellSize_(cellSize) {}

    void Add(const D3DVECTOR& p) { cells_[Key(Cell(p.x), Cell(p.z))].push_back(p); }

    // Calls visit(q) for the points of the nine cells around p, cell by cell (x, then
    // z, from below) and in the order added, until it returns true; whether one did.
    template <typename Visit>
    bool AnyAround(const D3DVECTOR& p, Visit&& visit) const {
        const std::int64_t cx = Cell(p.x), cz = Cell(p.z);
        for (std::int64_t dx = -1; dx <= 1; ++dx) {
            for (std::int64_t dz = -1; dz <= 1; ++dz) {
                const auto it = cells_.find(Key(cx + dx, cz + dz));
                if (it == cells_.end()) continue;
                for (const D3DVECTOR& q : it->second)
                    if (visit(q)) return true;
            }
        }
        return false;
    }

  private:
    std::int64_t Cell(float v) const {
        return static_cast<std::int64_t>(std::floor(static_cast<double>(v) / cellSize_));
    }
    static std::uint64_t Key(std::int64_t x, std::int64_t z) {
        return (static_cast<std::uint64_t>(x) << 32) ^ static_cast<std::uint32_t>(z);
    }
    double cellSize_;
    std::unordered_map<std::uint64_t, std::vector<D3DVECTOR>> cells_;
};

}  // namespace shared
