// "Play in Bolto": the play folder made from the game folder without writing it, the
// level's points worked out from the scene, the checks that matter asked, the game
// started with --folder and --play, and its end reported.
#include "editor/export/PlayInBolto.h"

#include <gtest/gtest.h>

#include "editor/export/PlayFolder.h"
#include "support/ExportFixture.h"
#include "support/FakeLauncher.h"

namespace quobix::test {
namespace {

// Drives one F5 press after another against a fake launcher and looks at what reaches the disk,
// the launcher and the user. A press with no game running makes the play folder anew and starts
// the game; a press with one running writes a numbered level folder and sends a load command
// instead. The tests therefore call End before a press that should start afresh, and Output to
// play the game's part in answering a load. Launcher calls, messages and the remembered game
// folder carry over from press to press within a test.
class PlayInBoltoTest : public ExportFixture {
  protected:
    PlayInBoltoTest() {
        ::test::WriteText(game / "bolto", "the game program");
        ::test::WriteText(game / "Data/Setting.dat", "2\r\n\"Ann\"\r\n");
        cad->View.ViewPos = {30, 2, 30};  // the eye inside the field, looking along +z
    }

    // Every file below folder with its bytes.
    static std::map<std::string, std::string> Files(const fs::path& folder) {
        // Keyed by the path relative to the folder, so that two snapshots compare equal exactly
        // when the same files hold the same bytes. Folders themselves are not recorded.
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file())
                files[fs::relative(entry.path(), folder).generic_string()] =
                    ::test::ReadText(entry.path());
        return files;
    }
    std::string Play(const std::string& path) const { return ::test::ReadText(play / path); }

    const fs::path play = root / "cache" / "quobix" / "play";
    // These stand before playInBolto because it keeps using them: members are built in the order
    // of declaration and destroyed in reverse, so both outlive it.
    GameDirMemory memory;
    FakeLauncher launcher;
    PlayInBolto playInBolto{*cad, svc, memory, &launcher, play};
};

TEST_F(PlayInBoltoTest, WritesOnlyItsPlayFolderAndStartsTheGameWithFolderAndPlay) {
    const auto gameBefore = Files(game);
    playInBolto.Play();
    // The text after << is evaluated only when the check fails, which is when there is a message;
    // front() is not called on an empty list.
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().text;
    EXPECT_EQ(Files(game), gameBefore);

    ASSERT_EQ(launcher.starts.size(), 1u);
    EXPECT_EQ(launcher.starts[0].program, game / "bolto");
    EXPECT_EQ(launcher.starts[0].arguments,
              (std::vector<std::string>{"--folder", play.string(), "--play", "--follow"}));
    EXPECT_TRUE(fs::exists(play / PlayMarkerName));
    // The scene is the level; its points came without clicking.
    EXPECT_EQ(Play("Objects/Landscape.obj"), LandscapeObjectText(cad->Scene, "Castle.tex"));
    // The field's limits come from the scene, and nobody clicked them: 0 to 60 on one axis and 0
    // to 70 on the other.
    EXPECT_EQ(Play("Data/Size.dat"), "0\r\n60\r\n0\r\n70\r\n");
    EXPECT_EQ(Play("Data/Collission.dat"),
              "3\r\n20\r\n0\r\n30\r\n20.5\r\n0\r\n30\r\n21\r\n0\r\n30\r\n");
    EXPECT_EQ(Play("Data/Setting.dat"), "2\r\n\"Ann\"\r\n");
    EXPECT_FALSE(fs::exists(play / "Textures/Landscape.tex"));
    EXPECT_EQ(Play("Objects/Weapon.obj"), "game weapon");
    // The game's other files are linked, not copied (the same disk here).
    EXPECT_TRUE(fs::equivalent(play / "Objects/Weapon.obj", game / "Objects/Weapon.obj"));
    // The level's own files must be separate files. Written through a hard link, the new Size.dat
    // would replace the content in the game folder as well.
    EXPECT_FALSE(fs::equivalent(play / "Data/Size.dat", game / "Data/Size.dat"));

    // Again, with a game that ran, wrote its highscore meanwhile and ended: made anew.
    ::test::WriteText(play / "Data/Highscore.dat", "scores");
    ::test::WriteText(play / "stray.txt", "x");
    // Without this end the next press would find a running game and send it a level, and the stray
    // file would stay.
    launcher.End(0);
    playInBolto.Play();
    // Two starts with no "stop" between them: a game that has already ended is not stopped again.
    EXPECT_EQ(launcher.calls, (std::vector<std::string>{"start", "start"}));
    EXPECT_FALSE(fs::exists(play / "stray.txt"));
    EXPECT_EQ(Files(game), gameBefore);
}

// The marker file is what allows the folder to be emptied. Without it both ways of deleting, a new
// F5 and RemovePlayFolder, must leave the folder as it is.
TEST_F(PlayInBoltoTest, AFolderWithoutOurMarkerIsNeverEmptied) {
    ::test::WriteText(play / "notes.txt", "mine");
    playInBolto.Play();
    EXPECT_TRUE(launcher.starts.empty());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].icon, Icon::Critical);
    EXPECT_NE(ui.messages[0].text.find("is not a play folder of Quobix"), std::string::npos);
    EXPECT_EQ(::test::ReadText(play / "notes.txt"), "mine");
    EXPECT_FALSE(RemovePlayFolder(play));
    EXPECT_TRUE(fs::exists(play / "notes.txt"));
}

