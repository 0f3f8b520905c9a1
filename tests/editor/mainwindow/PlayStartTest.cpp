// Bolto > "Set play start here": the eye's place and heading kept as the player's start
// for every play-test until New, Open or the command again, drawn by "Show game data"
// with the reach outlines of the collision points.
#include "editor/export/PlayStart.h"

#include <gtest/gtest.h>

#include <cmath>

#include "editor/export/PlayInBolto.h"
#include "editor/scene/ObjectFiles.h"
#include "editor/view/GameDataDrawing.h"
#include "shared/math/Rotation.h"
#include "shared/rules/GameRules.h"
#include "support/WholeEditor.h"

namespace quobix::test {
namespace {

constexpr float HalfPi = 1.57079633f;

class PlayStartTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(editor.app->main.Start());
        // A 40 x 40 m yard with a wall 10 m long and 3 m high along x at z 20.
        AddPoly(cad, svc, {0, 0, 0}, {0, 0, 40}, {40, 0, 40}, {40, 0, 0}, true, 3);
        AddPoly(cad, svc, {10, 0, 20}, {10, 3, 20}, {20, 3, 20}, {20, 0, 20}, true, 3);
        LookFrom({8, 2, 6}, 0);
    }
    // The view with its eye at eye, turned about y by the heading (the game's sense).
    void LookFrom(const D3DVECTOR& eye, float heading) {
        cad.View.ViewRot = {0, -heading, 0};
        model().Redraw();  // the scene centre
        // The eye is c + (ViewPos - c - (0, 0, ViewDist)) turned back by the view's rotation.
        const D3DVECTOR c = cad.View.SceneCentre;
        const D3DVECTOR turned = shared::TransformVector({eye.x - c.x, eye.y - c.y, eye.z - c.z},
                                                         shared::RotationMatrix(cad.View.ViewRot));
        cad.View.ViewPos = {c.x + turned.x, c.y + turned.y,
                            c.z + turned.z + static_cast<float>(cad.View.ViewDist)};
        const ViewEye moved = EyeOfView(cad.View);
        ASSERT_NEAR(moved.position.x, eye.x, 1e-3);
        ASSERT_NEAR(moved.position.z, eye.z, 1e-3);
        ASSERT_NEAR(std::remainder(moved.heading - heading, 6.2831853), 0, 1e-4);
    }
    MainFormModel& model() { return editor.app->main; }
    shared::Starts Starts() const {
        return PlayLevelOfScene(cad.Scene, cad.View, cad.Doc).points.StartUpPos;
    }
    float PlayerAngle() const {
        return PlayLevelOfScene(cad.Scene, cad.View, cad.Doc).points.StartUpAngle[0];
    }

    WholeEditor editor;
    CadModul& cad = editor.cad;
    const Services& svc = editor.svc;
};

TEST_F(PlayStartTest, F5StartsWhereTheStartWasKeptUntilItIsSetAgain) {
    // Without a kept start the player starts at the eye.
    EXPECT_FALSE(cad.Doc.PlayStart);
    EXPECT_NEAR(Starts().player.x, 8, 0.3);
    EXPECT_NEAR(Starts().player.z, 6, 0.3);

    LookFrom({30, 2, 10}, HalfPi);
    EXPECT_TRUE(editor.app->main.menus[MenuItem::BOSetPlayStart].enabled);
    model().MenuClick(MenuItem::BOSetPlayStart);
    ASSERT_TRUE(cad.Doc.PlayStart);
    // Home and moving the view leave it where it was kept.
    model().MenuClick(MenuItem::ViewFrameScene);
    LookFrom({5, 2, 35}, 0);
    const shared::Starts kept = Starts();
    EXPECT_NEAR(kept.player.x, 30, 0.3);
    EXPECT_NEAR(kept.player.z, 10, 0.3);
    EXPECT_NEAR(PlayerAngle(), HalfPi, 1e-3);
    // The MG lies ahead of the kept look (-x), the bot at least 15 m away.
    EXPECT_LT(kept.weapon.x, kept.player.x - 1);
    EXPECT_GE(std::hypot(kept.bot.x - kept.player.x, kept.bot.z - kept.player.z), 15);

    model().MenuClick(MenuItem::BOSetPlayStart);
    EXPECT_NEAR(Starts().player.x, 5, 0.3);
    EXPECT_NEAR(Starts().player.z, 35, 0.3);
    EXPECT_NEAR(PlayerAngle(), 0, 1e-3);
}

TEST_F(PlayStartTest, FromThePlanViewThePlayerStartsInItsMiddleLookingUpTheScreen) {
    model().MenuClick(MenuItem::ViewPlan);
    ASSERT_TRUE(cad.View.PlanView);
    cad.View.PlanX = 31;
    cad.View.PlanZ = 12.5;
    const ViewEye eye = EyeOfView(cad.View);
    EXPECT_EQ(eye.position.x, 31);
    EXPECT_EQ(eye.position.z, 12.5f);
    EXPECT_EQ(eye.position.y, shared::EyeHeight);
    EXPECT_EQ(eye.heading, 0);
    EXPECT_EQ(eye.direction.z, 1);
    // F5 starts there (the nearest free place), the MG ahead of it up the screen.
    const shared::Starts starts = Starts();
    EXPECT_NEAR(starts.player.x, 31, 0.3);
    EXPECT_NEAR(starts.player.z, 12.5, 0.3);
    EXPECT_EQ(PlayerAngle(), 0);
    EXPECT_GT(starts.weapon.z, starts.player.z + 1);
    // "Set play start here" keeps it; leaving the plan view does not move it.
    model().MenuClick(MenuItem::BOSetPlayStart);
    model().MenuClick(MenuItem::ViewPlan);
    ASSERT_FALSE(cad.View.PlanView);
    EXPECT_NEAR(Starts().player.x, 31, 0.3);
    EXPECT_NEAR(Starts().player.z, 12.5, 0.3);
}

