/*
 * Tests a map's corners, start places and bonus places against the game's own rules and gathers
 * one sentence for each breach. CheckGameMap runs the corner checks first and then tests the
 * starts against the field those corners span. No check stops at the first breach, so one call
 * reports them all, and an empty list means that none was found.
 */
#include "shared/rules/MapChecks.h"

#include "shared/rules/GameRules.h"
#include "shared/text/TextValues.h"

namespace shared {

namespace {

std::string Number(float value) {
    return FormatSingle(value);
}

// Inside the field shrunk by margin, bounds included, as the game keeps its movers.
bool Holds(const XzRect& f, const D3DVECTOR& p, float margin) {
    // A NaN coordinate fails these comparisons and so counts as outside, as does every place when
    // the field is narrower than twice the margin.
    return p.x >= f.minX + margin && p.x <= f.maxX - margin && p.z >= f.minZ + margin &&
           p.z <= f.maxZ - margin;
}

void CheckStartInField(const XzRect& field, const D3DVECTOR& p, float r, const std::string& who,
                       std::vector<MapProblem>& problems) {
    if (!Holds(field, p, r))
        problems.push_back({MapProblemKind::Start,
                            who + " is closer than " + Number(r) + " to the edge of the map."});
}

}  // namespace

std::vector<MapProblem> CheckMapCorners(const std::array<D3DVECTOR, 2>& a) {
    std::vector<MapProblem> problems;
    // An exact comparison: corners that differ by a hair pass here and are left to the room test
    // below.
    if (a[0].x == a[1].x)
        problems.push_back({MapProblemKind::Field, "The two map corners have the same x."});
    if (a[0].z == a[1].z)
        problems.push_back({MapProblemKind::Field, "The two map corners have the same z."});
    const XzRect field = FieldOfCorners(a[0], a[1]);
    // Shrinking takes PlayerHalfSide off both sides, hence the 2 * 2 = 4 metres in the message.
    // Corners at x 0 and 3 would leave 2 to 1, which is no room.
    if (!FreeSpotArea(field))
        problems.push_back(
            {MapProblemKind::Field,
             "The map leaves no room to place the MG and the bot anew: it must measure at least " +
                 Number(2 * PlayerHalfSide) + " in x and in z, it measures " +
                 Number(field.maxX - field.minX) + " by " + Number(field.maxZ - field.minZ) + "."});
    // With margin 0 a place right on the edge still counts as inside. A field from 0 to 50 in x
    // and z holds the place at z 12.5 and reports the one at z 57.5.
    for (const D3DVECTOR& bonus : BonusPlaces)
        if (!Holds(field, bonus, 0))
            problems.push_back({MapProblemKind::Bonus, "The bonus place (" + Number(bonus.x) +
                                                           ", 0, " + Number(bonus.z) +
                                                           ") lies outside the map."});
    return problems;
}

std::vector<MapProblem> CheckStartClear(std::span<const D3DVECTOR> points, const D3DVECTOR& p,
                                        float r, const std::string& who) {
    std::vector<MapProblem> problems;
    for (std::size_t k = 0; k < points.size(); ++k) {
        const D3DVECTOR& c = points[k];
        // The distance counts per axis and strictly: with r = 2 a point 1.9 off in both x and z is
        // reported, one exactly 2 off in x is not. The number in the text counts from 1.
        if (InSquare(p, c, r))
            problems.push_back(
                {MapProblemKind::Start, who + " is closer than " + Number(r) +
                                            " to the collision point " + std::to_string(k + 1) +
                                            " (x " + Number(c.x) + ", z " + Number(c.z) + ")."});
    }
    return problems;
}

std::vector<MapProblem> CheckGameMap(const MapLayout& map) {
    std::vector<MapProblem> problems = CheckMapCorners(map.corners);
    const XzRect field = FieldOfCorners(map.corners[0], map.corners[1]);
    const auto add = [&problems](std::vector<MapProblem> more) {
        problems.insert(problems.end(), more.begin(), more.end());
    };
    CheckStartInField(field, map.starts.player, PlayerHalfSide, PlayerStartName, problems);
    add(CheckStartClear(map.points, map.starts.player, PlayerHalfSide, PlayerStartName));
    // The MG has no half side here: it may lie on the very edge and is not tested against the
    // collision points.
    if (!Holds(field, map.starts.weapon, 0))
        problems.push_back(
            {MapProblemKind::Start, "The MG starting position lies outside the map."});
    CheckStartInField(field, map.starts.bot, BotHalfSide, BotStartName, problems);
    add(CheckStartClear(map.points, map.starts.bot, BotHalfSide, BotStartName));
    return problems;
}

// Keeps one text per problem, duplicates included, and drops the kind.
std::vector<std::string> ProblemTexts(const std::vector<MapProblem>& problems) {
    std::vector<std::string> texts;
    for (const MapProblem& p : problems)
        texts.push_back(p.text);
    return texts;
}

}  // namespace shared