TEST_F(PlayInBoltoTest, NoStoredNameBringsThePlayerName) {
    // The default name is written into the play folder only; the game folder must not gain a
    // Setting.dat from being played.
    fs::remove(game / "Data/Setting.dat");
    playInBolto.Play();
    EXPECT_EQ(Play("Data/Setting.dat"), "-1\r\n\"Player\"\r\n");
    EXPECT_FALSE(fs::exists(game / "Data/Setting.dat"));
}

// The file holds an index line and then a name line. If either is unusable, the whole file is
// replaced by the index -1 and "Player"; a usable file is passed on byte for byte, even with the
// name unquoted.
TEST_F(PlayInBoltoTest, ANameTheGameReadsIsKeptElseThePlayerNameIsWritten) {
    const struct {
        const char* stored;
        const char* played;
    } cases[] = {
        {"7\r\nAnn\r\n", "7\r\nAnn\r\n"},              // the game reads "Ann"
        {"7\r\n\"  \"\r\n", "-1\r\n\"Player\"\r\n"},   // a blank name
        {"x\r\n\"Ann\"\r\n", "-1\r\n\"Player\"\r\n"},  // no index: no name either
        {"7\r\n", "-1\r\n\"Player\"\r\n"},             // ends before the name
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ::test::WriteText(game / "Data/Setting.dat", c.stored);
        playInBolto.Play();
        EXPECT_EQ(Play("Data/Setting.dat"), c.played);
        EXPECT_EQ(::test::ReadText(game / "Data/Setting.dat"), c.stored);
        launcher.End(0);  // the next F5 makes the play folder anew
    }
}

