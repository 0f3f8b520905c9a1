// The default level's answers to the export's questions: the three start points
// (player, weapon, bot), the two look angles in degrees as a user types them, the two
// map corners and the collision points. Every point is a corner of the default
// landscape, so a user can repeat the export by clicking them. Metres, y up.
#pragma once

#include <array>
#include <vector>

#include "editor/export/GameLevel.h"
#include "shared/math/MapShapes.h"
#include "shared/math/Records.h"
#include "shared/rules/GameRules.h"

namespace content {

struct LevelTable {
    shared::Starts startUpPos;
    std::array<double, 2> lookAngleDegrees;    // player, bot
    std::array<shared::D3DVECTOR, 2> mapArea;  // two opposite floor corners
    std::vector<shared::D3DVECTOR> collision;  // in the order they are clicked
};

const LevelTable& DefaultLevel();

// The look angles in radians, converted as the export converts typed degrees.
std::array<float, 2> StartUpAngles(const LevelTable& level);

// The points as the export's chain hands them to the level writer.
quobix::MapPoints MapPointsOf(const LevelTable& level);

// Collision half sides of the movers: the player's and the bot's.
using shared::BotHalfSide;
using shared::PlayerHalfSide;

}  // namespace content
