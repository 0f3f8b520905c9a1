// The vertex grid's cells: every point within reach is a candidate, also after moves
// that grow the table, and points too far out for the cells are refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "editor/scene/VertexGrid.h"

namespace quobix {
namespace {

using shared::D3DVECTOR;

bool WithinReach(const D3DVECTOR& a, const D3DVECTOR& b, double reach) {
    return std::fabs(double(a.x) - b.x) <= reach && std::fabs(double(a.y) - b.y) <= reach &&
           std::fabs(double(a.z) - b.z) <= reach;
}

std::vector<int> CandidatesOf(const VertexGrid& grid, const D3DVECTOR& p) {
    std::vector<int> out;
    grid.Candidates(p, out);
    std::sort(out.begin(), out.end());
    return out;
}

// Every filed slot within reach of q is among its candidates, each once.
void ExpectAllWithinReach(const VertexGrid& grid, const std::vector<D3DVECTOR>& at,
                          const D3DVECTOR& q, double reach) {
    const std::vector<int> found = CandidatesOf(grid, q);
    EXPECT_TRUE(std::adjacent_find(found.begin(), found.end()) == found.end());
    for (int s = 0; s < int(at.size()); ++s)
        if (WithinReach(at[s], q, reach))
            EXPECT_TRUE(std::binary_search(found.begin(), found.end(), s)) << "slot " << s;
}

TEST(VertexGridTest, FindsEveryPointWithinReachAfterInsertsAndMoves) {
    const struct {
        double reach;
        float scale;
    } cases[] = {{0.1, 1}, {0.5, 1}, {1e-21, 1e-20f}, {10, 1000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "reach " << c.reach);
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> coord(-c.scale, c.scale);
        const auto random = [&] { return D3DVECTOR{coord(rng), coord(rng), coord(rng)}; };
        constexpr int slots = 600;
        std::vector<D3DVECTOR> at(slots);
        VertexGrid grid;
        ASSERT_TRUE(grid.Init(c.reach, slots));
        for (int s = 0; s < slots; ++s)
            ASSERT_TRUE(grid.Insert(s, at[s] = random()));
        // The moves bring slots to more new cells than the first table has room for.
        for (int round = 0; round < 9; ++round) {
            for (int s = round; s < slots; s += 3) {
                const D3DVECTOR to = s % 2 ? random() : at[(s * 7) % slots];
                grid.Move(s, to);
                at[s] = to;
            }
            for (int q = 0; q < 200; ++q) {
                const D3DVECTOR p = q % 2 ? random() : at[q];
                ExpectAllWithinReach(grid, at, p, c.reach);
                if (::testing::Test::HasFailure()) return;
            }
        }
    }
}

TEST(VertexGridTest, AMovedSlotLeavesItsOldCell) {
    VertexGrid grid;
    ASSERT_TRUE(grid.Init(0.1, 3));
    ASSERT_TRUE(grid.Insert(0, {0, 0, 0}));
    ASSERT_TRUE(grid.Insert(1, {0.01f, 0, 0}));
    ASSERT_TRUE(grid.Insert(2, {0, 0.02f, 0}));
    grid.Move(1, {50, 50, 50});
    EXPECT_EQ(CandidatesOf(grid, {0, 0, 0}), (std::vector<int>{0, 2}));
    EXPECT_EQ(CandidatesOf(grid, {50, 50, 50}), (std::vector<int>{1}));
    // Within the same cell nothing changes; to a place that is not finite, filed nowhere.
    grid.Move(2, {0, 0.03f, 0});
    EXPECT_EQ(CandidatesOf(grid, {0, 0, 0}), (std::vector<int>{0, 2}));
    grid.Move(0, {std::numeric_limits<float>::quiet_NaN(), 0, 0});
    EXPECT_EQ(CandidatesOf(grid, {0, 0, 0}), (std::vector<int>{2}));
    grid.Move(0, {0, 0, 0});
    EXPECT_EQ(CandidatesOf(grid, {0, 0, 0}), (std::vector<int>{0, 2}));
}

TEST(VertexGridTest, RefusesWhatTheCellsCannotHold) {
    const float inf = std::numeric_limits<float>::infinity();
    VertexGrid grid;
    EXPECT_FALSE(grid.Init(std::numeric_limits<double>::infinity(), 4));
    EXPECT_FALSE(grid.Init(0, 4));
    EXPECT_FALSE(grid.Init(std::nan(""), 4));
    EXPECT_FALSE(grid.Init(1e-320, 4));

    ASSERT_TRUE(grid.Init(0.1, 4));
    // 2^40 cells of 0.202 m are about 2.2e11 m.
    EXPECT_TRUE(grid.Fits({1e11f, -1e11f, 0}));
    EXPECT_FALSE(grid.Fits({0, 0, 1e12f}));
    EXPECT_FALSE(grid.Insert(0, {1e12f, 0, 0}));
    EXPECT_TRUE(CandidatesOf(grid, {1e12f, 0, 0}).empty());
    // Points not finite are never near anything: accepted and filed nowhere.
    EXPECT_TRUE(grid.Fits({inf, 0, 0}));
    EXPECT_TRUE(grid.Insert(1, {inf, 0, 0}));
    EXPECT_TRUE(CandidatesOf(grid, {inf, 0, 0}).empty());
    ASSERT_TRUE(grid.Insert(2, {1e11f, 0, 0}));
    EXPECT_EQ(CandidatesOf(grid, {1e11f, 0, 0}), (std::vector<int>{2}));
}

}  // namespace
}  // namespace quobix
