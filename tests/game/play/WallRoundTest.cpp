// Rounds on a level whose walls carry generated collision points: walking at a wall
// never crosses it, and a shot at it stops there.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "game/play/Movement.h"
#include "game/play/Weapon.h"
#include "shared/math/Rotation.h"
#include "shared/rules/WallPoints.h"
#include "support/RecordingObjects.h"

namespace bolto {
namespace {

// A wall across the whole field at z = 35, from the floor to 3 m, and a short one
// standing diagonally in the south.
Round WalledRound() {
    Round r = test::OpenRound();
    const std::vector<shared::PolyCorners> walls = {
        {D3DVECTOR{0, 0, 35}, D3DVECTOR{60, 0, 35}, D3DVECTOR{60, 3, 35}, D3DVECTOR{0, 3, 35}},
        {D3DVECTOR{10, 0, 10}, D3DVECTOR{20, 0, 20}, D3DVECTOR{20, 3, 20}, D3DVECTOR{10, 3, 10}},
    };
    r.field.CollPnts = shared::GenerateWallPoints(walls, 10000).points;
    return r;
}

KeyState Up() {
    KeyState keys{};
    keys[KeyUp] = 0x80;
    return keys;
}

TEST(WallRoundTest, WalkingAtTheWallForTenSecondsReachesItButNeverCrossesIt) {
    for (const float yaw : {0.0f, 0.3f, 0.785375f, 1.2f, 5.1f, 5.497625f}) {
        for (const bool north : {false, true}) {
            Round r = WalledRound();
            r.FrameTime = 0.02f;
            r.bot.BotState = BotDead;
            r.PlayerPos = {30, 0, north ? 45.0f : 25.0f};
            r.EyePos = {r.PlayerPos.x, 2.8f, r.PlayerPos.z};
            r.ViewAngles = {0, north ? yaw + 3.1415f : yaw, 0};
            test::RecordingObjects objects;
            const D3DVECTOR dir = shared::RotateVector({0, 0, 1}, r.ViewAngles);
            for (int frame = 0; frame < 500; ++frame) {  // 10 s at 0.02 s
                MovePlayer(r, Up(), dir, objects);
                if (north)
                    ASSERT_GE(r.PlayerPos.z, 37) << "yaw " << yaw << " frame " << frame;
                else
                    ASSERT_LE(r.PlayerPos.z, 33) << "yaw " << yaw << " frame " << frame;
            }
            // The player walked up to the wall's squares (2 m before its points).
            EXPECT_NEAR(r.PlayerPos.z, north ? 37 : 33, 0.13f) << "yaw " << yaw;
            EXPECT_EQ(r.EyePos.z, r.PlayerPos.z) << "yaw " << yaw;
        }
    }
}

TEST(WallRoundTest, TheDiagonalWallHoldsThePlayerBack) {
    // Walking north-west from the south-east of the diagonal wall x = z.
    Round r = WalledRound();
    r.FrameTime = 0.02f;
    r.bot.BotState = BotDead;
    r.PlayerPos = {19, 0, 12};
    r.EyePos = {19, 2.8f, 12};
    test::RecordingObjects objects;
    for (const float yaw : {0.785375f, 1.2f, 0.4f}) {
        const D3DVECTOR start = r.PlayerPos;
        const D3DVECTOR dir = shared::RotateVector({0, 0, 1}, {0, yaw, 0});
        for (int frame = 0; frame < 300; ++frame) {
            MovePlayer(r, Up(), dir, objects);
            const bool beside =
                r.PlayerPos.z > 8 && r.PlayerPos.z < 22 && r.PlayerPos.x > 8 && r.PlayerPos.x < 22;
            if (beside) {
                ASSERT_GT(r.PlayerPos.x - r.PlayerPos.z, 0) << yaw << " " << frame;
            }
        }
        // It walked up against the wall: within the 2 m squares of points on x = z.
        EXPECT_LT(r.PlayerPos.x - r.PlayerPos.z, 4) << yaw;
        if (yaw == 0.785375f)
            EXPECT_GT(std::hypot(r.PlayerPos.x - start.x, r.PlayerPos.z - start.z), 2);
    }
}

TEST(WallRoundTest, AShotAtTheWallStopsThereAndSparesTheBotBehindIt) {
    Round r = WalledRound();
    r.bot.BotState = BotWalking;
    int shots = 0;
    for (float x = 5; x <= 55; x += 0.5f) {
        r.bot.BotPos = {x, 0, 45};
        const D3DVECTOR eye{30, 2.8f, 25};
        const D3DVECTOR aim{x - eye.x, 1.5f - eye.y, 45 - eye.z};
        const float l = std::sqrt(aim.x * aim.x + aim.y * aim.y + aim.z * aim.z);
        const D3DVECTOR dir{aim.x / l, aim.y / l, aim.z / l};
        EXPECT_EQ(TraceShot(r, eye, dir), Trace::Ends) << x;
        const shared::ShotResult shot = shared::TraceShot(r.field, r.bot.BotPos, eye, dir);
        EXPECT_LE(eye.z + dir.z * shot.distance, 35) << x;
        ++shots;
    }
    EXPECT_EQ(shots, 101);
}

}  // namespace
}  // namespace bolto
