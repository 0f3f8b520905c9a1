// The order in which a runtime object keeps its polygons and its batch table (TOC):
// polygons sorted by texture, then material, then visibility with the exchange sort
// (its permutation computed without comparing every pair), so objects with the same key
// sequence get the same permutation; one batch per run of equal keys. Vertex indices
// are 16-bit: at most GamePolyLimit polygons.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "shared/formats/ObjectFormat.h"

namespace bolto {

using shared::Integer;
using shared::Long;

struct Rv3dTOCEntry {
    Integer TOCStart = 0;  // first vertex, a multiple of 6
    Integer TOCEnd = 0;    // last vertex, inclusive
    Integer TOCTex = -1;
    Integer TOCMat = -1;
    Long TOCCull = 3;
    friend bool operator==(const Rv3dTOCEntry&, const Rv3dTOCEntry&) = default;
};

// The permutation the exchange sort (for each i, every later j whose key is smaller
// than i's is swapped with i) makes of keys: entry k is the index that comes k-th.
// About n log n + n x (distinct keys) steps, never more than about n^1.5.
std::vector<std::size_t> ExchangeSortOrder(std::span<const std::int64_t> keys);

// The permutation of the three-stage exchange sort: entry k is the index in polys of
// the polygon that comes k-th. It depends only on the sequence of keys.
std::vector<std::size_t> SortOrder(std::span<const shared::PolyRecord> polys);

// polys in the order of SortOrder.
std::vector<shared::PolyRecord> SortPolys(std::span<const shared::PolyRecord> polys);

// The batches of sorted polygons: a new entry at polygon 0 and wherever the texture,
// material or visibility differs from the polygon before.
std::vector<Rv3dTOCEntry> BuildTOC(std::span<const shared::PolyRecord> sorted);

}  // namespace bolto
