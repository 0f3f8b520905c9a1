/*
 * Hands a map's collision points, starts and corners to the game's shared rules and turns the
 * problems found into texts. MapProblems keeps each problem's kind for callers that filter;
 * CheckGameMap and the two question builders work on plain sentences only.
 */
#include "editor/export/MapChecks.h"

namespace quobix {

std::vector<shared::MapProblem> MapProblems(const MapPoints& points) {
    shared::MapLayout map;
    map.points = points.ColDetPnts;
    map.starts = points.StartUpPos;
    map.corners = points.MapArea;
    return shared::CheckGameMap(map);
}

std::vector<std::string> CheckGameMap(const MapPoints& points) {
    return shared::ProblemTexts(MapProblems(points));
}

std::string ProblemsQuestion(const std::vector<std::string>& problems, const char* tail) {
    std::string text = "Bolto will not play this map as expected:\n";
    for (const auto& problem : problems)
        text += "- " + problem + "\n";
    return text + tail;
}

std::string MapProblemsQuestion(const std::vector<std::string>& problems) {
    return ProblemsQuestion(problems, "Export anyway?");
}

}  // namespace quobix
