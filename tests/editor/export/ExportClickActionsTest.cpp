// The export chain's click actions: collision points, start points with their look
// angles, the map's corners handed on; Cancel in a look-angle box leaves the chain.
#include "editor/export/ExportChain.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "editor/view/ClickActions.h"
#include "support/FakeUi.h"

namespace quobix {
namespace {

using test::CountingListener;
using test::FakeUi;

// The tests compare these four texts word for word with what the fake UI recorded, so a change of
// wording in the export must be made here too.
const char* const PlayerQuestion =
    "Which look angle should have the player at the beginning of the game (in degree)?";
const char* const BotQuestion =
    "Which look angle should have the bot at the beginning of the game (in degree)?";
const char* const StartPointsMessage =
    "Please select now three points to define the following points: 1) your starting "
    "position, 2) the MG starting position, 3) the bot's starting position.";
const char* const MapSizeMessage =
    "Please select now two points to define the map size: The left front corner and the "
    "right back corner of the floor.";

// Each test gets a fresh model with the export's click actions registered on it. Squares give
// corners with known coordinates, Click feeds them to the running action, and the fake UI answers
// the boxes and records what was shown. The actions follow each other as 15 (collision points), 16
// (start points) and 17 (map corners).
class ExportClickActionsTest : public ::testing::Test {
  protected:
    // svc is built from ui and app, and members are initialized in the order of their declaration,
    // so these two must stay above it.
    FakeUi ui;
    CountingListener app;
    Services svc{ui, app, "/tmp/none"};
    std::unique_ptr<CadModul> cad = std::make_unique<CadModul>();
    ClickActionTable actions;
    std::vector<D3DVECTOR> mapArea;  // what action 17 handed to the export
    ExportChecks checks;

    void SetUp() override {
        // The callback stands in for the export itself: it only stores the two corners, so an
        // empty mapArea means that action 17 has handed nothing on.
        RegisterExportClickActions(actions, cad->Results, cad->Sel, cad->Click, svc, checks,
                                   [this](const D3DVECTOR& a, const D3DVECTOR& b) {
                                       mapArea = {a, b};
                                   });
    }
    // Adds a 1 x 1 floor square and returns its index, which is the last one after the add.
    // Corners run 0 (x, z), 1 (x, z + 1), 2 (x + 1, z + 1), 3 (x + 1, z); Square(5, 5) thus has
    // corner 2 at (6, 0, 6).
    Integer Square(float x, float z) {
        AddPoly(*cad, svc, {x, 0, z}, {x, 0, z + 1}, {x + 1, 0, z + 1}, {x + 1, 0, z}, true, 3);
        return Integer(cad->Scene.PolyCnt - 1);
    }
    // What the view does for a picked corner while an action collects.
    void Click(Integer poly, int corner) {
        // The first triangle holds corners 0 to 2 only. Corner 3 is therefore named as point 1 of
        // the second triangle.
        const PntRef ref = corner == 3 ? PntRef{poly, 1, 1} : PntRef{poly, 0, Integer(corner)};
        cad->Sel.PickPnts[cad->Sel.PickPntsCnt++] = ref;
        // The action is run after each pick, not just after the last one needed; the checks that
        // ask about a single point depend on this.
        RunClickAction(cad->Scene, cad->Sel, cad->Click, svc.app, actions);
    }
    // The state after the chain is over, whether finished or cancelled: back to selecting
    // polygons, no action, no picks left over, and the view redrawn at least once.
    void ExpectEnded() {
        EXPECT_EQ(cad->Click.ClickMode, ClickKind::SelectPolygons);
        EXPECT_EQ(cad->Click.ClickAction, 0);
        EXPECT_EQ(cad->Sel.PickPntsCnt, 0);
        EXPECT_GE(app.redraws, 1);
    }
};

TEST_F(ExportClickActionsTest, ExportChainCollectsAllMapPoints) {
    const Integer p = Square(0, 0);
    const Integer q = Square(5, 5);
    const std::vector<D3DVECTOR>& area = mapArea;

    // Three picks are asked for here. The third one stores the points and starts action 16 by
    // itself, which empties the pick list and shows the next instruction.
    StartClickAction(cad->Click, svc, 15, 3);
    Click(p, 0);
    Click(p, 1);
    Click(p, 2);
    EXPECT_EQ(cad->Results.ColDetPntsCnt, 3);
    EXPECT_EQ(cad->Results.ColDetPnts[2], (D3DVECTOR{1, 0, 1}));
    EXPECT_EQ(cad->Click.ClickMode, ClickKind::Action);
    EXPECT_EQ(cad->Click.ClickAction, 16);
    EXPECT_EQ(cad->Click.PickPntsNeeded, 3);
    EXPECT_EQ(cad->Sel.PickPntsCnt, 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, StartPointsMessage);
    EXPECT_EQ(ui.messages[0].icon, Icon::Information);

    // "north" and the empty text are no angles, so the player's question comes three times until
    // "90" is taken. The bot's answer shows that blanks around the number and a decimal comma are
    // accepted.
    ui.inputs = {"north", "", "90", " -45,5 "};
    Click(q, 0);
    Click(q, 1);
    Click(q, 3);
    EXPECT_EQ(ui.prompts, (std::vector<std::string>{PlayerQuestion, PlayerQuestion, PlayerQuestion,
                                                    BotQuestion}));
    for (const test::ShownInput& box : ui.inputBoxes) {
        EXPECT_EQ(box.title, "Quobix");
        EXPECT_EQ(box.preset, "");
    }
    EXPECT_EQ(cad->Results.StartUpPos.player, (D3DVECTOR{5, 0, 5}));
    EXPECT_EQ(cad->Results.StartUpPos.weapon, (D3DVECTOR{5, 0, 6}));
    EXPECT_EQ(cad->Results.StartUpPos.bot, (D3DVECTOR{6, 0, 5}));
    // Degrees become radians with 3.1415 for pi: 90 * 3.1415 / 180 = 1.57075. With a more exact pi
    // the expected values here would no longer match.
    EXPECT_FLOAT_EQ(cad->Results.StartUpAngle[0], 1.570750f);
    EXPECT_FLOAT_EQ(cad->Results.StartUpAngle[1], float(-45.5 * 3.1415 / 180));
    EXPECT_EQ(cad->Click.ClickAction, 17);
    EXPECT_EQ(cad->Click.PickPntsNeeded, 2);
    EXPECT_EQ(cad->Sel.PickPntsCnt, 0);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].text, MapSizeMessage);
    EXPECT_EQ(ui.messages[1].icon, Icon::Information);

