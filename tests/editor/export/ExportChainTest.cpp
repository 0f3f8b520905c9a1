// The Bolto menu, the SaveAsBO dialog and the chain of questions and clicks it starts.
#include <gtest/gtest.h>

#include "editor/export/MapChecks.h"
#include "shared/files/FileSteps.h"
#include "support/ExportFixture.h"

namespace quobix::test {
namespace {

// These texts are compared in full with what the user sees, so a changed word in the export code
// has to be changed here too.
const char* const TextureMessage =
    "You have to set a texture file before the map can be saved in the Bolto file format. You "
    "can do this by clicking on \"Assign textures and materials to polygons...\" in the \"Edit "
    "3d scene\" menu after selecting polygons.";
const char* const MaterialMessage =
    "You have to use the Global.mat material file before the map can be saved in the Bolto "
    "file format. You can do this by clicking on \"Assign textures and materials to "
    "polygons...\" in the \"Edit 3d scene\" menu after selecting polygons.";
// Appears when the collision points are settled, which is either after the last one is picked or
// at once when the count is 0.
const char* const StartPointsMessage =
    "Please select now three points to define the following points: 1) your starting "
    "position, 2) the MG starting position, 3) the bot's starting position.";
const char* const MapSizeMessage =
    "Please select now two points to define the map size: The left front corner and the "
    "right back corner of the floor.";
// The fixture's lamp is a 1 m wide wall 4 m high: three points along its foot.
const char* const WallQuestion = "Generate collision points along the walls? (3 points)";

class ExportChainTest : public ExportChainFixture {
  protected:
    // The state the editor must be back in however the chain ends: clicks select polygons, no
    // action is pending and no picked point is left over for the next command.
    void ExpectChainEnded() {
        EXPECT_EQ(cad->Click.ClickMode, ClickKind::SelectPolygons);
        EXPECT_EQ(cad->Click.ClickAction, 0);
        EXPECT_EQ(cad->Sel.PickPntsCnt, 0);
    }
    // Compares the game's files with the ones the fixture laid down. A Backup folder is checked
    // for as well, because an export that gets as far as saving keeps the old level files there.
    void ExpectNothingWritten() {
        EXPECT_EQ(GameFiles(), Originals());
        EXPECT_FALSE(GameHas("Backup"));
    }
};

TEST_F(ExportChainTest, MenuCommandChecksTheListsAndTheGamesPolygonLimit) {
    // The rows share one scene that can grow but is not rebuilt, so the larger polygon counts come
    // last. The material rows show that the file name is compared whole and without regard to
    // case, after a slash or a backslash: GLOBAL.MAT passes, Global.mat.old does not. 5461 and
    // 5462 lie on either side of the limit.
    const struct {
        const char* tex;
        const char* mat;
        int polys;
        const char* message;  // nullptr: the dialog opens
    } cases[] = {
        {"", "/q/Materials/Global.mat", 2, TextureMessage},
        {"/q/Textures/Castle.tex", "", 2, MaterialMessage},
        {"/q/Textures/Castle.tex", "/q/Materials/Global.mat.old", 2, MaterialMessage},
        {"/q/Textures/Castle.tex", "C:\\Quobix\\Materials\\GLOBAL.MAT", 2, nullptr},
        {"/q/Textures/Castle.tex", "/q/Materials/global.mat", 5461, nullptr},
        {"/q/Textures/Castle.tex", "/q/Materials/Global.mat", 5462,
         "Bolto can only load maps of up to 5461 polygons, and this map has 5462. Please reduce "
         "the number of polygons before you save the map in the Bolto file format."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mat) + " " + std::to_string(c.polys));
        ui.messages.clear();
        forms.calls.clear();
        cad->Scene.TexFile = c.tex;
        cad->Scene.MatFile = c.mat;
        // Fills the scene up to the row's count; a scene that already has more polygons is cut
        // down by the assignment after the loop.
        while (cad->Scene.PolyCnt < c.polys)
            AddPoly(*cad, svc, {0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, false, 3);
        cad->Scene.PolyCnt = static_cast<Integer>(c.polys);
        // Starts each row with exactly one selected polygon, so that the count afterwards tells
        // whether the command deselected: 1 after a refusal, 0 once the dialog opens.
        cad->Sel.SelPolyCnt = 0;
        SelectPoly(cad->Sel, 0);
        BOSaveAsBoltoMap(cad->Scene, cad->Sel, svc, forms);
        if (c.message) {
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].text, c.message);
            EXPECT_EQ(ui.messages[0].icon, Icon::Information);
            EXPECT_EQ(forms.Shown(FormId::SaveAsBO), 0);
            EXPECT_EQ(cad->Sel.SelPolyCnt, 1);
        } else {
            EXPECT_TRUE(ui.messages.empty());
            EXPECT_EQ(forms.Shown(FormId::SaveAsBO), 1);
            EXPECT_EQ(cad->Sel.SelPolyCnt, 0);  // deselected before the dialog
        }
    }
}

