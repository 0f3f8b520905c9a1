#include "editor/scene/VertexGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quobix {
namespace {

// Cells a little wider than twice the reach: all points within reach of p then lie in
// p's cell and the one next to it on the side of p's nearer border, on every axis
// (2 x 2 x 2 cells), with room for the rounding of the cell coordinates.
constexpr double CellMargin = 2.02;
// Largest |coordinate| / cell width; keeps the rounding of the index far below a cell.
constexpr double MaxCellIndex = 1099511627776.0;  // 2^40
// A subtraction of Singles is within this factor of the exact difference (normal range)
// or exact (subnormal range, absorbed by the additive term).
constexpr double SubtractionSlack = 1 + 1.0 / (1 << 22);
constexpr double TinyReach = 1e-40;

}  // namespace

bool VertexGrid::Finite(const shared::D3DVECTOR& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

double VertexGrid::ReachOfSingleTest(float limit) {
    // float(d) <= limit holds only for d below the next Single above the limit.
    const float next = std::nextafter(limit, std::numeric_limits<float>::infinity());
    if (!std::isfinite(next) || next < 0) return std::numeric_limits<double>::infinity();
    return std::sqrt(double(next)) * SubtractionSlack + TinyReach;
}

double VertexGrid::ReachOfDoubleTest(double r) {
    const double rSq = r * r;
    if (!std::isfinite(rSq)) return std::numeric_limits<double>::infinity();
    return std::sqrt(rSq) * (1 + 1e-12) * SubtractionSlack + TinyReach;
}

bool VertexGrid::Init(double reach, double extent) {
    cells_.clear();
    if (!std::isfinite(reach) || !(reach > 0) || !std::isfinite(extent)) return false;
    const double width = reach * CellMargin;
    if (extent / width > MaxCellIndex) return false;
    inverse_ = 1 / width;
    return std::isfinite(inverse_);
}

VertexGrid::Cell VertexGrid::CellOf(const shared::D3DVECTOR& p) const {
    return Cell{std::int64_t(std::floor(p.x * inverse_)), std::int64_t(std::floor(p.y * inverse_)),
                std::int64_t(std::floor(p.z * inverse_))};
}

void VertexGrid::Insert(int slot, const shared::D3DVECTOR& p) {
    if (Finite(p)) cells_[CellOf(p)].push_back(slot);
}

void VertexGrid::Move(int slot, const shared::D3DVECTOR& from, const shared::D3DVECTOR& to) {
    const bool wasFiled = Finite(from);
    if (wasFiled && Finite(to) && CellOf(from) == CellOf(to)) return;
    if (wasFiled) {
        auto it = cells_.find(CellOf(from));
        if (it != cells_.end()) {
            std::vector<int>& slots = it->second;
            auto found = std::find(slots.begin(), slots.end(), slot);
            if (found != slots.end()) {
                *found = slots.back();
                slots.pop_back();
            }
        }
    }
    Insert(slot, to);
}

void VertexGrid::Candidates(const shared::D3DVECTOR& p, std::vector<int>& out) const {
    if (!Finite(p)) return;
    // Per axis the own cell and the neighbour on the nearer side.
    std::int64_t from[3], to[3];
    const double at[3] = {p.x * inverse_, p.y * inverse_, p.z * inverse_};
    for (int a = 0; a < 3; ++a) {
        const double cell = std::floor(at[a]);
        from[a] = std::int64_t(cell);
        to[a] = from[a];
        if (at[a] - cell < 0.5)
            --from[a];
        else
            ++to[a];
    }
    for (std::int64_t x = from[0]; x <= to[0]; ++x)
        for (std::int64_t y = from[1]; y <= to[1]; ++y)
            for (std::int64_t z = from[2]; z <= to[2]; ++z) {
                auto it = cells_.find(Cell{x, y, z});
                if (it != cells_.end()) out.insert(out.end(), it->second.begin(), it->second.end());
            }
}

}  // namespace quobix