    // One corner is not enough to hand anything on; area is a reference to mapArea, so it shows
    // the second pick's result without being fetched again.
    Click(p, 0);
    EXPECT_TRUE(area.empty());
    Click(q, 2);
    EXPECT_EQ(area, (std::vector<D3DVECTOR>{{0, 0, 0}, {6, 0, 6}}));
    ExpectEnded();
}

TEST_F(ExportClickActionsTest, CancelOfALookAngleEndsTheExportChain) {
    const Integer p = Square(0, 0);
    StartClickAction(cad->Click, svc, 16, 3);
    // The player's angle is answered and the bot's box is cancelled (nullopt). Cancel does not ask
    // again as a wrong text does: action 17 never starts, so its message must not appear.
    ui.inputs = {"10", std::nullopt};
    Click(p, 0);
    Click(p, 1);
    Click(p, 2);
    EXPECT_EQ(ui.prompts, (std::vector<std::string>{PlayerQuestion, BotQuestion}));
    EXPECT_EQ(ui.Count(MapSizeMessage), 0);
    EXPECT_TRUE(mapArea.empty());
    ExpectEnded();
}

// Each start is checked against the collision points right after it is picked, the
// corners right after the second one; Yes picks again, No keeps the point.
TEST_F(ExportClickActionsTest, ChecksRunAtEachPickAndYesPicksAgain) {
    const Integer lamp = Square(10, 10);   // its corner (10, 0, 10) is the collision point
    const Integer near = Square(11, 11);   // 1 m from it in x and z
    const Integer clear = Square(30, 30);  // far from it
    const Integer far = Square(59, 69);
    const Integer origin = Square(0, 0);
    const char* const playerProblem =
        "Your starting position is closer than 2 to the collision point 1 (x 10, z 10).\n"
        "Pick it again?";
    const char* const botProblem =
        "The bot's starting position is closer than 1.5 to the collision point 1 (x 10, z 10).\n"
        "Pick it again?";
    // Yes drops the pick just made, so none is left; No keeps it, so one is collected.
    const struct {
        Answer answer;
        Integer expectedAfterPlayer;  // points collected after the answer
    } cases[] = {{Answer::Yes, 0}, {Answer::No, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer == Answer::Yes ? "Yes" : "No");
        ui.messages.clear();
        checks.answered.clear();
        mapArea.clear();
        // Both runs share one model, so the collision count goes back to 0 and the second run
        // starts without the point of the first.
        cad->Results.ColDetPntsCnt = 0;
        StartClickAction(cad->Click, svc, 15, 1);
        Click(lamp, 0);
        // Removes the instruction that came with action 16, so that the count below sees only the
        // question about the player.
        ui.messages.clear();

        ui.answers = {c.answer};
        // The point is 1 m off in x and in z, about 1.41 m in a straight line, which is below the
        // limit of 2.
        Click(near, 0);  // player at (11, 0, 11)
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, playerProblem);
        EXPECT_EQ(ui.messages[0].buttons, Buttons::YesNo);
        EXPECT_EQ(cad->Sel.PickPntsCnt, c.expectedAfterPlayer);
        EXPECT_EQ(cad->Click.ClickAction, 16);
        if (c.answer == Answer::Yes) Click(clear, 0);  // picked again, clear of the point
        Click(clear, 1);                               // the MG is not checked
        // No question is expected for the bot, so this answer stays unused; it is cleared below
        // before the corners get their own.
        ui.answers = {c.answer};
        ui.inputs = {"0", "0"};
        Click(near, 2);  // bot at (12, 0, 12): 2 m away in both, inside 1.5? no: outside
        EXPECT_EQ(ui.Count(botProblem), 0);
        EXPECT_EQ(cad->Click.ClickAction, 17);
        ui.answers.clear();

        ui.answers = {c.answer};
        // The corners are (30, 0, 30) and (31, 0, 31). Their check runs only at the second pick,
        // when the field is known.
        Click(clear, 0);
        Click(clear, 2);  // a 1 x 1 m field: no room, no bonus places
        ASSERT_FALSE(ui.messages.empty());
        const std::string& corners = ui.messages.back().text;
        // The message may list other problems of the field as well, so only this sentence and the
        // closing question are looked for.
        EXPECT_NE(corners.find("The map leaves no room to place the MG and the bot anew"),
                  std::string::npos);
        EXPECT_TRUE(corners.ends_with("\nPick the corners again?")) << corners;
        if (c.answer == Answer::Yes) {
            // Yes drops both corners, not just the last, and action 17 waits for two new picks.
            EXPECT_TRUE(mapArea.empty());
            EXPECT_EQ(cad->Click.ClickAction, 17);
            EXPECT_EQ(cad->Sel.PickPntsCnt, 0);
            Click(origin, 0);
            Click(far, 2);  // 0 .. 60 x 0 .. 70: every field check passes
            EXPECT_EQ(mapArea, (std::vector<D3DVECTOR>{{0, 0, 0}, {60, 0, 70}}));
            // Only problems kept with No are recorded in answered. Here each question got Yes and
            // the new picks raised none.
            EXPECT_TRUE(checks.answered.empty());
        } else {
            EXPECT_EQ(mapArea, (std::vector<D3DVECTOR>{{30, 0, 30}, {31, 0, 31}}));
            // The kept problems are not asked again at the end.
            EXPECT_EQ(checks.answered.front(),
                      "Your starting position is closer than 2 to the collision point 1 (x 10, "
                      "z 10).");
            // At least the player's problem and one of the corners' are recorded. They are stored
            // without the "Pick again" question.
            EXPECT_GE(checks.answered.size(), 2u);
        }
        ExpectEnded();
    }
}

