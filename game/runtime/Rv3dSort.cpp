#include "game/runtime/Rv3dSort.h"

#include <numeric>
#include <utility>

namespace bolto {
namespace {

// Exchange sort of order[first..last] by key: for each i, every later j whose key is
// smaller than i's is swapped into place i.
template <class Key>
void ExchangeSort(std::vector<std::size_t>& order, std::size_t first, std::size_t last, Key key) {
    for (std::size_t i = first; i <= last; ++i)
        for (std::size_t j = i; j <= last; ++j)
            if (key(order[j]) < key(order[i])) std::swap(order[i], order[j]);
}

// Calls sortRun(first, last) for every maximal run of polygons on which same() holds
// between neighbours.
template <class Same, class SortRun>
void ForEachRun(const std::vector<std::size_t>& order, Same same, SortRun sortRun) {
    std::size_t first = 0;
    for (std::size_t k = 1; k <= order.size(); ++k) {
        if (k == order.size() || !same(order[k - 1], order[k])) {
            sortRun(first, k - 1);
            first = k;
        }
    }
}

}  // namespace

std::vector<std::size_t> SortOrder(std::span<const shared::PolyRecord> polys) {
    std::vector<std::size_t> order(polys.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    if (order.empty()) return order;
    const auto tex = [&](std::size_t p) { return polys[p].TexIndex; };
    const auto mat = [&](std::size_t p) { return polys[p].MatIndex; };
    const auto vis = [&](std::size_t p) { return polys[p].Visibility; };

    ExchangeSort(order, 0, order.size() - 1, tex);
    ForEachRun(
        order, [&](std::size_t a, std::size_t b) { return tex(a) == tex(b); },
        [&](std::size_t first, std::size_t last) { ExchangeSort(order, first, last, mat); });
    ForEachRun(
        order, [&](std::size_t a, std::size_t b) { return tex(a) == tex(b) && mat(a) == mat(b); },
        [&](std::size_t first, std::size_t last) { ExchangeSort(order, first, last, vis); });
    return order;
}

std::vector<shared::PolyRecord> SortPolys(std::span<const shared::PolyRecord> polys) {
    std::vector<shared::PolyRecord> sorted;
    sorted.reserve(polys.size());
    for (const std::size_t p : SortOrder(polys))
        sorted.push_back(polys[p]);
    return sorted;
}

std::vector<Rv3dTOCEntry> BuildTOC(std::span<const shared::PolyRecord> sorted) {
    std::vector<Rv3dTOCEntry> toc;
    for (std::size_t k = 0; k < sorted.size(); ++k) {
        const shared::PolyRecord& p = sorted[k];
        const bool starts = k == 0 || p.TexIndex != sorted[k - 1].TexIndex ||
                            p.MatIndex != sorted[k - 1].MatIndex ||
                            p.Visibility != sorted[k - 1].Visibility;
        if (starts) {
            Rv3dTOCEntry entry;
            entry.TOCStart = static_cast<Integer>(6 * k);
            entry.TOCTex = p.TexIndex;
            entry.TOCMat = p.MatIndex;
            entry.TOCCull = p.Visibility;
            toc.push_back(entry);
        }
        toc.back().TOCEnd = static_cast<Integer>(6 * k + 5);
    }
    return toc;
}

}  // namespace bolto
