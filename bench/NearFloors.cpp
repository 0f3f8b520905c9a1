/*
 * Two baseline routines, one pulling selected vertices together and one listing unselected
 * vertices near selected corners, are registered here as figures beside the editor's own calls.
 * Both fill a hash grid first, then walk the selected polygons in table order, ask the grid for
 * candidate slots and settle each with an exact distance test. The pulling routine changes
 * positions while it walks, so the grid has to follow each pull. Slot numbers tie it together:
 * they index the grid's links and decode back to a polygon and vertex.
 */
#include "NearFloors.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Figures.h"
#include "Outcome.h"
#include "editor/scene/Geometry.h"
#include "editor/scene/VertexGrid.h"
#include "editor/view/Moving.h"

namespace bench {
namespace {

// Vertex slots (polygon * 6 + vertex) by cell. Cells are as wide as the editor's for the
// same test, and a point asks its own cell and the nearer neighbour on every axis. Keys
// that collide only add candidates, which the distance test drops.
class FlatGrid {
  public:
    // The reach must cover the longest distance the caller's test accepts. A reach of 0.1 gives
    // cells 0.202 wide, so half a cell, 0.101, still exceeds it and one neighbour per axis is
    // enough.
    void Init(double reach, int slots) {
        inverse_ = 1 / (reach * 2.02);
        std::size_t size = 16;
        // A power of two lets a mask wrap the index, and two entries per slot keep free ones to
        // end each probe: 60 000 slots give 131 072 entries.
        while (size < std::size_t(slots) * 2)
            size *= 2;
        keys_.assign(size, Empty);
        heads_.assign(size, -1);
        next_.assign(std::size_t(slots), -1);
        prev_.assign(std::size_t(slots), -1);
        home_.assign(std::size_t(slots), -1);
    }
    // The slot must not be in a chain yet, because its links are overwritten. It goes in at the
    // head, so chains run from newest to oldest.
    void Insert(int slot, const D3DVECTOR& p) {
        const std::size_t at = Find(Key(p), true);
        home_[slot] = int(at);
        prev_[slot] = -1;
        next_[slot] = heads_[at];
        if (heads_[at] >= 0) prev_[heads_[at]] = slot;
        heads_[at] = slot;
    }
    void Move(int slot, const D3DVECTOR& to) {
        const std::size_t at = Find(Key(to), true);
        if (int(at) == home_[slot]) return;
        // Unlinking relies on the old links and home cell, so it must come before Insert replaces
        // them. A cell left without slots keeps its key, since clearing it would cut probe runs
        // that pass through it.
        if (prev_[slot] >= 0)
            next_[prev_[slot]] = next_[slot];
        else
            heads_[home_[slot]] = next_[slot];
        if (next_[slot] >= 0) prev_[next_[slot]] = prev_[slot];
        Insert(slot, to);
    }
    // Appends without clearing, cell by cell, so the caller empties the list and sorts it if order
    // matters.
    void Candidates(const D3DVECTOR& p, std::vector<int>& out) const {
        std::int64_t from[3], to[3];
        const double at[3] = {p.x * inverse_, p.y * inverse_, p.z * inverse_};
        for (int a = 0; a < 3; ++a) {
            const double cell = std::floor(at[a]);
            from[a] = to[a] = std::int64_t(cell);
            // With cells 0.202 wide, a coordinate of 0.25 scales to about 1.24: the fraction is
            // below a half, so cells 0 and 1 are searched, covering 0 to 0.404.
            if (at[a] - cell < 0.5)
                --from[a];
            else
                ++to[a];
        }
        for (std::int64_t x = from[0]; x <= to[0]; ++x)
            for (std::int64_t y = from[1]; y <= to[1]; ++y)
                for (std::int64_t z = from[2]; z <= to[2]; ++z) {
                    const std::size_t cell = Find(Pack(x, y, z), false);
                    if (cell == NotFound) continue;
                    for (int s = heads_[cell]; s >= 0; s = next_[s])
                        out.push_back(s);
                }
    }