TEST_F(PlayInBoltoTest, AGameThatFailsIsReportedWithItsStatusAndLastErrorLine) {
    playInBolto.Play();
    launcher.End(0);
    EXPECT_TRUE(ui.messages.empty());
    // Told to stop from outside (SIGTERM, SIGINT) is no failure either.
    for (const int status : {143, 130}) {
        // A shell-style status for a death by signal is 128 plus the signal number: 128 + 15 = 143
        // for SIGTERM and 128 + 2 = 130 for SIGINT.
        playInBolto.Play();
        launcher.End(status);
        EXPECT_TRUE(ui.messages.empty()) << status;
    }
    playInBolto.Play();
    // No line here starts with "bolto: ", so the last error line is quoted as it stands.
    launcher.End(3, {"Data/Startup.dat could not be read"});
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "Bolto ended with the status 3.\nData/Startup.dat could not be read");
    EXPECT_EQ(ui.messages[0].icon, Icon::Critical);

    // The game's own message lines are quoted, in order, without other error lines.
    ui.messages.clear();
    playInBolto.Play();
    // Once lines with the prefix "bolto: " exist, only those are quoted, without the prefix. The
    // driver warning and even the very last line, "at exit", are left out.
    launcher.End(1, {"bolto: The level could not be loaded: Objects/Landscape.obj",
                     "libGL warning: no driver", "bolto: Bolto ends.", "at exit"});
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "Bolto ended with the status 1.\nThe level could not be loaded: "
              "Objects/Landscape.obj\nBolto ends.");
    ui.messages.clear();
    playInBolto.Play();
    // The third argument marks an abnormal end, which changes the wording. With no error lines the
    // message is a single line without a trailing break.
    launcher.End(11, {}, true);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Bolto ended abnormally (status 11).");

    ui.messages.clear();
    launcher.failStart = true;
    playInBolto.Play();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Bolto could not be started: No such file or directory");
}

TEST_F(PlayInBoltoTest, OnlyProblemsThatCostMoreThanTheBonusAreAsked) {
    // A 20 x 20 m yard: both bonus places lie outside, which costs only the bonus.
    cad->Scene.PolyCnt = 0;
    // The eye stays at x 30, z 30 from the constructor and so lies outside this yard too, and
    // still no question may come.
    AddPoly(*cad, svc, {100, 0, 100}, {100, 0, 120}, {120, 0, 120}, {120, 0, 100}, true, 3);
    playInBolto.Play();
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().text;
    ASSERT_EQ(launcher.starts.size(), 1u);
    EXPECT_EQ(Play("Data/Size.dat"), "100\r\n120\r\n100\r\n120\r\n");
    launcher.End(0);

    // A floor at 1 m is named, and No starts nothing.
    for (int v = 0; v < 6; ++v)
        cad->Scene.Polys[0].Vertex[v].y = 1;
    // The raised floor is a problem worth asking about, so this press needs an answer ready; the
    // first press asked nothing and used none.
    ui.answers = {Answer::No};
    playInBolto.Play();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(
        ui.messages[0].text,
        "Bolto will not play this map as expected:\n- The floor lies at a height of 1 instead "
        "of 0: the game walks and shoots between the heights 0 and 3.\nPlay anyway?");
    EXPECT_EQ(ui.messages[0].buttons, Buttons::YesNo);
    // Still the one start from the first press: No leaves the launcher alone, while Yes below
    // brings the second start.
    EXPECT_EQ(launcher.starts.size(), 1u);
    ui.answers = {Answer::Yes};
    playInBolto.Play();
    EXPECT_EQ(launcher.starts.size(), 2u);
}

TEST_F(PlayInBoltoTest, TheEditorsOwnFolderIsRefusedAsTheGameFolder) {
    // Copying the game's files in makes the editor's folder look like a full game folder. The
    // refusal then has to come from whose folder it is, not from a missing file.
    fs::copy(game, program, fs::copy_options::recursive | fs::copy_options::skip_existing);
    memory.lastChosen = program.string();
    playInBolto.Play();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "The choosen directory is the Quobix program directory. Please specify the Bolto "
              "game directory.");
    EXPECT_EQ(ui.messages[0].icon, Icon::Critical);
    EXPECT_TRUE(launcher.starts.empty());
    // The refusal comes before any writing, so not even an empty play folder is left.
    EXPECT_FALSE(fs::exists(play));
}

// A scene the menu would refuse to export is stopped before the play folder is made, with the same
// kind of message and no start.
TEST_F(PlayInBoltoTest, TheMenuChecksComeFirst) {
    cad->Scene.TexFile.clear();
    playInBolto.Play();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.starts_with("You have to set a texture file"));
    EXPECT_TRUE(launcher.starts.empty());
    EXPECT_FALSE(fs::exists(play));
}

