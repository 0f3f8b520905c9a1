// The polygon order and batch table of runtime objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>

#include "game/runtime/Rv3dSort.h"

namespace test {
namespace {

using bolto::Rv3dTOCEntry;
using shared::PolyRecord;

// Pins down the order polygons are drawn in and the batch table cut from that order. Key triples
// of texture, material and visibility become polygon records through Polys. The table cases pass
// these through SortPolys and then BuildTOC, which relies on equal keys lying side by side. The
// other tests check the exact permutation, ties included, because the exchange sort is not stable
// and a different sort could give another order among equal keys. For that, slow literal versions
// of the sort stand here as the reference for SortOrder and ExchangeSortOrder.
struct Keys {
    std::int16_t tex, mat;
    std::int32_t vis;
};

// Turns key triples into records in the same order. The index goes into Vertex[0].x, which is not
// a sort key, so a test can still tell polygons with equal keys apart after sorting.
std::vector<PolyRecord> Polys(const std::vector<Keys>& keys) {
    std::vector<PolyRecord> polys;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        PolyRecord p;
        p.TexIndex = keys[k].tex;
        p.MatIndex = keys[k].mat;
        p.Visibility = keys[k].vis;
        p.Vertex[0].x = static_cast<float>(k);  // which polygon it was
        polys.push_back(p);
    }
    return polys;
}

// keys are in file order, toc is the table expected after sorting. An entry reads first vertex,
// last vertex (inclusive), texture, material, visibility. A polygon takes six vertices, so three
// equal polygons {2, 1, 3} give {0, 17, 2, 1, 3}.
struct TocCase {
    const char* name;
    std::vector<Keys> keys;
    std::vector<Rv3dTOCEntry> toc;
};

class TocTest : public testing::TestWithParam<TocCase> {};

TEST_P(TocTest, OneBatchPerRunOfEqualKeysInSortedOrder) {
    const std::vector<PolyRecord> sorted = bolto::SortPolys(Polys(GetParam().keys));
    EXPECT_EQ(bolto::BuildTOC(sorted), GetParam().toc);
}

// In LastAloneWithHighestTexture the three texture 0 polygons fill vertices 0 to 17, texture 1
// takes 18 to 23 and the lone texture 5 takes 24 to 29, so the final run must be closed at the end
// of the list. Texture -1 sorts before 0, which needs a signed comparison.
INSTANTIATE_TEST_SUITE_P(
    Objects, TocTest,
    testing::Values(TocCase{"Empty", {}, {}},
                    TocCase{
                        "EqualKeysOneBatch", {{2, 1, 3}, {2, 1, 3}, {2, 1, 3}}, {{0, 17, 2, 1, 3}}},
                    TocCase{"LastAloneWithHighestTexture",
                            {{0, 0, 3}, {0, 0, 3}, {1, 0, 3}, {0, 0, 3}, {5, 0, 3}},
                            {{0, 17, 0, 0, 3}, {18, 23, 1, 0, 3}, {24, 29, 5, 0, 3}}},
                    TocCase{"NoTextureSortsFirst",
                            {{3, 0, 3}, {0, 0, 3}, {-1, 0, 3}},
                            {{0, 5, -1, 0, 3}, {6, 11, 0, 0, 3}, {12, 17, 3, 0, 3}}},
                    TocCase{"MaterialThenVisibilityInsideTexture",
                            {{1, 1, 3}, {1, 0, 3}, {0, 0, 3}, {1, 0, 1}, {1, 1, 2}},
                            {{0, 5, 0, 0, 3},
                             {6, 11, 1, 0, 1},
                             {12, 17, 1, 0, 3},
                             {18, 23, 1, 1, 2},
                             {24, 29, 1, 1, 3}}},
                    TocCase{"LastPolygonDifferingOnlyInVisibility",
                            {{0, 0, 3}, {0, 0, 3}, {0, 0, 1}},
                            {{0, 5, 0, 0, 1}, {6, 17, 0, 0, 3}}}),
    [](const testing::TestParamInfo<TocCase>& testInfo) { return testInfo.param.name; });

TEST(SortOrderTest, ExchangeSortOrderAmongEqualKeys) {
    // Keys 1, 0, 0: i = 0 swaps with j = 1 (0 < 1), then i = 1 holds the former first
    // polygon and swaps with j = 2; equal keys are not kept in file order.
    const std::vector<std::size_t> order =
        bolto::SortOrder(Polys({{1, 0, 3}, {0, 0, 3}, {0, 0, 3}}));
    EXPECT_EQ(order, (std::vector<std::size_t>{1, 2, 0}));
    // Textures 2, 1, 2, 0, 1: i = 0 swaps with j = 1 and j = 3, giving 3, 0, 2, 1, 4; i = 1 swaps
    // with j = 3, giving 3, 1, 2, 0, 4; i = 2 swaps with j = 4, giving 3, 1, 4, 0, 2.
    const std::vector<std::size_t> three =
        bolto::SortOrder(Polys({{2, 0, 3}, {1, 0, 3}, {2, 0, 3}, {0, 0, 3}, {1, 0, 3}}));
    EXPECT_EQ(three, (std::vector<std::size_t>{3, 1, 4, 0, 2}));
}

TEST(SortOrderTest, SameKeySequenceGivesTheSamePermutation) {
    const std::vector<Keys> keys = {{2, 1, 3}, {0, 1, 1}, {2, 0, 3}, {-1, 0, 3},
                                    {0, 1, 3}, {2, 1, 2}, {0, 0, 3}, {2, 1, 3}};
    std::vector<PolyRecord> a = Polys(keys);
    std::vector<PolyRecord> b = Polys(keys);
    for (PolyRecord& p : b)
        p.Vertex[0].y = 7;  // other geometry, same keys
    const auto sortedA = bolto::SortPolys(a);
    const auto sortedB = bolto::SortPolys(b);
    // An assertion, because the loop below indexes both lists by the size of the first.
    ASSERT_EQ(sortedA.size(), sortedB.size());
    for (std::size_t k = 0; k < sortedA.size(); ++k)
        EXPECT_EQ(sortedA[k].Vertex[0].x, sortedB[k].Vertex[0].x) << k;
    // And the result is sorted by all three keys.
    for (std::size_t k = 1; k < sortedA.size(); ++k) {
        // Tuples compare member by member, so material decides only between equal textures and
        // visibility only between equal materials.
        const auto key = [](const PolyRecord& p) {
            return std::tuple(p.TexIndex, p.MatIndex, p.Visibility);
        };
        EXPECT_LE(key(sortedA[k - 1]), key(sortedA[k])) << k;
    }
}

// The exchange sort as written, on positions first ... last of order.
template <class Key>
void LiteralExchangeSort(std::vector<std::size_t>& order, std::size_t first, std::size_t last,
                         Key key) {
    // last is inclusive, so an empty list must not come here: size() - 1 would wrap round to the
    // largest size_t. The comparison is strict, so two equal keys are never swapped with each
    // other directly.
    for (std::size_t i = first; i <= last; ++i)
        for (std::size_t j = i; j <= last; ++j)
            if (key(order[j]) < key(order[i])) std::swap(order[i], order[j]);
}

// The three stages as written: by texture, runs of one texture by material, runs of
// one texture and material by visibility.
std::vector<std::size_t> LiteralSortOrder(const std::vector<PolyRecord>& polys) {
    std::vector<std::size_t> order(polys.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        order[k] = k;
    if (order.empty()) return order;
    const auto tex = [&](std::size_t p) { return polys[p].TexIndex; };
    const auto mat = [&](std::size_t p) { return polys[p].MatIndex; };
    const auto vis = [&](std::size_t p) { return polys[p].Visibility; };
    LiteralExchangeSort(order, 0, order.size() - 1, tex);
    // Stage 0 sorts runs of one texture by material, stage 1 sorts runs of one texture and
    // material by visibility. Stage 1 needs the materials already grouped by stage 0.
    for (int stage = 0; stage < 2; ++stage) {
        std::size_t first = 0;
        // k goes one past the end so that the last run is closed too. The size test comes first in
        // the condition and keeps order[k] from being read there.
        for (std::size_t k = 1; k <= order.size(); ++k) {
            const bool runEnds = k == order.size() || tex(order[k]) != tex(order[k - 1]) ||
                                 (stage == 1 && mat(order[k]) != mat(order[k - 1]));
            if (!runEnds) continue;
            if (stage == 0)
                LiteralExchangeSort(order, first, k - 1, mat);
            else
                LiteralExchangeSort(order, first, k - 1, vis);
            first = k;
        }
    }
    return order;
}

std::vector<std::size_t> LiteralOrder(const std::vector<std::int64_t>& keys) {
    std::vector<std::size_t> order(keys.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        order[k] = k;
    if (!order.empty())
        LiteralExchangeSort(order, 0, order.size() - 1, [&](std::size_t p) { return keys[p]; });
    return order;
}

TEST(SortOrderTest, OneKeyGivesTheLiteralPermutation) {
    struct Case {
        const char* name;
        std::vector<std::int64_t> keys;
    };
    std::vector<std::int64_t> descending, sawtooth, alternating;
    // 300 entries: descending from 300 to 1, a sawtooth between -1 and 9 (k = 1 gives 8, k = 7
    // gives -1), and 0 and 1 in turn, which leaves 150 ties on either value.
    for (int k = 0; k < 300; ++k) {
        descending.push_back(300 - k);
        sawtooth.push_back(k % 7 == 0 ? -1 : 9 - k % 10);
        alternating.push_back(k % 2);
    }
    const Case cases[] = {{"empty", {}},
                          {"one", {4}},
                          {"equal", {2, 2, 2, 2}},
                          {"smaller behind equal ones", {1, 1, 1, 0, 1, 0, 0, 1}},
                          {"descending", descending},
                          {"sawtooth", sawtooth},
                          {"alternating", alternating}};
    for (const Case& c : cases)
        EXPECT_EQ(bolto::ExchangeSortOrder(c.keys), LiteralOrder(c.keys)) << c.name;
}

TEST(SortOrderTest, RandomKeysWithManyTiesGiveTheLiteralPermutation) {
    std::mt19937 random(20);
    for (int round = 0; round < 400; ++round) {
        // The first 300 rounds stay at 40 keys or fewer, the last 100 go up to 1500.
        const int size = std::uniform_int_distribution<int>(0, round < 300 ? 40 : 1500)(random);
        const int distinct = std::uniform_int_distribution<int>(1, round % 3 == 0 ? 4 : 60)(random);
        // The range holds exactly distinct values starting at -1; with distinct = 1 the keys are
        // all -1, a list of nothing but ties.
        std::uniform_int_distribution<int> key(-1, distinct - 2);
        std::vector<std::int64_t> keys(static_cast<std::size_t>(size));
        for (auto& k : keys)
            k = key(random);
        ASSERT_EQ(bolto::ExchangeSortOrder(keys), LiteralOrder(keys)) << "round " << round;
    }
}

TEST(SortOrderTest, RandomTablesSortLikeTheLiteralThreeStages) {
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        const int size = std::uniform_int_distribution<int>(0, round < 150 ? 60 : 2000)(random);
        // 7 textures, 4 materials and 3 visibilities make 84 combinations, so a table of more than
        // 84 polygons is certain to hold equal keys.
        std::uniform_int_distribution<int> tex(-1, 5), mat(0, 3), vis(1, 3);
        std::vector<Keys> keys;
        for (int k = 0; k < size; ++k)
            keys.push_back({std::int16_t(tex(random)), std::int16_t(mat(random)), vis(random)});
        const std::vector<PolyRecord> polys = Polys(keys);
        ASSERT_EQ(bolto::SortOrder(polys), LiteralSortOrder(polys)) << "round " << round;
    }
}

}  // namespace
}  // namespace test