  private:
    // Packed keys use 63 bits, so none can equal this all-ones marker.
    static constexpr std::uint64_t Empty = ~std::uint64_t{0};
    static constexpr std::size_t NotFound = ~std::size_t{0};
    static std::uint64_t Pack(std::int64_t x, std::int64_t y, std::int64_t z) {
        constexpr std::uint64_t m = (1u << 21) - 1;
        // The mask wraps negative cells too: -1 becomes 2097151, and cells 2097152 apart on an
        // axis share a key.
        return (std::uint64_t(x) & m) << 42 | (std::uint64_t(y) & m) << 21 | (std::uint64_t(z) & m);
    }
    std::uint64_t Key(const D3DVECTOR& p) const {
        return Pack(std::int64_t(std::floor(p.x * inverse_)),
                    std::int64_t(std::floor(p.y * inverse_)),
                    std::int64_t(std::floor(p.z * inverse_)));
    }
    std::size_t Find(std::uint64_t key, bool add) {
        // The cast selects the const overload; without it this call would recurse into itself.
        const std::size_t at = static_cast<const FlatGrid*>(this)->Find(key, false);
        if (at != NotFound || !add) return at;
        std::size_t i = Hash(key);
        while (keys_[i] != Empty)
            i = (i + 1) & (keys_.size() - 1);
        keys_[i] = key;
        return i;
    }
    std::size_t Find(std::uint64_t key, bool) const {
        for (std::size_t i = Hash(key);; i = (i + 1) & (keys_.size() - 1)) {
            if (keys_[i] == key) return i;
            if (keys_[i] == Empty) return NotFound;
        }
    }
    std::size_t Hash(std::uint64_t key) const {
        return std::size_t((key * 0x9E3779B97F4A7C15ull) >> 20) & (keys_.size() - 1);
    }

