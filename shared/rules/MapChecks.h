// What the game relies on in a map, checked before a level is written or played: the
// corners span a field with room for free spots, the bonus places lie in it, the
// player and the bot start clear of its edges and of every collision point, and the
// MG lies inside it. Metres, as the level files hold them; one sentence per problem.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "shared/math/MapShapes.h"
#include "shared/math/Records.h"

namespace shared {

enum class MapProblemKind {
    Field,  // the corners: the game cannot play the map as expected
    Start,  // a start place
    Bonus,  // costs only the window bonus
};

struct MapProblem {
    MapProblemKind kind = MapProblemKind::Field;
    std::string text;
    friend bool operator==(const MapProblem&, const MapProblem&) = default;
};

// The map's points as the export collects them.
struct MapLayout {
    std::span<const D3DVECTOR> points;  // collision points
    Starts starts;
    std::array<D3DVECTOR, 2> corners{};  // two opposite corners of the field
};

// The corners alone: equal in x or z, no room for free spots, bonus places outside.
std::vector<MapProblem> CheckMapCorners(const std::array<D3DVECTOR, 2>& corners);

// A start against the collision points known so far (who: "Your starting position",
// "The bot's starting position"; r: that mover's half side).
std::vector<MapProblem> CheckStartClear(std::span<const D3DVECTOR> points, const D3DVECTOR& start,
                                        float r, const std::string& who);

// Everything, in the order: corners, player, MG, bot.
std::vector<MapProblem> CheckGameMap(const MapLayout& map);

// The texts of the problems, in order.
std::vector<std::string> ProblemTexts(const std::vector<MapProblem>& problems);

inline constexpr const char* PlayerStartName = "Your starting position";
inline constexpr const char* BotStartName = "The bot's starting position";

}  // namespace shared
