// What the game relies on in a map, checked before the export writes it: the field
// covers the places the game puts the bot's free spots and the bonuses, the player
// and the bot start clear of the edges and of every collision point, the MG lies
// inside the field, and the field has an area. Metres, as the level files hold them.
#pragma once

#include <string>
#include <vector>

#include "editor/export/GameLevel.h"
#include "shared/ObjectFormat.h"

namespace quobix {

// The game's limit of polygons in one level.
inline constexpr int GameMaxPolys = shared::GamePolyLimit;

// Radii the game moves the player and the bot with.
inline constexpr float PlayerRadius = 2.0f;
inline constexpr float BotRadius = 1.5f;

// One sentence per problem; empty when the game can play the map as it is.
std::vector<std::string> CheckGameMap(const MapPoints& points);

// The Yes/No question listing the problems.
std::string MapProblemsQuestion(const std::vector<std::string>& problems);

}  // namespace quobix
