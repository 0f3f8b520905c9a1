#include "editor/scene/VertexGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quobix {
namespace {

// Cells a little wider than the reach, so that rounding of the cell index cannot split
// two points within reach by more than one cell.
constexpr double CellMargin = 1.01;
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
    const Cell c = CellOf(p);
    for (std::int64_t dx = -1; dx <= 1; ++dx)
        for (std::int64_t dy = -1; dy <= 1; ++dy)
            for (std::int64_t dz = -1; dz <= 1; ++dz) {
                auto it = cells_.find(Cell{c.x + dx, c.y + dy, c.z + dz});
                if (it != cells_.end()) out.insert(out.end(), it->second.begin(), it->second.end());
            }
}

}  // namespace quobix