TEST_F(ExportChainTest, DialogStartsBesideTheEditorAndRefusesFoldersThatAreNoGameFolder) {
    saveAsBO.Activate();
    EXPECT_EQ(saveAsBO.BoltoDir, fs::weakly_canonical(game).string());

    // Without one of its sub-folders the game folder itself is refused, which gives the first of
    // the two messages.
    fs::remove_all(game / "Materials");
    saveAsBO.SaveButtClick();
    // Put back in capitals on purpose: the last click of this test succeeds only if the sub-folder
    // is found whatever its case.
    fs::create_directories(game / "MATERIALS");
    // Even with a Data folder of its own the program folder must be refused, and with the message
    // about the program directory instead of the general one.
    fs::create_directories(program / "Data");
    saveAsBO.BoltoDir = program.string();
    saveAsBO.SaveButtClick();
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text,
              "The choosen directory is not valid. Please specify the Bolto game directory.");
    EXPECT_EQ(ui.messages[0].icon, Icon::Critical);
    EXPECT_EQ(ui.messages[1].text,
              "The choosen directory is the Quobix program directory. Please specify the Bolto "
              "game directory.");
    EXPECT_TRUE(forms.calls.empty());  // the dialog stays open
    EXPECT_TRUE(ui.prompts.empty());

    // A folder that cannot be read: the message, and the view stays where it was.
    saveAsBO.BoltoDir = game.string();
    saveAsBO.BoltoDirChange((root / "gone").string());
    EXPECT_EQ(ui.messages.back().text, "This drive is not ready.");
    EXPECT_EQ(ui.messages.back().icon, Icon::Critical);
    EXPECT_EQ(saveAsBO.BoltoDir, game.string());

    // Case of the sub-folders does not matter; the folder chosen is where both dialogs start.
    ui.inputs = {std::nullopt};
    // The folder is accepted now, so the dialog closes and the count box comes up; the empty
    // answer cancels it, and no chain is left running.
    saveAsBO.SaveButtClick();
    // The refused clicks recorded no form call, so the first entry is this click hiding the
    // dialog.
    EXPECT_EQ(forms.calls.front(), std::make_pair(FormId::SaveAsBO, false));
    restoreBO.Activate();
    EXPECT_EQ(restoreBO.BoltoDir, game.string());
}

