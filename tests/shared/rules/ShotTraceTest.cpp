#include "shared/rules/ShotTrace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "shared/math/Rotation.h"

namespace shared {
namespace {

GameField Field(float maxX, float maxZ, std::vector<D3DVECTOR> points = {}) {
    GameField f;
    f.minX = 0;
    f.maxX = maxX;
    f.minZ = 0;
    f.maxZ = maxZ;
    f.CollPnts = std::move(points);
    return f;
}

D3DVECTOR Towards(const D3DVECTOR& from, const D3DVECTOR& to) {
    const D3DVECTOR d{to.x - from.x, to.y - from.y, to.z - from.z};
    const float l = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return {d.x / l, d.y / l, d.z / l};
}

TEST(ShotTraceTest, ACentredAimHitsTheBotAtEveryDistance) {
    const GameField field = Field(100, 100);
    const D3DVECTOR eye{50, 2.8f, 50};
    int shots = 0;
    for (const float heading : {0.0f, 0.785375f, 1.57075f, 2.5f, 3.1415f, 4.0f, 5.497625f}) {
        const D3DVECTOR ahead = RotateVector({0, 0, 1}, {0, heading, 0});
        for (int step = 20; step <= 800; ++step) {  // 1 m to 40 m in 0.05 m steps
            const float d = static_cast<float>(step) * 0.05f;
            const D3DVECTOR bot{eye.x + ahead.x * d, 0, eye.z + ahead.z * d};
            const D3DVECTOR dir = Towards(eye, {bot.x, 1.5f, bot.z});
            const ShotResult shot = TraceShot(field, bot, eye, dir);
            ASSERT_EQ(shot.end, ShotEnd::BotHit) << "heading " << heading << " distance " << d;
            ++shots;
        }
    }
    EXPECT_EQ(shots, 7 * 781);
}

TEST(ShotTraceTest, TheShotEndsWhereItFirstMeetsSomething) {
    const GameField field = Field(60, 70, {{30, 0, 35}, {40, 6.5f, 30}});
    const D3DVECTOR eye{30, 2.8f, 30};
    struct Case {
        const char* what;
        D3DVECTOR from, dir;
        std::optional<D3DVECTOR> bot;
        ShotEnd end;
        float distance;
    };
    const float down = std::sin(1.0f), up = std::sin(1.0f);
    const Case cases[] = {
        {"the point before the bot", eye, {0, 0, 1}, D3DVECTOR{30, 0, 40}, ShotEnd::Ends, 4.6f},
        {"the bot before the point", eye, {0, 0, 1}, D3DVECTOR{30, 0, 33}, ShotEnd::BotHit, 2.6f},
        {"the bot over the point at the same distance",
         eye,
         {0, 0, 1},
         D3DVECTOR{30, 0, 35},
         ShotEnd::BotHit,
         4.6f},
        {"the field's edge", eye, {0, 0, -1}, std::nullopt, ShotEnd::Ends, 30},
        {"a point whatever its height", eye, {1, 0, 0}, std::nullopt, ShotEnd::Ends, 9.6f},
        {"the floor looking down", eye, RotateVector({0, 0, 1}, {-1, 0, 0}), std::nullopt,
         ShotEnd::Ends, 2.8f / down},
        {"the top of the band looking up", eye, RotateVector({0, 0, 1}, {1, 0, 0}), std::nullopt,
         ShotEnd::Ends, 0.2f / up},
        {"over the bot at the band's top",
         {30, 3, 30},
         {0, 0, -1},
         D3DVECTOR{30, 0, 20},
         ShotEnd::Ends,
         30},
        {"from outside the field", {-1, 1, 30}, {1, 0, 0}, D3DVECTOR{1, 0, 30}, ShotEnd::Ends, 0},
    };
    for (const Case& c : cases) {
        const ShotResult shot = TraceShot(field, c.bot, c.from, c.dir);
        EXPECT_EQ(shot.end, c.end) << c.what;
        EXPECT_NEAR(shot.distance, c.distance, 1e-4) << c.what;
    }
}

TEST(ShotTraceTest, ARayClippingASquaresCornerStopsThere) {
    const GameField field = Field(60, 70, {{20, 0, 20}});  // square 19.6 .. 20.4
    const D3DVECTOR dir{std::sqrt(0.5f), 0, -std::sqrt(0.5f)};
    // Along x + z = 40.7 the ray is inside from x = 20.3 to 20.4.
    const ShotResult clip = TraceShot(field, std::nullopt, {10, 1, 30.7f}, dir);
    EXPECT_NEAR(clip.distance, 10.3f * std::sqrt(2.0f), 1e-3);
    // Along x + z = 40.81 it passes beside the corner, to the edge z = 0.
    const ShotResult pass = TraceShot(field, std::nullopt, {10, 1, 30.81f}, dir);
    EXPECT_NEAR(pass.distance, 30.81f * std::sqrt(2.0f), 1e-3);
}

TEST(ShotTraceTest, ARowOfPointsSevenTenthsApartStopsShotsAtEveryAngle) {
    std::vector<D3DVECTOR> row;
    for (int k = 0; k <= 28; ++k)
        row.push_back({10 + 0.7f * static_cast<float>(k), 0, 30});  // 10 .. 29.6
    const GameField field = Field(60, 70, row);
    int shots = 0;
    for (const D3DVECTOR eye : {D3DVECTOR{20, 2.8f, 20}, D3DVECTOR{20, 2.8f, 29}}) {
        for (int i = 0; i <= 960; ++i) {  // every 2 cm along the row
            const D3DVECTOR aim{10.2f + 0.02f * static_cast<float>(i), 2.8f, 30};
            const D3DVECTOR dir = Towards(eye, aim);
            const ShotResult shot = TraceShot(field, std::nullopt, eye, dir);
            const float z = eye.z + dir.z * shot.distance;
            ASSERT_LE(z, 29.6f + 1e-4f) << "aim x " << aim.x << " from z " << eye.z;
            ++shots;
        }
    }
    EXPECT_EQ(shots, 2 * 961);
    // A shot along the row itself stops at its first square.
    const ShotResult along = TraceShot(field, std::nullopt, {2, 1, 30}, {1, 0, 0});
    EXPECT_NEAR(along.distance, 7.6f, 1e-4);
}

TEST(ShotTraceTest, BonusPlacesCountWhenPassedBeforeTheShotEnds) {
    GameField field = Field(60, 70);
    // Along x = 3.5 from the south: through both places to the far edge.
    ShotResult shot = TraceShot(field, std::nullopt, {3.5f, 1, 5}, {0, 0, 1});
    EXPECT_EQ(shot.bonus, (std::array<bool, 2>{true, true}));
    // A point between them stops it after the first.
    field.CollPnts = {{3.5f, 0, 30}};
    shot = TraceShot(field, std::nullopt, {3.5f, 1, 5}, {0, 0, 1});
    EXPECT_EQ(shot.bonus, (std::array<bool, 2>{true, false}));
    // A bot in front of the first place takes the shot.
    shot = TraceShot(field, D3DVECTOR{3.5f, 0, 9}, {3.5f, 1, 5}, {0, 0, 1});
    EXPECT_EQ(shot.end, ShotEnd::BotHit);
    EXPECT_EQ(shot.bonus, (std::array<bool, 2>{false, false}));
    // A place whose square starts exactly where the shot stops (here the field's edge)
    // counts: at equal distances the places come first.
    GameField cut = Field(60, 70);
    cut.minX = 4.5f;  // the first place's square is 2.5 .. 4.5 in x
    shot = TraceShot(cut, std::nullopt, {10, 1, 12.5f}, {-1, 0, 0});
    EXPECT_EQ(shot.distance, 5.5f);
    EXPECT_EQ(shot.bonus, (std::array<bool, 2>{true, false}));
    // Passing just beside a place's square does not count; the square's side is open.
    shot = TraceShot(Field(60, 70), std::nullopt, {4.5f, 1, 5}, {0, 0, 1});
    EXPECT_EQ(shot.bonus, (std::array<bool, 2>{false, false}));
}

TEST(ShotTraceTest, TheTraceStopsAfterTheFieldsDiagonalPlusTwo) {
    EXPECT_NEAR(TraceBound(Field(60, 70)), 94.2442f, 1e-3);  // sqrt(60² + 70² + 3²) + 2
    GameField huge;
    huge.minX = huge.minZ = -1e30f;
    huge.maxX = huge.maxZ = 1e30f;
    EXPECT_EQ(TraceBound(huge), 100000);
    const ShotResult shot = TraceShot(huge, std::nullopt, {0, 1, 0}, {1, 0, 0});
    EXPECT_EQ(shot.end, ShotEnd::Ends);
    EXPECT_EQ(shot.distance, 100000);
    huge.maxX = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(TraceBound(huge), 100000);
}

}  // namespace
}  // namespace shared