TEST_F(PlayStartTest, NewAndOpenDropTheKeptStart) {
    const std::string file = (editor.folder.Path() / "Objects" / "Yard.obj").string();
    std::filesystem::create_directories(editor.folder.Path() / "Objects");
    cad.Doc.DocFile = file;
    ASSERT_TRUE(SaveObjectFile(cad.Scene, cad.Doc));

    model().MenuClick(MenuItem::BOSetPlayStart);
    ASSERT_TRUE(cad.Doc.PlayStart);
    editor.ui.files = {file};
    cad.Doc.Saved = true;
    model().MenuClick(MenuItem::FileOpen);
    ASSERT_EQ(cad.Scene.PolyCnt, 2);
    EXPECT_FALSE(cad.Doc.PlayStart);

    model().MenuClick(MenuItem::BOSetPlayStart);
    ASSERT_TRUE(cad.Doc.PlayStart);
    cad.Doc.Saved = true;
    model().MenuClick(MenuItem::FileNew);
    ASSERT_EQ(cad.Scene.PolyCnt, 0);
    EXPECT_FALSE(cad.Doc.PlayStart);
}

TEST_F(PlayStartTest, ShowGameDataDrawsTheKeptStartAndTheStartsPlacedFromIt) {
    model().MenuClick(MenuItem::ViewShowGameData);
    EXPECT_TRUE(editor.canvas.LinesOf(KeptStartColour).empty());
    LookFrom({30, 2, 10}, HalfPi);
    model().MenuClick(MenuItem::BOSetPlayStart);
    model().MenuClick(MenuItem::ViewFrameScene);  // the whole yard from above
    // The cross and the look.
    EXPECT_EQ(editor.canvas.LinesOf(KeptStartColour).size(), 3u);
    const GameDataPicture& data = model().gameData.For(cad.Scene, cad.View, cad.Doc, cad.Results);
    ASSERT_TRUE(data.kept);
    EXPECT_NEAR(data.kept->position.x, 30, 1e-3);
    EXPECT_NEAR(data.kept->position.z, 10, 1e-3);
    EXPECT_NEAR(data.kept->heading, HalfPi, 1e-3);
    EXPECT_EQ(data.starts, Starts());
}

// The extent of an outline in x and z.
struct Extent {
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
};
Extent ExtentOf(const std::vector<XzSegment>& outline) {
    Extent e;
    for (const XzSegment& s : outline)
        for (const auto& [x, z] : {std::pair{s.x1, s.z1}, std::pair{s.x2, s.z2}}) {
            e.minX = std::min(e.minX, x);
            e.maxX = std::max(e.maxX, x);
            e.minZ = std::min(e.minZ, z);
            e.maxZ = std::max(e.maxZ, z);
        }
    return e;
}
double LengthOf(const std::vector<XzSegment>& outline) {
    double sum = 0;
    for (const XzSegment& s : outline)
        sum += std::hypot(s.x2 - s.x1, s.z2 - s.z1);
    return sum;
}

TEST_F(PlayStartTest, ReachOutlinesLieAtThePlayersAndTheBotsHalfSide) {
    model().MenuClick(MenuItem::ViewShowGameData);
    const GameDataPicture& data = model().gameData.For(cad.Scene, cad.View, cad.Doc, cad.Results);
    ASSERT_FALSE(data.generated.empty());
    // The wall's points run from x 10 to 20 at z 20: one box around them each.
    const Extent player = ExtentOf(data.playerReach);
    EXPECT_NEAR(player.minX, 10 - shared::PlayerHalfSide, 1e-3);
    EXPECT_NEAR(player.maxX, 20 + shared::PlayerHalfSide, 1e-3);
    EXPECT_NEAR(player.minZ, 20 - shared::PlayerHalfSide, 1e-3);
    EXPECT_NEAR(player.maxZ, 20 + shared::PlayerHalfSide, 1e-3);
    EXPECT_NEAR(LengthOf(data.playerReach), 2 * (10 + 4 * shared::PlayerHalfSide), 1e-2);
    const Extent bot = ExtentOf(data.botReach);
    EXPECT_NEAR(bot.minX, 10 - shared::BotHalfSide, 1e-3);
    EXPECT_NEAR(bot.maxZ, 20 + shared::BotHalfSide, 1e-3);
    EXPECT_NEAR(LengthOf(data.botReach), 2 * (10 + 4 * shared::BotHalfSide), 1e-2);
    EXPECT_EQ(editor.canvas.LinesOf(PlayerReachColour).size(), data.playerReach.size());
    EXPECT_EQ(editor.canvas.LinesOf(BotReachColour).size(), data.botReach.size());

    // A clicked point has its reach too.
    cad.Results.ColDetPnts[0] = {35, 0, 5};
    cad.Results.ColDetPntsCnt = 1;
    const GameDataPicture& more = model().gameData.For(cad.Scene, cad.View, cad.Doc, cad.Results);
    EXPECT_NEAR(LengthOf(more.playerReach),
                2 * (10 + 4 * shared::PlayerHalfSide) + 8 * shared::PlayerHalfSide, 1e-2);
}

}  // namespace
}  // namespace quobix::test
