// The polygon order and batch table of runtime objects.
#include <gtest/gtest.h>

#include <tuple>

#include "game/runtime/Rv3dSort.h"

namespace test {
namespace {

using bolto::Rv3dTOCEntry;
using shared::PolyRecord;

struct Keys {
    std::int16_t tex, mat;
    std::int32_t vis;
};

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
    ASSERT_EQ(sortedA.size(), sortedB.size());
    for (std::size_t k = 0; k < sortedA.size(); ++k)
        EXPECT_EQ(sortedA[k].Vertex[0].x, sortedB[k].Vertex[0].x) << k;
    // And the result is sorted by all three keys.
    for (std::size_t k = 1; k < sortedA.size(); ++k) {
        const auto key = [](const PolyRecord& p) {
            return std::tuple(p.TexIndex, p.MatIndex, p.Visibility);
        };
        EXPECT_LE(key(sortedA[k - 1]), key(sortedA[k])) << k;
    }
}

}  // namespace
}  // namespace test
