/*
 * Pins down which map layouts are accepted and which problem texts, in which order, a refused one
 * yields. In the main table each row alters a fresh copy of a valid layout and compares the full
 * result of CheckGameMap, while other tests call CheckMapCorners and CheckStartClear directly.
 * Many rows come in pairs, one exactly on a limit and one a hundredth past it, so turning a "less
 * than" into a "less than or equal" in the rules makes a row fail.
 */
#include "shared/rules/MapChecks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace shared {
namespace {

const std::vector<D3DVECTOR> Points{{20, 0, 30}};

// The shipped level's field and starts, one collision point.
MapLayout Good() {
    MapLayout map;
    map.points = Points;
    // The order is player, MG, bot. The field spans x 2 to 56 and z 8 to 62, so the player at z
    // 12.5 stands 4.5 from the near edge and a row can move one start without upsetting the
    // others.
    map.starts = {D3DVECTOR{29, 0, 12.5f}, D3DVECTOR{29, 1, 21.5f}, D3DVECTOR{29, 0, 44}};
    map.corners = {D3DVECTOR{2, 0, 8}, D3DVECTOR{56, 0, 62}};
    return map;
}

// The change function edits a fresh Good() layout. The problems are the exact texts in their exact
// order, and an empty list means the layout must pass.
struct Case {
    const char* what;
    std::function<void(MapLayout&)> change;
    std::vector<std::string> problems;
};

const std::string PlayerEdge = "Your starting position is closer than 2 to the edge of the map.";
const std::string PlayerPoint =
    "Your starting position is closer than 2 to the collision point 1 (x 20, z 30).";
const std::string BotEdge =
    "The bot's starting position is closer than 1.5 to the edge of the map.";
const std::string BotPoint =
    "The bot's starting position is closer than 1.5 to the collision point 1 (x 20, z 30).";
const std::string MgOutside = "The MG starting position lies outside the map.";
const std::string FirstBonus = "The bonus place (3.5, 0, 12.5) lies outside the map.";
const std::string SecondBonus = "The bonus place (3.5, 0, 57.5) lies outside the map.";

TEST(MapChecksTest, EachCheckAtItsBoundary) {
    const Case cases[] = {
        {"the shipped level", [](MapLayout&) {}, {}},
        {"player exactly 2 from the edge",
         [](MapLayout& m) {
             m.starts.player = {4, 0, 30};
         },
         {}},
        {"player 1.99 from the edge",
         [](MapLayout& m) {
             m.starts.player = {3.99f, 0, 30};
         },
         {PlayerEdge}},
        {"player exactly 2 from the far edge",
         [](MapLayout& m) {
             m.starts.player = {29, 0, 60};
         },
         {}},
        {"player past the far edge",
         [](MapLayout& m) {
             m.starts.player = {29, 0, 60.01f};
         },
         {PlayerEdge}},
        {"player exactly 2 from the point",
         [](MapLayout& m) {
             // Here x differs by 2 and z by only 1: reaching the limit on one axis is enough to be
             // clear.
             m.starts.player = {22, 0, 31};
         },
         {}},
        {"player exactly 2 from the point in z",
         [](MapLayout& m) {
             m.starts.player = {21, 0, 28};
         },
         {}},
        {"player just inside the point's square",
         [](MapLayout& m) {
             // Both offsets are 1.99, a straight-line distance of about 2.81, yet it is a problem.
             // Clearance is measured per axis, as a square and not as a circle.
             m.starts.player = {21.99f, 0, 31.99f};
         },
         {PlayerPoint}},
        {"bot exactly 1.5 from the edge",
         [](MapLayout& m) {
             // The far edge is at 56 and 56 - 54.5 = 1.5, which would already be too close for the
             // player, who needs 2.
             m.starts.bot = {54.5f, 0, 40};
         },
         {}},
        {"bot 1.49 from the edge",
         [](MapLayout& m) {
             m.starts.bot = {54.51f, 0, 40};
         },
         {BotEdge}},
        {"bot exactly 1.5 from the point",
         [](MapLayout& m) {
             m.starts.bot = {21.5f, 0, 30};
         },
         {}},
        {"bot just inside the point's square",
         [](MapLayout& m) {
             m.starts.bot = {21.49f, 0, 30};
         },
         {BotPoint}},
        {"MG on the field's edge in z",
         [](MapLayout& m) {
             // The MG only has to lie within the field, edge included; no distance from the edge
             // is asked of it.
             m.starts.weapon = {29, 1, 62};
         },
         {}},
        {"MG past the edge in z",
         [](MapLayout& m) {
             m.starts.weapon = {29, 1, 62.01f};
         },
         {MgOutside}},
        {"MG before the near edge in z",
         [](MapLayout& m) {
             m.starts.weapon = {29, 1, 7.99f};
         },
         {MgOutside}},
        {"field edges at 4, 54, 10 and 60",
         [](MapLayout& m) {
             // Both bonus places have x 3.5, now short of the edge at 4. The player at z 12.5 is
             // still 2.5 from the edge at 10, so no start problem joins them.
             m.corners = {D3DVECTOR{4, 0, 10}, D3DVECTOR{54, 0, 60}};
         },
         {FirstBonus, SecondBonus}},
        {"field edges on the bonus places",
         [](MapLayout& m) {
             // The larger corner comes first, so the rules may not rely on corner order. A bonus
             // place on the edge itself counts as inside.
             m.corners = {D3DVECTOR{54, 0, 57.5f}, D3DVECTOR{3.5f, 0, 12.5f}};
             // Left at z 12.5 the player would stand on the new edge and add a problem of its own.
             m.starts.player = {29, 0, 30};
         },
         {}},
        {"field just short of the second bonus place",
         [](MapLayout& m) {
             m.corners = {D3DVECTOR{2, 0, 8}, D3DVECTOR{56, 0, 57.49f}};
         },
         {SecondBonus}},
    };
    for (const Case& c : cases) {
        MapLayout map = Good();
        c.change(map);
        EXPECT_EQ(ProblemTexts(CheckGameMap(map)), c.problems) << c.what;
    }
}

TEST(MapChecksTest, CornersEqualInXOrZOrTooCloseLeaveNoField) {
    struct CornerCase {
        std::array<D3DVECTOR, 2> corners;
        std::vector<std::string> problems;
    };
    const std::string sameX = "The two map corners have the same x.";
    const std::string sameZ = "The two map corners have the same z.";
    auto room = [](const char* w, const char* d) {
        return "The map leaves no room to place the MG and the bot anew: it must measure at "
               "least 4 in x and in z, it measures " +
               std::string(w) + " by " + d + ".";
    };
    // A width of 4 leaves exactly the line x = 2 when 2 is kept from both sides. A field of no
    // width also loses both bonus places, as 3.5 is not within 2 to 2, while 0 to 3.9 still holds
    // them and reports the lack of room alone.
    const CornerCase cases[] = {
        {{D3DVECTOR{2, 0, 8}, D3DVECTOR{2, 0, 62}},
         {sameX, room("0", "54"), FirstBonus, SecondBonus}},
        {{D3DVECTOR{2, 0, 8}, D3DVECTOR{56, 0, 8}},
         {sameZ, room("54", "0"), FirstBonus, SecondBonus}},
        {{D3DVECTOR{0, 0, 0}, D3DVECTOR{3.9f, 0, 60}}, {room("3.9", "60")}},
        {{D3DVECTOR{0, 0, 0}, D3DVECTOR{4, 0, 60}}, {}},  // room for one line of places
    };
    for (const CornerCase& c : cases)
        EXPECT_EQ(ProblemTexts(CheckMapCorners(c.corners)), c.problems) << c.corners[1].x;
}

TEST(MapChecksTest, OnlyTheBonusPlacesCostOnlyTheBonus) {
    MapLayout map = Good();
    map.corners = {D3DVECTOR{4, 0, 10}, D3DVECTOR{54, 0, 60}};
    map.starts.weapon = {70, 1, 30};
    const auto problems = CheckGameMap(map);
    // An assertion, so that a shorter list ends the test before it is indexed below.
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0].kind, MapProblemKind::Bonus);
    EXPECT_EQ(problems[1].kind, MapProblemKind::Bonus);
    EXPECT_EQ(problems[2].kind, MapProblemKind::Start);
}

TEST(MapChecksTest, AStartIsCheckedAgainstThePointsKnownSoFar) {
    const std::vector<D3DVECTOR> points{{10, 0, 10}, {40, 0, 40}};
    EXPECT_TRUE(CheckStartClear(points, {13, 0, 10}, 2, PlayerStartName).empty());
    // The start is 1 off the second point on both axes. The number in the text counts from 1
    // within the list passed in.
    EXPECT_EQ(
        ProblemTexts(CheckStartClear(points, {41, 0, 39}, 2, PlayerStartName)),
        std::vector<std::string>{
            "Your starting position is closer than 2 to the collision point 2 (x 40, z 40)."});
}

}  // namespace
}  // namespace shared
