#include "shared/rules/PointGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace shared {
namespace {

std::vector<D3DVECTOR> Around(const PointGrid& grid, const D3DVECTOR& p) {
    std::vector<D3DVECTOR> seen;
    grid.AnyAround(p, [&seen](const D3DVECTOR& q) {
        seen.push_back(q);
        return false;
    });
    return seen;
}

TEST(PointGridTest, EveryPointLessThanACellSideAwayInXAndZIsVisited) {
    // Points on a 0.5 m lattice over [-6, 6]; cells of 2 m; places on, beside and
    // between cell bounds, on both sides of 0.
    PointGrid grid(2);
    std::vector<D3DVECTOR> all;
    for (float x = -6; x <= 6; x += 0.5f)
        for (float z = -6; z <= 6; z += 0.5f) {
            all.push_back({x, 0, z});
            grid.Add(all.back());
        }
    for (const D3DVECTOR p : {D3DVECTOR{0, 0, 0}, D3DVECTOR{-0.01f, 0, 0.01f},
                              D3DVECTOR{1.99f, 0, -2}, D3DVECTOR{-3.25f, 0, 2.75f}}) {
        const std::vector<D3DVECTOR> seen = Around(grid, p);
        for (const D3DVECTOR& q : all) {
            if (!(std::fabs(q.x - p.x) < 2 && std::fabs(q.z - p.z) < 2)) continue;
            const bool found = std::find(seen.begin(), seen.end(), q) != seen.end();
            EXPECT_TRUE(found) << p.x << ", " << p.z << ": " << q.x << ", " << q.z;
        }
        for (const D3DVECTOR& q : seen)  // nothing farther than the eight cells around
            EXPECT_TRUE(std::fabs(q.x - p.x) < 4 && std::fabs(q.z - p.z) < 4);
    }
}

TEST(PointGridTest, VisitsCellByCellInTheOrderAddedAndStopsAtTheFirstTrue) {
    PointGrid grid(1);
    grid.Add({0.5f, 0, 0.5f});
    grid.Add({-0.5f, 0, 0.5f});  // the cell below in x: visited first
    grid.Add({0.25f, 0, 0.75f});
    grid.Add({0.5f, 0, -0.5f});  // the cell below in z: before the own cell
    EXPECT_EQ(Around(grid, {0.5f, 0, 0.5f}),
              (std::vector<D3DVECTOR>{
                  {-0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {0.25f, 0, 0.75f}}));

    int visits = 0;
    EXPECT_TRUE(grid.AnyAround({0.5f, 0, 0.5f}, [&visits](const D3DVECTOR& q) {
        ++visits;
        return q.z > 0 && q.x > 0;
    }));
    EXPECT_EQ(visits, 3);
    EXPECT_FALSE(grid.AnyAround({10, 0, 10}, [](const D3DVECTOR&) { return true; }));
}

}  // namespace
}  // namespace shared