TEST_F(PlayInBoltoTest, TheGameFolderIsTheLastChosenElseBesideTheEditorElseAsked) {
    const fs::path other = root / "elsewhere";
    fs::copy(game, other, fs::copy_options::recursive);
    memory.lastChosen = other.string();
    playInBolto.Play();
    ASSERT_EQ(launcher.starts.size(), 1u);
    EXPECT_EQ(launcher.starts[0].program, other / "bolto");

    // With nothing remembered, the folder beside the editor is used again, although the last start
    // came from elsewhere.
    memory.lastChosen.clear();
    playInBolto.Play();
    EXPECT_EQ(launcher.starts.back().program, game / "bolto");

    // Now neither source yields a game folder, which leaves the dialog as the last resort. The
    // first dialog brings no folder, so the count of starts stays at 2.
    fs::rename(game, root / "moved");
    ui.files = {""};
    playInBolto.Play();
    ASSERT_EQ(ui.dialogs.size(), 1u);
    EXPECT_EQ(ui.dialogs[0].kind, FileDialogRequest::Kind::Folder);
    EXPECT_EQ(launcher.starts.size(), 2u);
    ui.files = {(root / "moved").string()};
    playInBolto.Play();
    EXPECT_EQ(launcher.starts.back().program, root / "moved" / "bolto");
    // A folder chosen in the dialog is remembered for the following presses.
    EXPECT_EQ(memory.lastChosen, (root / "moved").string());
}

TEST_F(PlayInBoltoTest, ARunningGameTakesTheSceneAsANewLevelAndIsNotStopped) {
    playInBolto.Play();
    ASSERT_TRUE(launcher.running);
    // The edit makes the scene differ from the level the game was started with; otherwise the
    // comparison with the first level's object file below would prove nothing.
    cad->Scene.Polys[1].Vertex[1].y = 5;  // an edit
    playInBolto.Play();
    EXPECT_EQ(launcher.calls, (std::vector<std::string>{"start", "send load level1"}));
    EXPECT_EQ(playInBolto.LoadUnderWay(), "level1");
    // The level folder is whole and holds the edited scene; the first level stays.
    const fs::path level = play / "levels" / "level1";
    EXPECT_FALSE(fs::exists(play / "levels" / "level1.part"));
    EXPECT_EQ(::test::ReadText(level / "Objects/Landscape.obj"),
              LandscapeObjectText(cad->Scene, "Castle.tex"));
    EXPECT_EQ(::test::ReadText(level / "Data/Size.dat"), "0\r\n60\r\n0\r\n70\r\n");
    EXPECT_NE(Play("Objects/Landscape.obj"), LandscapeObjectText(cad->Scene, "Castle.tex"));

    // The game's answer ends the load. level1 stays on disk because it is now the level being
    // played; only the answer for level2 makes it old.
    launcher.Output("loaded level1");
    EXPECT_EQ(playInBolto.LoadUnderWay(), "");
    EXPECT_TRUE(fs::exists(level));
    playInBolto.Play();
    launcher.Output("loaded level2");
    // Once the game has moved on, the older level is gone.
    EXPECT_FALSE(fs::exists(level));
    EXPECT_TRUE(fs::exists(play / "levels" / "level2"));
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().text;
    EXPECT_EQ(launcher.starts.size(), 1u);
}