    double inverse_ = 1;
    std::vector<std::uint64_t> keys_;
    std::vector<int> heads_, next_, prev_, home_;
};

D3DVECTOR At(const D3DVERTEX& v) {
    return D3DVECTOR{v.x, v.y, v.z};
}

// Connect near points through the flat grid: anchors in table order pull the vertices of
// other selected polygons within the radius onto themselves.
void ConnectFloor(CadModul& cad, float radius) {
    const float limit = radius * radius;
    static FlatGrid grid;
    static std::vector<int> candidates;
    grid.Init(VertexGrid::ReachOfSingleTest(limit), cad.Scene.PolyCnt * 6);
    for (int i = 0; i < cad.Scene.PolyCnt; ++i)
        if (cad.Sel.Selected[i] == 1)
            for (int v = 0; v < 6; ++v)
                grid.Insert(i * 6 + v, At(cad.Scene.Polys[i].Vertex[v]));
    for (int i = 0; i < cad.Scene.PolyCnt; ++i) {
        if (cad.Sel.Selected[i] != 1) continue;
        for (int a = 0; a < 6; ++a) {
            // Read when the anchor's turn comes, so earlier pulls count. With radius 0.1 and
            // points at 0, 0.08 and 0.16 on a line, the first pulls the second to 0, and the third
            // then stays out of reach.
            const D3DVECTOR v = At(cad.Scene.Polys[i].Vertex[a]);
            candidates.clear();
            // Candidates are copied out before any pull, because Move relinks the chains being
            // walked.
            grid.Candidates(v, candidates);
            for (const int slot : candidates) {
                if (slot / 6 == i) continue;
                D3DVERTEX& w = cad.Scene.Polys[slot / 6].Vertex[slot % 6];
                const float dx = v.x - w.x, dy = v.y - w.y, dz = v.z - w.z;
                // The sum is formed in double but rounded to float before the comparison, which
                // can decide points right at the limit.
                if (!(float(double(dx) * dx + double(dy) * dy + double(dz) * dz) <= limit))
                    continue;
                w.x = v.x;
                w.y = v.y;
                w.z = v.z;
                // Later anchors must find the vertex at its new place. The anchor's cell is
                // already in the table, so pulls add no keys.
                grid.Move(slot, v);
            }
        }
    }
    cad.Doc.Saved = false;
}

// The near-point list of a selection through the flat grid: for every corner of a
// selected polygon, the unselected vertices within the distance in table order, each once.
void NearListFloor(CadModul& cad) {
    const double r = cad.Settings.MaxMovDiff, rSq = r * r;
    static FlatGrid grid;
    static std::vector<int> candidates;
    // Marks slots already listed, since several corners can reach the same vertex.
    static std::vector<char> seen;
    const int slots = cad.Scene.PolyCnt * 6;
    grid.Init(VertexGrid::ReachOfDoubleTest(r), slots);
    seen.assign(std::size_t(slots), 0);
    for (int l = 0; l < cad.Scene.PolyCnt; ++l)
        if (cad.Sel.Selected[l] == 0)
            for (int v = 0; v < 6; ++v)
                grid.Insert(l * 6 + v, At(cad.Scene.Polys[l].Vertex[v]));
    Integer count = 0;
    for (int i = 0; i < cad.Scene.PolyCnt && count < MaxNearPnts; ++i) {
        if (cad.Sel.Selected[i] != 1) continue;
        for (const int corner : {0, 1, 2, 4}) {
            const D3DVECTOR pos = At(cad.Scene.Polys[i].Vertex[corner]);
            candidates.clear();
            grid.Candidates(pos, candidates);
            // Ascending slots restore table order within a corner, and the outcome check compares
            // near points by position.
            std::sort(candidates.begin(), candidates.end());
            for (const int slot : candidates) {
                const D3DVERTEX& w = cad.Scene.Polys[slot / 6].Vertex[slot % 6];
                const float dx = pos.x - w.x, dy = pos.y - w.y, dz = pos.z - w.z;
                if (!(double(dx) * dx + double(dy) * dy + double(dz) * dz <= rSq) || seen[slot] ||
                    count >= MaxNearPnts)
                    continue;
                seen[slot] = 1;
                // Slot 27 becomes polygon 4, then 1 and 0, from 27 % 6 / 3 and 27 % 3.
                cad.Sel.NearPnts[count++] =
                    NearPnt{PntRef{Integer(slot / 6), Integer(slot % 6 / 3), Integer(slot % 3)}, 1};
            }
        }
    }
    // An empty list is stored as -1, not 0.
    cad.Sel.NearPntsCnt = count == 0 ? -1 : count;
}

}  // namespace

void NearFloorFigures(std::shared_ptr<Scene> all, std::shared_ptr<Scene> half) {
    const Work nothing = [](CadModul&, const Services&) {};
    AddFloorFigure(
        "Connect near points against a grid hash (10 000 selected)", Goal::AtMost, 1.3,
        "the same pulls through a lean grid hash (packed cell keys, open addressing, "
        "slots chained in flat arrays)",
        all, nothing,
        [](CadModul& cad, const Services& svc) {
            // Both sides need the same radius, or their scenes could differ and the figure would
            // not be measured.
            ConnectNearPoints(cad.Scene, cad.Sel, cad.Doc, svc.ui, 0.1f);
        },
        [](CadModul& cad, const Services&) { ConnectFloor(cad, 0.1f); });
    AddFloorFigure(
        "Near-point build against a grid hash (5 000 selected of 10 000)", Goal::AtMost, 1.3,
        "the same list through a lean grid hash (packed cell keys, open addressing, "
        "slots chained in flat arrays)",
        half, nothing,
        [](CadModul& cad, const Services& svc) {
            BuildNearPnts(cad.Scene, cad.Sel, cad.Settings, svc.ui);
        },
        StateOnly(NearListFloor));
}

}  // namespace bench