TEST_F(ExportChainTest, CountIsAskedAgainUntilItIsAWholeNumberFromZeroTo10000) {
    // In the first row -1, a word and an empty answer are refused and 2.7 is taken as 2, cut and
    // not rounded, which makes four boxes. The second row shows that 10000 itself is still
    // allowed. In the third, "0,5" is accepted at once and counts as 0.
    const struct {
        std::vector<std::optional<std::string>> answers;
        int asked;
        int points;
    } cases[] = {
        {{"-1", "word", "", "2.7"}, 4, 2},
        {{"10001", "10000"}, 2, 10000},
        {{"0,5"}, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        ui.prompts.clear();
        ui.messages.clear();
        ui.inputs.assign(c.answers.begin(), c.answers.end());
        saveAsBO.BoltoDir = game.string();
        saveAsBO.SaveButtClick();
        // The same prompt comes back after a refused answer; the message count below shows that no
        // error box appears in between.
        EXPECT_EQ(ui.prompts, std::vector<std::string>(c.asked, CountPrompt));
        EXPECT_EQ(cad->Click.ClickMode, ClickKind::Action);
        // The walls' points are offered first; no answer is No.
        ASSERT_EQ(ui.messages.size(), 2u);
        EXPECT_EQ(ui.messages[0].text, WallQuestion);
        EXPECT_EQ(ui.messages[0].buttons, Buttons::YesNo);
        EXPECT_EQ(ui.messages[1].icon, Icon::Information);
        EXPECT_EQ(cad->Results.ColDetPntsCnt, 0);
        // A count above 0 waits for that many clicks under action 15. A count of 0 skips that step
        // and goes straight to action 16, which waits for the three start points.
        if (c.points > 0) {
            EXPECT_EQ(cad->Click.ClickAction, 15);
            EXPECT_EQ(cad->Click.PickPntsNeeded, c.points);
            EXPECT_EQ(ui.messages[1].text, "Please select " + std::to_string(c.points) +
                                               " points to define the collision detection.");
        } else {
            EXPECT_EQ(cad->Click.ClickAction, 16);
            EXPECT_EQ(cad->Click.PickPntsNeeded, 3);
            EXPECT_EQ(ui.messages[1].text, StartPointsMessage);
        }
        // The chain is still waiting for clicks here; leaving it keeps its mode and points out of
        // the next row.
        EndExportChain(cad->Sel, cad->Click, svc.app);
    }
}

// Cancel in the count box and in a look-angle box both leave the chain, nothing written.
TEST_F(ExportChainTest, CancelInAnyInputBoxLeavesTheChain) {
    // Sets a mode other than the one expected at the end, so the check proves that cancelling goes
    // to polygon selection and does not merely leave the mode alone.
    cad->Click.ClickMode = ClickKind::PickPoints;
    saveAsBO.BoltoDir = game.string();
    ui.inputs = {"word", std::nullopt};
    saveAsBO.SaveButtClick();
    ExpectChainEnded();
    EXPECT_EQ(ui.messages.size(), 1u);  // the walls' question only

    // 0 answers the count box, 45 the first look angle, and the second look angle is cancelled.
    ui.inputs = {"0", "45", std::nullopt};
    saveAsBO.SaveButtClick();
    const shared::Starts starts = GoodPoints().StartUpPos;
    for (const auto& p : {starts.player, starts.weapon, starts.bot})
        PickAt(p);
    ExpectChainEnded();
    // Two count boxes in the first run, then one count box and two angle boxes in the second: 2 +
    // 3 = 5.
    EXPECT_EQ(ui.prompts.size(), 5u);
    ExpectNothingWritten();
}

TEST_F(ExportChainTest, ChainWritesTheMapAndSaysSoOnlyWhenItSucceeded) {
    MapPoints points = GoodPoints();
    points.StartUpPos.player = {10.5f, 0, 20.25f};
    // The first angle is the player's, the second the bot's; the MG has none.
    Export(points, "90", "-45");
    ExpectChainEnded();
    const std::vector<std::string> texts = [&] {
        std::vector<std::string> t;
        for (const auto& m : ui.messages)
            t.push_back(m.text);
        return t;
    }();
    EXPECT_EQ(texts,
              (std::vector<std::string>{WallQuestion,
                                        "Please select 1 points to define the collision "
                                        "detection.",
                                        StartPointsMessage, MapSizeMessage, SuccessMessage}));
    // The first five lines are the player's position (x, y, z) followed by the start of the
    // rotation. 90 degrees is written as 1.57075, half of 3.1415, so a more exact pi would break
    // this comparison. The five lines with their CR LF are 28 characters long.
    EXPECT_EQ(Game("Data/Startup.dat").substr(0, 28), "10.5\r\n0\r\n20.25\r\n0\r\n1.57075\r\n");
    EXPECT_EQ(Game("Data/Collission.dat"), "1\r\n20\r\n0\r\n30\r\n");
    // The order is x of both corners, then z of both corners; the height is not stored.
    EXPECT_EQ(Game("Data/Size.dat"), "0\r\n60\r\n0\r\n70\r\n");
    shared::StartupData startup;
    // Reads the file back with the shared reader to reach the bot's angle, which lies further down
    // than the text compared above.
    ASSERT_TRUE(shared::ReadStartupFile(game / "Data", startup).Ok());
    EXPECT_FLOAT_EQ(startup.BotRot.y, shared::LookAngleRadians(-45));
    // The backup holds the file as it was before the export, not the new one.
    EXPECT_EQ(Game("Backup/Startup.dat"), "game startup\r\n");

    // Again with no collision points: the file holds only the count.
    ui.messages.clear();
    points.ColDetPnts.clear();
    Export(points);
    EXPECT_EQ(Game("Data/Collission.dat"), "0\r\n");
    EXPECT_EQ(ui.messages.back().text, SuccessMessage);

    // A write that fails: the steps are named, the level files stay the old ones.
    const auto before = GameFiles();
    ui.messages.clear();
    const fs::path failing = game / "Objects" / "Landscape.lig";
    {
        // Fails the write of this one file and lets other steps through. The fault lasts as long
        // as this object, so the block ends before the files are compared.
        shared::ScopedFileFault fault([&](shared::FileStep step, const fs::path& path) {
            return step == shared::FileStep::Write && path == failing;
        });
        Export(GoodPoints());
    }
    ExpectChainEnded();
    EXPECT_EQ(ui.Count(SuccessMessage), 0);
    EXPECT_EQ(ui.messages.back().icon, Icon::Critical);
    EXPECT_EQ(ui.messages.back().text,
              "The map could not be saved in the Bolto file format. These steps failed:\n- write " +
                  failing.string() + "\nThe level files of the game were not changed.");
    EXPECT_EQ(GameFiles(), before);
}

TEST_F(ExportChainTest, AMapTheGameWouldGetWrongIsWrittenOnlyWhenTheUserSaysYes) {
    // Each point breaks one rule on a map from x 0 to 60. The bot at (21, 31) is about 1.41 from
    // the collision point at (20, 30), below the 1.5 required, and the bonus place at z 57.5 falls
    // outside once the map ends at z 50.
    MapPoints points = GoodPoints();
    points.StartUpPos.player = {1, 0, 40};                        // 1 from the edge
    points.StartUpPos.weapon = {70, 0, 40};                       // outside
    points.StartUpPos.bot = {21, 0, 31};                          // on the lamp
    points.MapArea = {D3DVECTOR{0, 0, 0}, D3DVECTOR{60, 0, 50}};  // misses z 50..60
    const std::vector<std::string> problems = CheckGameMap(points);
    // The order matters, as the checks below use the index: 0 is about the corners, 1 the player,
    // 2 the MG, 3 the bot.
    EXPECT_EQ(problems,
              (std::vector<std::string>{
                  "The bonus place (3.5, 0, 57.5) lies outside the map.",
                  "Your starting position is closer than 2 to the edge of the map.",
                  "The MG starting position lies outside the map.",
                  "The bot's starting position is closer than 1.5 to the collision point 1 (x 20, "
                  "z 30).",
              }));
    // No to the walls' points, OK to two instructions, the bot kept at the lamp, OK to the
    // corners' instruction, the corners kept; then the rest is asked.
    const std::vector<Answer> kept = {Answer::No, Answer::Ok, Answer::Ok,
                                      Answer::No, Answer::Ok, Answer::No};
    ui.answers.assign(kept.begin(), kept.end());
    ui.answers.push_back(Answer::No);
    ui.messages.clear();
    Export(points);
    // Six answers in the chain and the final question make seven messages. The bot's problem is
    // raised before the corners are picked, since it depends on the collision points alone; those
    // of the player and the MG need the map's edges and wait for the end.
    ASSERT_EQ(ui.messages.size(), 7u);
    EXPECT_EQ(ui.messages[3].text, problems[3] + "\nPick it again?");
    EXPECT_EQ(ui.messages[5].text, problems[0] + "\nPick the corners again?");
    EXPECT_EQ(ui.messages.back().text, MapProblemsQuestion({problems[1], problems[2]}));
    EXPECT_EQ(ui.messages.back().buttons, Buttons::YesNo);
    EXPECT_EQ(ui.messages.back().icon, Icon::None);
    ExpectChainEnded();
    ExpectNothingWritten();

    // The first run used up the queued answers, so the same six are queued again, this time with
    // Yes to the final question.
    ui.answers.assign(kept.begin(), kept.end());
    ui.answers.push_back(Answer::Yes);
    Export(points);
    EXPECT_EQ(ui.messages.back().text, SuccessMessage);
    // Yes writes the picked corners unchanged, with z ending at 50.
    EXPECT_EQ(Game("Data/Size.dat"), "0\r\n60\r\n0\r\n50\r\n");

    MapPoints flat = GoodPoints();
    flat.MapArea[1].z = 0;
    flat.MapArea[1].x = 0;
    const auto flatProblems = CheckGameMap(flat);
    // A map without any area may bring further problems with the points on it, so just the first
    // three are fixed; the assertion also guards the indexing below.
    ASSERT_GE(flatProblems.size(), 3u);
    EXPECT_EQ(flatProblems[0], "The two map corners have the same x.");
    EXPECT_EQ(flatProblems[1], "The two map corners have the same z.");
    EXPECT_EQ(flatProblems[2],
              "The map leaves no room to place the MG and the bot anew: it must measure at least "
              "4 in x and in z, it measures 0 by 0.");
    // The unchanged points raise no problem, so those found above come from the changes made to
    // them.
    EXPECT_TRUE(CheckGameMap(GoodPoints()).empty());
}

// Yes takes the walls' points first; the count box asks for the ones to click besides.
TEST_F(ExportChainTest, TheWallsPointsComeFirstAndTheCountBoxAsksForMore) {
    // The limit of 10000 covers both kinds of point together: 10000 - 3 = 9997.
    const std::string morePrompt =
        "How many collision detection points would you like to define besides the 3 along the "
        "walls (0 means none, at most 9997)?";
    saveAsBO.BoltoDir = game.string();
    ui.answers = {Answer::Yes};
    // 9998 is one too many and is asked again, 1 is taken, and the two zeros are kept for the look
    // angles asked later.
    ui.inputs = {"9998", "1", "0", "0"};
    saveAsBO.SaveButtClick();
    EXPECT_EQ(ui.messages[0].text, WallQuestion);
    EXPECT_EQ(ui.prompts, (std::vector<std::string>{morePrompt, morePrompt}));
    EXPECT_EQ(cad->Click.ClickAction, 15);
    // Counts the clicks still to come; the three wall points are not part of it.
    EXPECT_EQ(cad->Click.PickPntsNeeded, 1);
    PickAt({5, 0, 60});
    const shared::Starts starts = GoodPoints().StartUpPos;
    for (const auto& p : {starts.player, starts.weapon, starts.bot})
        PickAt(p);
    for (const auto& p : GoodPoints().MapArea)
        PickAt(p);
    EXPECT_EQ(ui.messages.back().text, SuccessMessage);
    // Four points: the wall's three at x 20, 20.5 and 21 come first, the clicked one last.
    EXPECT_EQ(Game("Data/Collission.dat"),
              "4\r\n20\r\n0\r\n30\r\n20.5\r\n0\r\n30\r\n21\r\n0\r\n30\r\n5\r\n0\r\n60\r\n");

    // 0 more is fine: straight on to the start points.
    ui.answers = {Answer::Yes};
    ui.inputs = {"0"};
    ui.messages.clear();
    saveAsBO.SaveButtClick();
    EXPECT_EQ(cad->Click.ClickAction, 16);
    // 3 and not 7: a new chain replaces the four points of the run before instead of adding to
    // them.
    EXPECT_EQ(cad->Results.ColDetPntsCnt, 3);
    EXPECT_EQ(ui.messages.back().text, StartPointsMessage);
    EndExportChain(cad->Sel, cad->Click, svc.app);
}

TEST_F(ExportChainTest, InfoNamesTheGameAndItsAuthor) {
    BOInfo(svc.ui);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, "Bolto Info");
    EXPECT_EQ(ui.messages[0].icon, Icon::Information);
    // Looks for fragments, so the rest of the wording is free to change, but an @ anywhere in the
    // text, as in a mail address, fails the test.
    EXPECT_NE(ui.messages[0].text.find("first person shooter"), std::string::npos);
    EXPECT_NE(ui.messages[0].text.find("Halvard"), std::string::npos);
    EXPECT_EQ(ui.messages[0].text.find('@'), std::string::npos);
}

}  // namespace
}  // namespace quobix::test