// Each press takes the next number, so five presses name level1 to level5. While level1 is
// unanswered one later level can wait, and each newer one replaces it and removes its folder.
TEST_F(PlayInBoltoTest, AFloodOfF5WaitsForEachAnswerAndEndsWithTheLastScene) {
    playInBolto.Play();
    for (int press = 0; press < 5; ++press) {
        cad->Scene.Polys[1].Vertex[1].y = 5.0f + press;
        playInBolto.Play();
    }
    // One load at a time: the first is sent, the newest waits, those between are dropped.
    EXPECT_EQ(launcher.sent, std::vector<std::string>{"load level1"});
    EXPECT_FALSE(fs::exists(play / "levels" / "level2"));
    EXPECT_FALSE(fs::exists(play / "levels" / "level4"));
    ASSERT_TRUE(fs::exists(play / "levels" / "level5"));
    launcher.Output("something else");  // not an answer
    // Only the name of the load under way counts as its answer. Taking this line would send the
    // waiting level while the game is still busy with level1.
    launcher.Output("loaded level5");   // not the load under way
    EXPECT_EQ(launcher.sent.size(), 1u);
    launcher.Output("loaded level1");
    EXPECT_EQ(launcher.sent, (std::vector<std::string>{"load level1", "load level5"}));
    launcher.Output("loaded level5");
    // The last press set the height to 5 + 4 = 9, and the scene still has it, so this comparison
    // shows that the newest edit won.
    EXPECT_EQ(::test::ReadText(play / "levels" / "level5" / "Objects/Landscape.obj"),
              LandscapeObjectText(cad->Scene, "Castle.tex"));
    EXPECT_FALSE(fs::exists(play / "levels" / "level1"));
    EXPECT_EQ(launcher.starts.size(), 1u);
    EXPECT_EQ(playInBolto.LoadUnderWay(), "");
}

TEST_F(PlayInBoltoTest, ALevelTheGameCannotLoadIsReportedWithItsReasonAndTheGamePlaysOn) {
    playInBolto.Play();
    playInBolto.Play();
    playInBolto.Play();  // waits for the first
    // What the launcher will hand over as the game's error lines; it has to be set before the
    // answer, because the report is made while the answer is handled.
    launcher.messages = {"Data/Startup.dat of level1 could not be read"};
    launcher.Output("failed level1");
    EXPECT_FALSE(fs::exists(play / "levels" / "level1"));
    // A failure frees the way just as a success does: the waiting level2 is sent at once and the
    // failed folder is removed.
    EXPECT_EQ(launcher.sent, (std::vector<std::string>{"load level1", "load level2"}));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "Bolto could not load the scene and plays on with the level it had.\n"
              "Data/Startup.dat of level1 could not be read");
    EXPECT_EQ(ui.messages[0].icon, Icon::Critical);
    EXPECT_TRUE(launcher.running);
    EXPECT_EQ(std::count(launcher.calls.begin(), launcher.calls.end(), "stop"), 0);
}

// Three presses fail at different points: the menu's checks, the question, and the search for the
// game program. None may send, stop or start anything, so the list of calls keeps its single
// "start".
TEST_F(PlayInBoltoTest, ARefusedOrDeclinedF5LeavesARunningGameAlone) {
    playInBolto.Play();
    ASSERT_TRUE(launcher.running);
    // Refused by the menu's checks.
    const std::string texFile = cad->Scene.TexFile;
    cad->Scene.TexFile.clear();
    playInBolto.Play();
    cad->Scene.TexFile = texFile;
    // Declined at "Play anyway?" (the scene has no light now).
    cad->Scene.LightCnt = 0;
    ui.answers = {Answer::No};
    playInBolto.Play();
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_NE(ui.messages[1].text.find("- The scene has no light"), std::string::npos);
    // No game program any more.
    fs::remove(game / "bolto");
    playInBolto.Play();
    EXPECT_EQ(launcher.calls, std::vector<std::string>{"start"});
    EXPECT_TRUE(launcher.running);
}

