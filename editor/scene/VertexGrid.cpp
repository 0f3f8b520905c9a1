#include "editor/scene/VertexGrid.h"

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

bool InRange(double at) {
    return std::fabs(at) <= MaxCellIndex;
}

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

bool VertexGrid::Init(double reach, int slots) {
    if (!std::isfinite(reach) || !(reach > 0) || slots < 0) return false;
    inverse_ = 1 / (reach * CellMargin);
    if (!std::isfinite(inverse_)) return false;
    // At most one cell per filed slot: the table stays at most half full.
    std::size_t size = 16;
    shift_ = 60;
    while (size < std::size_t(slots) * 2) {
        size *= 2;
        --shift_;
    }
    keys_.assign(size, Empty);
    heads_.assign(size, -1);
    next_.assign(std::size_t(slots), -1);
    prev_.assign(std::size_t(slots), -1);
    home_.assign(std::size_t(slots), NotFound);
    used_ = 0;
    return true;
}

bool VertexGrid::Fits(const shared::D3DVECTOR& p) const {
    if (!Finite(p)) return true;
    return InRange(p.x * inverse_) && InRange(p.y * inverse_) && InRange(p.z * inverse_);
}

std::uint64_t VertexGrid::Key(std::int64_t x, std::int64_t y, std::int64_t z) {
    // Distinct cells that share a key only add candidates.
    std::uint64_t h = std::uint64_t(x) * 0x9E3779B97F4A7C15ull;
    h ^= std::uint64_t(y) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
    h ^= std::uint64_t(z) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    return h == Empty ? Empty - 1 : h;
}

std::uint64_t VertexGrid::KeyOf(const shared::D3DVECTOR& p) const {
    return Key(std::int64_t(std::floor(p.x * inverse_)), std::int64_t(std::floor(p.y * inverse_)),
               std::int64_t(std::floor(p.z * inverse_)));
}

int VertexGrid::Find(std::uint64_t key) const {
    const std::size_t mask = keys_.size() - 1;
    for (std::size_t i = std::size_t(key >> shift_);; i = (i + 1) & mask) {
        if (keys_[i] == key) return int(i);
        if (keys_[i] == Empty) return NotFound;
    }
}

int VertexGrid::FindOrAdd(std::uint64_t key) {
    const std::size_t mask = keys_.size() - 1;
    for (std::size_t i = std::size_t(key >> shift_);; i = (i + 1) & mask) {
        if (keys_[i] == key) return int(i);
        if (keys_[i] == Empty) {
            if (std::size_t(used_ + 1) * 2 > keys_.size()) {
                Grow();
                return FindOrAdd(key);
            }
            keys_[i] = key;
            ++used_;
            return int(i);
        }
    }
}

// Moves bring slots to new cells: a table past half full doubles, keeping the chains.
void VertexGrid::Grow() {
    std::vector<std::uint64_t> keys(keys_.size() * 2, Empty);
    std::vector<int> heads(keys.size(), -1);
    const int shift = shift_ - 1;
    const std::size_t mask = keys.size() - 1;
    int used = 0;
    for (std::size_t c = 0; c < keys_.size(); ++c) {
        if (keys_[c] == Empty || heads_[c] < 0) continue;
        std::size_t i = std::size_t(keys_[c] >> shift);
        while (keys[i] != Empty)
            i = (i + 1) & mask;
        keys[i] = keys_[c];
        heads[i] = heads_[c];
        ++used;
        for (int s = heads_[c]; s >= 0; s = next_[s])
            home_[s] = int(i);
    }
    keys_.swap(keys);
    heads_.swap(heads);
    shift_ = shift;
    used_ = used;
}

void VertexGrid::Link(int slot, int cell) {
    home_[slot] = cell;
    prev_[slot] = -1;
    next_[slot] = heads_[cell];
    if (heads_[cell] >= 0) prev_[heads_[cell]] = slot;
    heads_[cell] = slot;
}

void VertexGrid::Unlink(int slot) {
    const int cell = home_[slot];
    if (cell == NotFound) return;
    if (prev_[slot] >= 0)
        next_[prev_[slot]] = next_[slot];
    else
        heads_[cell] = next_[slot];
    if (next_[slot] >= 0) prev_[next_[slot]] = prev_[slot];
    home_[slot] = NotFound;
}

bool VertexGrid::Insert(int slot, const shared::D3DVECTOR& p) {
    if (!Finite(p)) return true;
    if (!Fits(p)) return false;
    Link(slot, FindOrAdd(KeyOf(p)));
    return true;
}

void VertexGrid::Move(int slot, const shared::D3DVECTOR& to) {
    if (!Finite(to) || !Fits(to)) {
        Unlink(slot);
        return;
    }
    const std::uint64_t key = KeyOf(to);
    if (home_[slot] != NotFound && keys_[std::size_t(home_[slot])] == key) return;
    Unlink(slot);
    Link(slot, FindOrAdd(key));
}

void VertexGrid::Candidates(const shared::D3DVECTOR& p, std::vector<int>& out) const {
    if (!Finite(p) || !Fits(p)) return;
    // Per axis the own cell and the neighbour on the nearer side.
    std::int64_t from[3];
    const double at[3] = {p.x * inverse_, p.y * inverse_, p.z * inverse_};
    for (int a = 0; a < 3; ++a) {
        const double cell = std::floor(at[a]);
        from[a] = std::int64_t(cell) - (at[a] - cell < 0.5 ? 1 : 0);
    }
    for (std::int64_t x = from[0]; x <= from[0] + 1; ++x)
        for (std::int64_t y = from[1]; y <= from[1] + 1; ++y)
            for (std::int64_t z = from[2]; z <= from[2] + 1; ++z) {
                const int cell = Find(Key(x, y, z));
                if (cell == NotFound) continue;
                for (int s = heads_[std::size_t(cell)]; s >= 0; s = next_[std::size_t(s)])
                    out.push_back(s);
            }
}

}  // namespace quobix
