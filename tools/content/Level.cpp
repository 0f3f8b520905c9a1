#include "tools/content/Level.h"

#include "shared/formats/LevelFiles.h"

namespace content {

const LevelTable& DefaultLevel() {
    static const LevelTable level = {
        // The player starts at the south end looking north over the field, the weapon
        // lies straight ahead, and the bot stands further on, facing the player.
        {{29, 0, 12.5f}, {29, 0, 21.5f}, {29, 0, 44}},
        {0, 0},
        {{{2, 0, 8}, {56, 0, 62}}},
        {
            // Brick wall west of the middle, along x at z = 30.
            {8, 0, 30},
            {10.5f, 0, 30},
            {13, 0, 30},
            {15.5f, 0, 30},
            {18, 0, 30},
            // Brick wall east of the middle, along z at x = 38.
            {38, 0, 36},
            {38, 0, 38.5f},
            {38, 0, 41},
            {38, 0, 43.5f},
            {38, 0, 46},
            // Brick wall in the north, along x at z = 52.
            {22, 0, 52},
            {24.5f, 0, 52},
            {27, 0, 52},
            {29.5f, 0, 52},
            {32, 0, 52},
            // Crates: the middle of their bottoms.
            {8, 0, 17},
            {10.5f, 0, 17},
            {47, 0, 55},
            {49.5f, 0, 53.5f},
            {34, 0, 41},
            // Lamp pillars: the middle of their plinths.
            {20, 0, 46},
            {44, 0, 22},
            // Trees: the tips of their crowns.
            {20, 6.5f, 18},
            {14, 6.5f, 48},
            {48, 6.5f, 32},
            {50, 6.5f, 14},
        },
    };
    return level;
}

std::array<float, 2> StartUpAngles(const LevelTable& level) {
    return {shared::LookAngleRadians(level.lookAngleDegrees[0]),
            shared::LookAngleRadians(level.lookAngleDegrees[1])};
}

quobix::MapPoints MapPointsOf(const LevelTable& level) {
    quobix::MapPoints points;
    points.ColDetPnts = level.collision;
    points.StartUpPos = level.startUpPos;
    points.StartUpAngle = StartUpAngles(level);
    points.MapArea = level.mapArea;
    return points;
}

}  // namespace content