TEST_F(PlayInBoltoTest, AGameThatNoLongerReadsOrEndedOrIsAnotherStartsAnew) {
    playInBolto.Play();
    // The failed send is still recorded, then the old game is stopped before the new one starts,
    // as both would use the same play folder.
    launcher.failSend = true;
    playInBolto.Play();
    EXPECT_EQ(launcher.calls,
              (std::vector<std::string>{"start", "send load level1", "stop", "start"}));
    launcher.failSend = false;

    launcher.End(0);
    launcher.calls.clear();
    playInBolto.Play();
    EXPECT_EQ(launcher.calls, std::vector<std::string>{"start"});

    // Another game folder chosen meanwhile: its own game.
    const fs::path other = root / "elsewhere";
    fs::copy(game, other, fs::copy_options::recursive);
    memory.lastChosen = other.string();
    launcher.calls.clear();
    playInBolto.Play();
    // The running game belongs to the former folder, so it gets no load command although it could
    // take one.
    EXPECT_EQ(launcher.calls, (std::vector<std::string>{"stop", "start"}));
    EXPECT_EQ(launcher.starts.back().program, other / "bolto");
}

TEST_F(PlayInBoltoTest, AGameThatLeavesALoadUnansweredTooLongStartsAnew) {
    // The lambda reads this variable by reference, so moving it forward moves the clock and the
    // test needs no real waiting.
    double now = 100;
    playInBolto.SetClock([&now] { return now; });
    playInBolto.Play();
    playInBolto.Play();  // load level1, no answer comes
    // The time since the load is now exactly LoadAnswerWait, which still counts as waiting; only
    // more than that gives the game up.
    now += LoadAnswerWait;
    playInBolto.Play();  // still within the wait: this scene waits for the answer
    EXPECT_EQ(launcher.calls, (std::vector<std::string>{"start", "send load level1"}));
    // The wait runs from the sending of the load, not from the latest press. Counted from that
    // press, only 0.5 would have passed and the game would be kept.
    now += 0.5;
    playInBolto.Play();
    EXPECT_EQ(launcher.calls,
              (std::vector<std::string>{"start", "send load level1", "stop", "start"}));
    EXPECT_EQ(playInBolto.LoadUnderWay(), "");
    // The new game answers as usual.
    playInBolto.Play();
    // The new game's levels are counted from 1 again. An answer under any other name than the
    // load's would be ignored and leave the load under way.
    launcher.Output("loaded level1");
    EXPECT_EQ(playInBolto.LoadUnderWay(), "");
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().text;
}

TEST_F(PlayInBoltoTest, NoGameBuiltSaysWhereF5LookedAndHowToBuildIt) {
    fs::remove(game / "bolto");
    playInBolto.Play();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "There is no Bolto program \"bolto\" in " + game.string() +
                  ". Build the game with \"./run editor\" or \"./run build\" in the folder of "
                  "the sources.");
    EXPECT_EQ(ui.messages[0].icon, Icon::Critical);

    // No game folder beside the editor at all: said before the folder is asked for.
    ui.messages.clear();
    fs::remove_all(game);
    ui.files = {""};
    playInBolto.Play();
    // Still one message after the dialog brought no folder: giving up the choice adds no second
    // complaint.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "There is no Bolto game folder at " + game.string() +
                  ". Build the game with \"./run editor\" or \"./run build\" in the folder of "
                  "the sources. Else choose the game folder now.");
    EXPECT_EQ(ui.dialogs.size(), 1u);
    EXPECT_TRUE(launcher.starts.empty());
}

TEST(PlayFolderPathTest, CacheFolderFromTheEnvironment) {
    EXPECT_EQ(PlayFolderPath("/c", "/h"), fs::path("/c/quobix/play"));
    // A relative cache folder is passed over for the one in the home folder, since it would depend
    // on where the editor was started.
    EXPECT_EQ(PlayFolderPath("relative", "/h"), fs::path("/h/.cache/quobix/play"));
    EXPECT_EQ(PlayFolderPath(nullptr, "/h"), fs::path("/h/.cache/quobix/play"));
    // With no usable base the result is an empty path, not a relative one that would land in the
    // current folder.
    EXPECT_EQ(PlayFolderPath("", nullptr), fs::path());
}

}  // namespace
}  // namespace quobix::test
