// What the game relies on in a map, checked before the export writes it, by the game's
// own rules in shared/MapChecks: the field leaves room for free spots and holds the
// bonus places, the player and the bot start clear of the edges and of every collision
// point, the MG lies inside the field. Metres, as the level files hold them.
#pragma once

#include <string>
#include <vector>

#include "editor/export/GameLevel.h"
#include "shared/formats/ObjectFormat.h"
#include "shared/rules/MapChecks.h"

namespace quobix {

// The game's limit of polygons in one level.
inline constexpr int GameMaxPolys = shared::GamePolyLimit;

// The problems with their kinds, in the order of CheckGameMap.
std::vector<shared::MapProblem> MapProblems(const MapPoints& points);

// One sentence per problem; empty when the game can play the map as it is.
std::vector<std::string> CheckGameMap(const MapPoints& points);

// The Yes/No question listing the problems, one "- " line each, ending with the tail.
std::string ProblemsQuestion(const std::vector<std::string>& problems, const char* tail);
// That question ending "Export anyway?".
std::string MapProblemsQuestion(const std::vector<std::string>& problems);

}  // namespace quobix
