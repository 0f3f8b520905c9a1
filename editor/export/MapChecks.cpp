#include "editor/export/MapChecks.h"

#include <algorithm>
#include <cmath>

#include "shared/LevelFiles.h"
#include "shared/TextValues.h"

namespace quobix {

namespace {

struct Field {
    float minX, maxX, minZ, maxZ;
    bool Holds(float x, float z, float margin = 0) const {
        return x >= minX + margin && x <= maxX - margin && z >= minZ + margin && z <= maxZ - margin;
    }
};

std::string Number(float value) {
    return shared::FormatSingle(value);
}

// The game stops a mover of radius r nearer than r to a point in both x and z.
bool Blocked(const D3DVECTOR& p, const D3DVECTOR& point, float r) {
    return std::fabs(p.x - point.x) < r && std::fabs(p.z - point.z) < r;
}

void CheckStart(const Field& field, const MapPoints& points, const D3DVECTOR& p, float r,
                const std::string& who, std::vector<std::string>& problems) {
    if (!field.Holds(p.x, p.z, r))
        problems.push_back(who + " is closer than " + Number(r) + " to the edge of the map.");
    for (std::size_t k = 0; k < points.ColDetPnts.size(); ++k) {
        const D3DVECTOR& c = points.ColDetPnts[k];
        if (Blocked(p, c, r))
            problems.push_back(who + " is closer than " + Number(r) + " to the collision point " +
                               std::to_string(k + 1) + " (x " + Number(c.x) + ", z " + Number(c.z) +
                               ").");
    }
}

}  // namespace

std::vector<std::string> CheckGameMap(const MapPoints& points) {
    std::vector<std::string> problems;
    const auto& a = points.MapArea;
    const Field field{std::min(a[0].x, a[1].x), std::max(a[0].x, a[1].x), std::min(a[0].z, a[1].z),
                      std::max(a[0].z, a[1].z)};
    if (a[0].x == a[1].x) problems.push_back("The two map corners have the same x.");
    if (a[0].z == a[1].z) problems.push_back("The two map corners have the same z.");
    if (!(field.minX <= 4 && field.maxX >= 54 && field.minZ <= 10 && field.maxZ >= 60))
        problems.push_back(
            "The map does not cover the area where the game places the bot and the bonuses "
            "(x 4 to 54, z 10 to 60).");
    for (const D3DVECTOR bonus : {D3DVECTOR{3.5f, 0, 12.5f}, D3DVECTOR{3.5f, 0, 57.5f}})
        if (!field.Holds(bonus.x, bonus.z))
            problems.push_back("The bonus place (3.5, 0, " + Number(bonus.z) +
                               ") lies outside the map.");
    CheckStart(field, points, points.StartUpPos[0], PlayerRadius, "Your starting position",
               problems);
    if (!field.Holds(points.StartUpPos[1].x, points.StartUpPos[1].z))
        problems.push_back("The MG starting position lies outside the map.");
    CheckStart(field, points, points.StartUpPos[2], BotRadius, "The bot's starting position",
               problems);
    return problems;
}

std::string MapProblemsQuestion(const std::vector<std::string>& problems) {
    std::string text = "Bolto will not play this map as expected:\n";
    for (const auto& problem : problems)
        text += "- " + problem + "\n";
    return text + "Export anyway?";
}

}  // namespace quobix
