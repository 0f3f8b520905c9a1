#include "game/runtime/Rv3dSort.h"

#include <algorithm>
#include <deque>
#include <numeric>

namespace bolto {
namespace {

// Counts marked places 0 ... n - 1 (a Fenwick tree).
class PlaceCounter {
  public:
    explicit PlaceCounter(std::size_t n) : tree_(n + 1, 0) {}
    void Mark(std::size_t place) {
        for (std::size_t k = place + 1; k < tree_.size(); k += k & (~k + 1))
            ++tree_[k];
    }
    // Marked places below `end`.
    std::size_t Below(std::size_t end) const {
        std::size_t count = 0;
        for (std::size_t k = end; k > 0; k -= k & (~k + 1))
            count += tree_[k];
        return count;
    }

  private:
    std::vector<std::size_t> tree_;
};

// Turns the ring left by `by` steps, the short way round.
void RotateLeft(std::deque<std::size_t>& ring, std::size_t by) {
    const std::size_t size = ring.size();
    by %= size;
    if (by <= size - by) {
        for (std::size_t s = 0; s < by; ++s) {
            ring.push_back(ring.front());
            ring.pop_front();
        }
    } else {
        for (std::size_t s = 0; s < size - by; ++s) {
            ring.push_front(ring.back());
            ring.pop_back();
        }
    }
}

// Exchange sort of order[first..last] by key, given the permutation of ExchangeSortOrder.
template <class Key>
void ExchangeSort(std::vector<std::size_t>& order, std::size_t first, std::size_t last, Key key) {
    std::vector<std::int64_t> keys;
    keys.reserve(last - first + 1);
    for (std::size_t k = first; k <= last; ++k)
        keys.push_back(key(order[k]));
    const std::vector<std::size_t> permutation = ExchangeSortOrder(keys);
    std::vector<std::size_t> sorted;
    sorted.reserve(keys.size());
    for (const std::size_t p : permutation)
        sorted.push_back(order[first + p]);
    std::copy(sorted.begin(), sorted.end(), order.begin() + static_cast<std::ptrdiff_t>(first));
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

// Pass i of the exchange sort takes the first of the smallest keys left to place i and
// moves every record it meets (a key below all keys before it) on to the next record's
// place. Seen from a threshold t, each pass removes the leftmost place holding a key
// below t, so after d passes the places of keys below t are the original ones without
// the first d. For one key v this means: in pass d the first element of v moves to the
// d-th original place b of a smaller key if some v lies before b, and lands behind the
// other v's before b. So with v's elements e1 ... ec in original order and g_k smaller
// keys between e_k and e_k+1 (after ec for k = c), v's order when its turn comes is that
// of appending e_k and turning the list left by g_k, for k = 1 ... c.
std::vector<std::size_t> ExchangeSortOrder(std::span<const std::int64_t> keys) {
    const std::size_t n = keys.size();
    std::vector<std::size_t> byKey(n);
    std::iota(byKey.begin(), byKey.end(), std::size_t{0});
    std::stable_sort(byKey.begin(), byKey.end(),
                     [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    PlaceCounter smaller(n);
    std::vector<std::size_t> order;
    order.reserve(n);
    std::deque<std::size_t> ring;
    for (std::size_t first = 0; first < n;) {
        std::size_t end = first;
        while (end < n && keys[byKey[end]] == keys[byKey[first]])
            ++end;
        ring.clear();
        for (std::size_t k = first; k < end; ++k) {
            const std::size_t place = byKey[k];
            const std::size_t next = k + 1 < end ? byKey[k + 1] : n;
            ring.push_back(place);
            RotateLeft(ring, smaller.Below(next) - smaller.Below(place + 1));
        }
        order.insert(order.end(), ring.begin(), ring.end());
        for (std::size_t k = first; k < end; ++k)
            smaller.Mark(byKey[k]);
        first = end;
    }
    return order;
}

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
