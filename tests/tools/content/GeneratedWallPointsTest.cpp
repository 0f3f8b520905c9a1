// The shipped level with collision points generated from its walls instead of the
// clicked ones: its starts stay clear and both bonus places can still be shot.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "shared/formats/ObjectFormat.h"
#include "shared/rules/MapChecks.h"
#include "shared/rules/ShotTrace.h"
#include "shared/rules/WallPoints.h"
#include "support/TempFolder.h"
#include "tools/content/GameFolder.h"
#include "tools/content/Landscape.h"
#include "tools/content/Level.h"

namespace content {
namespace {

// Both tests start from the landscape file as it is stored on disk, not from the builder's model,
// so what they check has gone through writing and reading. A fatal failure in SetUp keeps the test
// body from running on a half-filled field.
class GeneratedWallPointsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(WriteGameFolder(folder.Path()).Ok());
        shared::ObjectRecords landscape;
        ASSERT_TRUE(shared::ReadObjectFileStrict(folder / "Objects" / "Landscape.obj", landscape));
        std::vector<shared::PolyCorners> corners;
        for (const shared::PolyRecord& p : landscape.Polys) {
            const auto at = [&p](int v) {
                return D3DVECTOR{p.Vertex[v].x, p.Vertex[v].y, p.Vertex[v].z};
            };
            // Vertices 0, 1, 2 and 4 stand for the polygon's four corners; 3 is skipped.
            corners.push_back({at(0), at(1), at(2), at(4)});
        }
        const shared::WallPoints walls = shared::GenerateWallPoints(corners, 10000);
        ASSERT_FALSE(walls.cut);
        // Only the bounds, the XzRect part of the field, are assigned here; the points follow
        // separately, and the other members keep their defaults.
        static_cast<shared::XzRect&>(field) =
            shared::FieldOfCorners(level.mapArea[0], level.mapArea[1]);
        field.CollPnts = walls.points;
    }

    ::test::TempFolder folder;
    const LevelTable& level = DefaultLevel();
    shared::GameField field;
};

TEST_F(GeneratedWallPointsTest, TheShippedStartsStayClearOfTheGeneratedPoints) {
    // Without a lower bound, an almost empty list of points would leave the starts clear and prove
    // nothing.
    EXPECT_GT(field.CollPnts.size(), 300u);
    shared::MapLayout map;
    map.points = field.CollPnts;
    map.starts = level.startUpPos;
    map.corners = level.mapArea;
    // Comparing the texts with an empty list prints the problems themselves when the check fails.
    EXPECT_EQ(shared::ProblemTexts(shared::CheckGameMap(map)), std::vector<std::string>{});
}

// Aimed at the middle of each window from the player's start and from straight in
// front of the windows.
TEST_F(GeneratedWallPointsTest, BothBonusPlacesCanStillBeShot) {
    const D3DVECTOR start{level.startUpPos.player.x, 2.8f, level.startUpPos.player.z};
    struct Shot {
        D3DVECTOR eye;
        std::size_t place;
    };
    const Shot shots[] = {{start, 0}, {start, 1}, {{20, 2.8f, 12.5f}, 0}, {{20, 2.8f, 57.5f}, 1}};
    for (const Shot& s : shots) {
        const D3DVECTOR& place = BonusPlaces[s.place];
        const D3DVECTOR aim{place.x - s.eye.x, (WindowBottom + WindowTop) / 2 - s.eye.y,
                            place.z - s.eye.z};
        const float length = std::sqrt(aim.x * aim.x + aim.y * aim.y + aim.z * aim.z);
        const D3DVECTOR dir{aim.x / length, aim.y / length, aim.z / length};
        // The direction has length 1, whatever the distance to the window. Each shot is judged
        // only by the flag of the place it was aimed at.
        const shared::ShotResult shot = shared::TraceShot(field, std::nullopt, s.eye, dir);
        EXPECT_TRUE(shot.bonus[s.place]) << "from " << s.eye.x << ", " << s.eye.z;
    }
}

}  // namespace
}  // namespace content