TEST_F(ExportClickActionsTest, TheBotPickedTooCloseIsPickedAgainOnYes) {
    const Integer lamp = Square(10, 10);
    const Integer clear = Square(30, 30);
    StartClickAction(cad->Click, svc, 15, 1);
    Click(lamp, 0);
    Click(clear, 0);
    Click(clear, 1);
    ui.messages.clear();
    ui.answers = {Answer::Yes};
    // 1 m off in x and z is about 1.41 m, just inside the bot's limit of 1.5.
    Click(lamp, 2);  // the bot at (11, 0, 11)
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "The bot's starting position is closer than 1.5 to the collision point 1 (x 10, z "
              "10).\nPick it again?");
    EXPECT_TRUE(ui.prompts.empty());  // no look angle asked yet
    // Only the bot's pick is taken back; the player's and the MG's stay, so one more click
    // completes the action. The look angles are asked after that, once all three points stand.
    EXPECT_EQ(cad->Sel.PickPntsCnt, 2);
    EXPECT_EQ(cad->Click.ClickAction, 16);
    ui.inputs = {"0", "0"};
    Click(clear, 2);
    EXPECT_EQ(cad->Results.StartUpPos.bot, (D3DVECTOR{31, 0, 31}));
    EXPECT_EQ(cad->Click.ClickAction, 17);
}

}  // namespace
}  // namespace quobix
