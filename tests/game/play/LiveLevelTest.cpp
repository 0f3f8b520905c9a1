/*
 * Checks how a running game takes over levels sent by an editor as text lines on a channel. In a
 * round, RunFrame takes a line such as "load L1", reads the folder levels/L1, swaps landscape,
 * lights and level data, and answers after presenting the frame that shows them. Between rounds
 * FollowOnStillScreen does the reading and the next round gives the answer, while
 * LevelForStartScreen holds a line back until there is a game to load it. A level that fails to
 * read must leave the current one in place, so many checks compare the state before and after.
 */
#include "game/play/LiveLevel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/play/Game.h"
#include "game/play/Level.h"
#include "game/play/Texts.h"
#include "support/GameFolder.h"
#include "support/RecordingObjects.h"

namespace bolto {
namespace {

using test::Quads;

// Startup.dat: the player at (px, 0, pz) facing yaw, the weapon and the bot on the floor.
std::string Startup(float px, float pz, float yaw, float wx, float wz, float bx, float bz,
                    float botYaw = 0) {
    std::string text;
    // Five values each for player, weapon and bot: x, y, z and two turn angles, the second being
    // the yaw. The heights are fixed, with the weapon at 1 and the other two at 0.
    for (const float v : {px, 0.f, pz, 0.f, yaw, wx, 1.f, wz, 0.f, 0.f, bx, 0.f, bz, 0.f, botYaw})
        text += std::to_string(v) + "\r\n";
    return text;
}

// Builds level folders beside the game folder's own files and runs single frames on them, noting
// where each frame's draws begin.
class LiveLevelTest : public test::GameFolderTest {
  protected:
    // The round as the menu starts it on the game folder's level.
    void StartRound() {
        LoadFailure failure;
        // An ASSERT leaves only this function, so after a failed load the calling test goes on
        // without a started level.
        ASSERT_TRUE(LoadObjects(game.objects, folder.Path(), game.FirstGame, failure));
        StartLevel(game.round, game.objects, folder.Path());
        // Taken from the field without a reading, which would move the fake clock. Every Frame
        // call passes it on, so game time counts from here.
        start = fake.clock.now;
    }
    // levels/<name> with a landscape of `quads` floor plates and the three level files.
    std::filesystem::path WriteLiveLevel(
        const std::string& name, int quads, const std::string& startup,
        const std::string& size = "0\r\n60\r\n0\r\n70\r\n", const std::string& collission = "0\r\n",
        const std::vector<shared::D3DLIGHT7>& lights = {test::PointLight(1, 2, 3)}) {
        const std::filesystem::path level = folder / "levels" / name;
        // Each plate is two triangles, thus 6 vertices. Tests pick a plate count that differs from
        // the game folder's landscape and recognise the level by it: 7 plates draw 42.
        test::WriteText(level / "Objects/Landscape.obj",
                        test::ObjectText("Test.tex", "Global.mat", Quads(quads)));
        test::WriteText(level / "Objects/Landscape.lig", test::LightText(lights));
        test::WriteText(level / "Data/Startup.dat", startup);
        test::WriteText(level / "Data/Size.dat", size);
        test::WriteText(level / "Data/Collission.dat", collission);
        return level;
    }
    bool Frame() { return RunFrame(game, services, start); }
    // The vertex count of the first thing drawn in the last frame: the landscape.
    std::size_t LandscapeDrawn() const { return device.draws.at(firstDrawOfFrame).vertices.size(); }
    bool FrameAndNoteDraws() {
        // Has to be noted before the frame runs, because the landscape is the first thing a frame
        // draws and LandscapeDrawn looks it up by this index.
        firstDrawOfFrame = device.draws.size();
        return Frame();
    }
    // Looks only at the last presented frame, so a message from an earlier one does not count.
    bool Showing(const std::string& text) const {
        const auto& last = fake.screen.presentedTexts.back();
        return std::any_of(last.begin(), last.end(),
                           [&](const test::DrawnText& t) { return t.text == text; });
    }

    // The replies about levels (without the line each round's first frame writes).
    std::vector<std::string> LevelReplies() const {
        std::vector<std::string> replies;
        for (const std::string& reply : fake.channel.replies)
            if (reply != RoundStartedText) replies.push_back(reply);
        return replies;
    }

    double start = 0;
    std::size_t firstDrawOfFrame = 0;
};

TEST(LiveLevelNames, ALoadLineGivesItsNameAnythingElseIsRefused) {
    struct Case {
        const char* line;
        const char* name;   // "" when refused
        const char* error;  // start of the reason
    };
    // A carriage return at the end is dropped. Exactly one space separates word and name, so a
    // second one becomes part of the name and gets it refused. Unprintable characters are shown as
    // question marks, which keeps an escape sequence from reaching a terminal.
    const Case cases[] = {
        {"load L12", "L12", ""},
        {"load L12\r", "L12", ""},
        {"load ../x", "", "refused level name \"../x\""},
        {"load  L12", "", "refused level name \" L12\""},
        {"load", "", "unknown command from the editor: \"load\""},
        {"LOAD L12", "", "unknown command from the editor"},
        {"", "", "unknown command from the editor: \"\""},
        {"quit", "", "unknown command from the editor: \"quit\""},
        {"\x1b[2J", "", "unknown command from the editor: \"?[2J\""},
    };
    for (const Case& c : cases) {
        const LevelCommand command = ParseLevelCommand(c.line);
        EXPECT_EQ(command.name, c.name) << c.line;
        // Finding the text at position 0 means that the error begins with it. An empty expectation
        // matches any error, so the next check makes sure that there is an error exactly when no
        // name was given.
        EXPECT_EQ(command.error.rfind(c.error, 0), 0u) << c.line << ": " << command.error;
        EXPECT_EQ(command.error.empty(), *c.name != 0) << c.line;
    }
}

TEST_F(LiveLevelTest, ALevelFolderIsARealFolderUnderLevelsNeverALink) {
    WriteLiveLevel("real", 7, Startup(30, 30, 0, 30, 36, 30, 50));
    std::filesystem::create_directories(folder / "elsewhere");
    // The link's target is a real folder, so it can be refused only for being a link.
    std::filesystem::create_directory_symlink(folder / "elsewhere", folder / "levels/linked");
    std::string error;
    EXPECT_EQ(LevelFolderOf(folder.Path(), "real", error), folder / "levels/real");
    // The last name leads to the very folder accepted above. Its refusal shows that the name
    // itself is checked, not just where it ends up.
    for (const char* name : {"linked", "missing", "../levels/real"}) {
        error.clear();
        EXPECT_TRUE(LevelFolderOf(folder.Path(), name, error).empty()) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
    // levels itself a link to a folder holding the level.
    test::TempFolder other;
    // The level is moved out and reached through a link in its old place, so the same name that
    // worked before must now fail. A rename does not copy, so both temporary folders must lie on
    // one file system.
    std::filesystem::rename(folder / "levels", other / "levels");
    std::filesystem::create_directory_symlink(other / "levels", folder / "levels");
    error.clear();
    EXPECT_TRUE(LevelFolderOf(folder.Path(), "real", error).empty());
}

TEST_F(LiveLevelTest, ALoadInARoundKeepsClockScoreAndWeaponAndShowsTheNewLandscape) {
    StartRound();
    // Moves the clock on, so that a restart of the round's time by the load could be told from its
    // going on.
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(Frame());
    Round& r = game.round;
    r.Score = 12;
    r.weapon.WeaponState = WeaponReady;
    r.weapon.Ammo = 33;
    const float timeBefore = r.GameTime;
    const std::int32_t framesBefore = r.Frames;
    ASSERT_TRUE(FrameAndNoteDraws());
    EXPECT_EQ(LandscapeDrawn(), static_cast<std::size_t>(test::LandscapeVerts));

    WriteLiveLevel("L1", 7, Startup(30, 30, 0, 30, 36, 30, 50));
    // The line waits in the channel until the next frame asks for it; nothing is loaded at this
    // point.
    fake.channel.lines.push_back("load L1");
    ASSERT_TRUE(FrameAndNoteDraws());
    EXPECT_EQ(LandscapeDrawn(), 42u);  // 7 plates: the new landscape in this very frame
    EXPECT_EQ(LevelReplies(), std::vector<std::string>{"loaded L1"});
    EXPECT_TRUE(Showing(ReloadedText));
    EXPECT_GT(r.GameTime, timeBefore);  // the round's clock runs on, not from 0
    // One frame before the load and the one that loads: a reload neither skips a frame nor runs an
    // additional one.
    EXPECT_EQ(r.Frames, framesBefore + 2);
    EXPECT_EQ(r.Score, 12);
    EXPECT_EQ(r.weapon.WeaponState, WeaponReady);
    EXPECT_EQ(r.weapon.Ammo, 33);
    EXPECT_TRUE(fake.channel.errors.empty());
    // The level folder is now the place where files are looked for first.
    EXPECT_EQ(game.rv3d.Files().Level(), folder / "levels/L1");

    // The next frames draw it too, and say nothing more to the editor.
    ASSERT_TRUE(FrameAndNoteDraws());
    EXPECT_EQ(LandscapeDrawn(), 42u);
    EXPECT_EQ(LevelReplies().size(), 1u);
}

TEST_F(LiveLevelTest, TheLoadedReplyWaitsForTheFrameThatShowsTheLevel) {
    StartRound();
    WriteLiveLevel("L1", 7, Startup(30, 30, 0, 30, 36, 30, 50));
    fake.channel.lines.push_back("load L1");
    // The count so far is the base: a reply sent too early would be noted with this number instead
    // of one more.
    const int presents = fake.screen.presents;
    // Each reply is checked against the presents made when it was sent.
    std::vector<int> presentsAtReply;
    // Passes everything through to the fake and notes the number of presents at each reply. The
    // line for the round's start is left out, since it comes in the same first frame and would add
    // a second number.
    class Watch final : public Channel {
      public:
        Watch(test::FakeChannel& inner, test::RecordingScreen& screen, std::vector<int>& at)
            : inner_(inner), screen_(screen), at_(at) {}
        std::optional<std::string> NextLine() override { return inner_.NextLine(); }
        void Reply(std::string_view line) override {
            if (line != RoundStartedText) at_.push_back(screen_.presents);
            inner_.Reply(line);
        }
        void Error(std::string_view text) override { inner_.Error(text); }

      private:
        test::FakeChannel& inner_;
        test::RecordingScreen& screen_;
        std::vector<int>& at_;
    } watch(fake.channel, fake.screen, presentsAtReply);
    // A copy, so that the fixture's own services keep the plain fake.
    Services watched = services;
    watched.channel = &watch;
    ASSERT_TRUE(RunFrame(game, watched, start));
    ASSERT_EQ(presentsAtReply, std::vector<int>{presents + 1});
}

TEST_F(LiveLevelTest, ThePlayerKeepsItsPlaceAndViewWhereTheNewMapLetsItStand) {
    struct Case {
        const char* what;
        std::string collission;  // of the new level
        std::string size;
        bool keeps;
    };
    // The player stands at 12, 20. The second case puts a collision point there; the third begins
    // the field at z = 40, which leaves z = 20 outside.
    const Case cases[] = {
        {"free spot", "0\r\n", "0\r\n60\r\n0\r\n70\r\n", true},
        {"a point where it stands", "1\r\n12\r\n0\r\n20\r\n", "0\r\n60\r\n0\r\n70\r\n", false},
        {"outside the new field", "0\r\n", "0\r\n60\r\n40\r\n70\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The pass before left the level folder set to a folder deleted since. Clearing it makes
        // StartRound read the game folder's level again.
        game.rv3d.SetLevelFolder({});
        StartRound();
        Round& r = game.round;
        r.PlayerPos = {12, 0, 20};
        // 2.85 differs from the 2.8 of a fresh start, so an eye height that was set anew instead
        // of kept would be noticed.
        r.EyePos = {12, 2.85f, 20};
        r.ViewAngles = {0.1f, 2.0f, 0};
        WriteLiveLevel("P", 6, Startup(40, 50, 1.5f, 30, 36, 30, 50), c.size, c.collission);
        // Called directly and not through a frame, so no movement can change the position between
        // load and check.
        ASSERT_TRUE(ReloadLevel(game, folder / "levels/P").ok);
        if (c.keeps) {
            EXPECT_EQ(r.PlayerPos, (D3DVECTOR{12, 0, 20}));
            EXPECT_EQ(r.ViewAngles, (D3DVECTOR{0.1f, 2.0f, 0}));
            EXPECT_EQ(r.EyePos, (D3DVECTOR{12, 2.85f, 20}));
        } else {
            // Where the player cannot stay, position, view and eye height all come from the new
            // level's start, not the position alone.
            EXPECT_EQ(r.PlayerPos, (D3DVECTOR{40, 0, 50}));
            EXPECT_EQ(r.ViewAngles, (D3DVECTOR{0, 1.5f, 0}));
            EXPECT_EQ(r.EyePos, (D3DVECTOR{40, 2.8f, 50}));
        }
        std::filesystem::remove_all(folder / "levels");
    }
}

TEST(LiveLevelPlacement, BotAndWeaponTakeTheirNewStartsOnlyWhenTheMapMovedThem) {
    // Bot and weapon have both changed since the start. LevelStart is what a new level is compared
    // with, so their present state must not count as a move by the map.
    Round r;
    r.LevelStart.PickupPos = {30, 1, 36};
    r.LevelStart.BotPos = {30, 0, 50};
    r.PickupPos = {30, 1, 36};
    r.PickupRot = {0, 4.0f, 0};  // spun since the start
    r.bot.BotPos = {22, 0, 44};  // walked since the start
    r.bot.BotRot = {0, 1.0f, 0};
    r.bot.BotState = BotWalking;
    r.weapon.WeaponState = WeaponReady;
    r.PlayerPos = {10, 0, 10};

    LevelData same;
    // The same starts as before: nothing may be placed or turned, although the bot stands
    // elsewhere by now.
    same.startup = r.LevelStart;
    same.size = {0, 60, 0, 70};
    test::RecordingObjects unmoved;
    PlaceAfterReload(r, unmoved, same);
    EXPECT_EQ(r.bot.BotPos, (D3DVECTOR{22, 0, 44}));
    EXPECT_EQ(r.bot.BotState, BotWalking);
    EXPECT_EQ(r.PickupRot, (D3DVECTOR{0, 4.0f, 0}));
    EXPECT_TRUE(unmoved.botTurns.empty());
    EXPECT_TRUE(unmoved.pickupTurns.empty());

    LevelData moved = same;
    // Both starts move, and both get a turn, which lets the turns recorded below be checked one by
    // one.
    moved.startup.BotPos = {5, 0, 60};
    moved.startup.BotRot = {0, 0.5f, 0};
    moved.startup.PickupPos = {8, 1, 9};
    moved.startup.PickupRot = {0.25f, 0, 0};
    test::RecordingObjects objects;
    PlaceAfterReload(r, objects, moved);
    EXPECT_EQ(r.bot.BotPos, (D3DVECTOR{5, 0, 60}));
    EXPECT_EQ(objects.botPos, (D3DVECTOR{5, 0, 60}));
    EXPECT_EQ(r.bot.BotRot, (D3DVECTOR{0, 0.5f, 0}));
    EXPECT_EQ(r.bot.BotState, BotStanding);
    EXPECT_EQ(r.bot.BotStateTimer, 0);
    // The turn so far undone, then the new one: y back, x back, the start's turn.
    const std::vector<D3DVECTOR> botTurns{{0, -1.0f, 0}, {-0.f, 0, 0}, {0, 0.5f, 0}};
    EXPECT_EQ(objects.botTurns, botTurns);
    EXPECT_EQ(r.PickupPos, (D3DVECTOR{8, 1, 9}));
    EXPECT_EQ(objects.pickupPos, (D3DVECTOR{8, 1, 9}));
    EXPECT_EQ(r.PickupRot, (D3DVECTOR{0.25f, 0, 0}));
    const std::vector<D3DVECTOR> pickupTurns{{0, -4.0f, 0}, {-0.f, 0, 0}, {0.25f, 0, 0}};
    EXPECT_EQ(objects.pickupTurns, pickupTurns);
    // Only the weapon's place on the map is new; the one in the player's hand stays.
    EXPECT_EQ(r.weapon.WeaponState, WeaponReady);
    // The new starts become the base for the next reload, which would otherwise compare with a
    // level no longer in use.
    EXPECT_EQ(r.LevelStart, moved.startup);
}

TEST_F(LiveLevelTest, ALevelThatDoesNotReadKeepsTheOldOneAndSaysWhy) {
    struct Case {
        const char* what;
        const char* file;   // written broken in the level folder
        const char* named;  // on the screen
    };
    const Case cases[] = {
        {"startup", "Data/Startup.dat", "Startup.dat"},
        {"collision count", "Data/Collission.dat", "Collission.dat"},
        {"landscape", "Objects/Landscape.obj", "Landscape.obj"},
        {"light file", "Objects/Landscape.lig", "Landscape.lig"},
    };
    // One round serves all cases, which works only because a failed load changes nothing in it.
    StartRound();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The name takes the first letter of the case, so both "landscape" and "light file" use
        // Bl. Writing the whole level again repairs the file broken by the case before. The field
        // of 20 by 20 is smaller than the current one, so taking over its size would show in maxX.
        const auto level =
            WriteLiveLevel(std::string("B") + c.what[0], 7, Startup(40, 50, 1.5f, 5, 5, 6, 6),
                           "0\r\n20\r\n0\r\n20\r\n");
        test::WriteText(level / c.file, "x\r\n");
        const Round before = game.round;
        fake.channel.replies.clear();
        fake.channel.errors.clear();
        fake.channel.lines.push_back("load " + level.filename().string());
        ASSERT_TRUE(FrameAndNoteDraws());
        EXPECT_EQ(LandscapeDrawn(), static_cast<std::size_t>(test::LandscapeVerts));
        EXPECT_EQ(LevelReplies(), std::vector<std::string>{"failed " + level.filename().string()});
        ASSERT_EQ(fake.channel.errors.size(), 1u);
        // The editor gets the full path of the broken file, while the screen shows its bare name.
        EXPECT_NE(fake.channel.errors[0].find((level / c.file).string()), std::string::npos)
            << fake.channel.errors[0];
        EXPECT_TRUE(Showing(NotReloadedText + std::string(c.named)));
        EXPECT_EQ(game.round.field.maxX, before.field.maxX);
        EXPECT_EQ(game.round.LevelStart, before.LevelStart);
        // An empty level folder means that files still come from the game folder. A failed load
        // must not leave it pointing at the broken level.
        EXPECT_TRUE(game.rv3d.Files().Level().empty());
    }
}

TEST_F(LiveLevelTest, GarbageAndUnknownCommandsChangeNothingButSaySo) {
    StartRound();
    ASSERT_TRUE(Frame());
    const Round before = game.round;
    // All three are taken in a single frame, as none of them loads anything. They give errors but
    // no "failed" line, because no valid level name came with them.
    fake.channel.lines = {"hello", "load ../../etc", std::string(5000, 'x')};
    ASSERT_TRUE(FrameAndNoteDraws());
    EXPECT_EQ(fake.channel.errors.size(), 3u);
    EXPECT_TRUE(LevelReplies().empty());
    EXPECT_TRUE(Showing(UnknownCommandText));
    EXPECT_EQ(LandscapeDrawn(), static_cast<std::size_t>(test::LandscapeVerts));
    EXPECT_EQ(game.round.PlayerPos, before.PlayerPos);
    EXPECT_EQ(game.round.LevelStart, before.LevelStart);
    // A level that is not there: "failed", the old level stays.
    fake.channel.lines = {"load nowhere"};
    // Here the name is valid and only the folder is missing, so the editor gets an answer naming
    // the level.
    ASSERT_TRUE(FrameAndNoteDraws());
    EXPECT_EQ(LevelReplies(), std::vector<std::string>{"failed nowhere"});
    EXPECT_EQ(LandscapeDrawn(), static_cast<std::size_t>(test::LandscapeVerts));
}

TEST_F(LiveLevelTest, OneLoadPerFrameSoEveryLoadedReplyFollowsAFrameShowingIt) {
    StartRound();
    WriteLiveLevel("A", 6, Startup(30, 30, 0, 30, 36, 30, 50));
    WriteLiveLevel("B", 8, Startup(30, 30, 0, 30, 36, 30, 50));
    fake.channel.lines = {"load A", "load B"};
    // The first load ends the reading for this frame and "load B" stays in the channel. Loading
    // both at once would leave A without a frame that shows it: 6 plates give 36 vertices, the 8
    // of B give 48 one frame later.
    ASSERT_TRUE(FrameAndNoteDraws());
    EXPECT_EQ(LandscapeDrawn(), 36u);
    EXPECT_EQ(LevelReplies(), std::vector<std::string>{"loaded A"});
    ASSERT_TRUE(FrameAndNoteDraws());
    EXPECT_EQ(LandscapeDrawn(), 48u);
    EXPECT_EQ(LevelReplies(), (std::vector<std::string>{"loaded A", "loaded B"}));
}

TEST_F(LiveLevelTest, TheNewLandscapesLightsTakeTheDeviceLightsOfTheOldOnes) {
    StartRound();  // the game folder's landscape has two lights: device lights 0 and 1
    ASSERT_EQ(game.objects.LandscapeLights, (std::vector<shared::Integer>{0, 1}));
    WriteLiveLevel("L", 6, Startup(30, 30, 0, 30, 36, 30, 50), "0\r\n60\r\n0\r\n70\r\n", "0\r\n",
                   {test::PointLight(7, 8, 9)});
    // The new landscape has one light, which takes device light 0. Light 1 has no successor and
    // must go dark, or the old level would go on lighting the new one.
    ASSERT_TRUE(ReloadLevel(game, folder / "levels/L").ok);
    EXPECT_TRUE(device.LightEnabled(0));
    EXPECT_EQ(device.state.Lights().at(0).light.dvPosition, (D3DVECTOR{7, 8, 9}));
    EXPECT_FALSE(device.LightEnabled(1));
    // Three lights: the two slots again and one more.
    WriteLiveLevel(
        "M", 6, Startup(30, 30, 0, 30, 36, 30, 50), "0\r\n60\r\n0\r\n70\r\n", "0\r\n",
        {test::PointLight(1, 1, 1), test::PointLight(2, 2, 2), test::PointLight(3, 3, 3)});
    // Lights 0 and 1 are used again, but 2 already belongs to the muzzle flash. The third light
    // needs a number of its own, or each shot would change the landscape's lighting.
    ASSERT_TRUE(ReloadLevel(game, folder / "levels/M").ok);
    ASSERT_EQ(game.objects.LandscapeLights.size(), 3u);
    for (const shared::Integer slot : game.objects.LandscapeLights)
        EXPECT_TRUE(device.LightEnabled(slot)) << slot;
    EXPECT_EQ(device.state.Lights().at(1).light.dvPosition, (D3DVECTOR{2, 2, 2}));
    EXPECT_NE(game.objects.LandscapeLights[2], game.objects.MuzzleLight);
}

TEST_F(LiveLevelTest, TheLevelsOwnListsAndBitmapsComeFirstTheRestFromTheGameFolder) {
    StartRound();
    const auto level = WriteLiveLevel("T", 6, Startup(30, 30, 0, 30, 36, 30, 50));
    test::WriteText(level / "Objects/Landscape.obj",
                    test::ObjectText("Live.tex", "Global.mat", Quads(6)));
    std::filesystem::create_directories(level / "Textures");
    // D.bmp exists only in the level folder and A.bmp only in the game folder, so one list needs
    // both places.
    ASSERT_TRUE(shared::WriteGameTextureList(level / "Textures/Live.tex", {"A.bmp", "D.bmp"}));
    test::WriteText(level / "Textures/D.bmp", "dddd");
    bitmaps.loaded.clear();
    ASSERT_TRUE(ReloadLevel(game, level).ok);
    EXPECT_EQ(game.objects.Landscape.TextureFile, (level / "Textures/Live.tex").string());
    EXPECT_NE(std::find(bitmaps.loaded.begin(), bitmaps.loaded.end(), level / "Textures/D.bmp"),
              bitmaps.loaded.end());
    // A.bmp is not in the level folder: the game folder's (already held, not read again).
    EXPECT_EQ(std::find(bitmaps.loaded.begin(), bitmaps.loaded.end(), level / "Textures/A.bmp"),
              bitmaps.loaded.end());
    // The level has no Materials folder, so the list named in its object file is found in the game
    // folder.
    EXPECT_EQ(game.objects.Landscape.MaterialFile, (folder / "Materials/Global.mat").string());
}

TEST_F(LiveLevelTest, OnAStillScreenALevelThatReadsBecomesTheLevelOfTheNextRound) {
    // A round was played on the game folder's level.
    StartRound();
    // The next load is then one for a later game, which adds no landscape lights by itself.
    game.FirstGame = false;
    WriteLiveLevel("bad", 6, Startup(30, 30, 0, 30, 36, 30, 50));
    test::WriteText(folder / "levels/bad/Objects/Landscape.obj", "broken");
    WriteLiveLevel("S", 9, Startup(20, 25, 0.5f, 30, 36, 30, 50), "0\r\n60\r\n0\r\n70\r\n", "0\r\n",
                   {test::PointLight(4, 4, 4)});
    fake.channel.lines = {"what", "load bad", "load S"};
    // Without a frame to wait for, all the lines are worked through in one call. The unknown word
    // and the broken level give one error each, and S is accepted.
    ASSERT_TRUE(FollowOnStillScreen(game, services));
    // "loaded S" is still owed here: no frame has shown the level yet.
    EXPECT_EQ(LevelReplies(), std::vector<std::string>{"failed bad"});
    EXPECT_EQ(fake.channel.errors.size(), 2u);
    EXPECT_EQ(game.rv3d.Files().Level(), folder / "levels/S");
    EXPECT_FALSE(FollowOnStillScreen(game, services));  // nothing more came in

    // The round the menu starts then: the level's landscape, lights and starts, and
    // "loaded S" after its first frame.
    fake.input.script = {test::KeysDown({}), test::KeysDown({KeyEscape}), test::KeysDown({})};
    firstDrawOfFrame = device.draws.size();
    ASSERT_TRUE(StartGame(game, services));
    // 9 plates of 6 vertices, from the first draw after StartGame.
    EXPECT_EQ(device.draws.at(firstDrawOfFrame).vertices.size(), 54u);
    // The round's first frame was presented, then the level named.
    EXPECT_EQ(fake.channel.replies,
              (std::vector<std::string>{"failed bad", RoundStartedText, "loaded S"}));
    EXPECT_EQ(game.round.LevelStart.PlayerPos, (D3DVECTOR{20, 0, 25}));
    EXPECT_EQ(device.state.Lights().at(0).light.dvPosition, (D3DVECTOR{4, 4, 4}));
    // The game folder's landscape has two lights and the level one, so light 1 must be off in this
    // round.
    EXPECT_FALSE(device.LightEnabled(1));
}

TEST_F(LiveLevelTest, EachRoundSaysOnceThatItsFirstFrameIsUp) {
    for (int round = 0; round < 2; ++round) {
        StartRound();
        const int presents = fake.screen.presents;
        fake.channel.replies.clear();
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(Frame());
        // Three frames and one line: the message belongs to the round's first frame, and the next
        // StartRound makes it due again.
        EXPECT_EQ(fake.channel.replies, std::vector<std::string>{RoundStartedText});
        EXPECT_EQ(fake.screen.presents, presents + 3);
    }
}

TEST_F(LiveLevelTest, OnTheStartScreenALevelThatIsThereIsHeldForTheRound) {
    WriteLiveLevel("S", 6, Startup(30, 30, 0, 30, 36, 30, 50));
    HeldChannel held(fake.channel);
    // The first two lines are answered at once with errors. Reading stops at "load S", the first
    // level that exists, so the last line is still in the inner channel.
    fake.channel.lines = {"nonsense", "load gone", "load S", "load later"};
    ASSERT_TRUE(LevelForStartScreen(held, folder.Path()));
    EXPECT_EQ(fake.channel.errors.size(), 2u);
    EXPECT_EQ(fake.channel.replies, std::vector<std::string>{"failed gone"});
    // The round gets the held line first, then the rest as it comes.
    EXPECT_EQ(held.NextLine(), "load S");
    EXPECT_EQ(held.NextLine(), "load later");
    EXPECT_FALSE(held.NextLine());
    // Nothing is held and nothing is waiting, so there is no level to start with.
    EXPECT_FALSE(LevelForStartScreen(held, folder.Path()));
}

TEST_F(LiveLevelTest, AHeldLevelIsTheLevelOfTheRoundTheMenuStartsAtOnce) {
    WriteLiveLevel("S", 9, Startup(20, 25, 0.5f, 30, 36, 30, 50));
    HeldChannel held(fake.channel);
    fake.channel.lines = {"load S"};
    ASSERT_TRUE(LevelForStartScreen(held, folder.Path()));
    Services heldServices = services;
    // The game must read through the wrapper: the inner channel no longer has the line.
    heldServices.channel = &held;
    ASSERT_TRUE(FollowOnStillScreen(game, heldServices));
    EXPECT_EQ(game.rv3d.Files().Level(), folder / "levels/S");
}

TEST_F(LiveLevelTest, WithoutAChannelNothingIsRead) {
    StartRound();
    Services unfollowed = services;
    unfollowed.channel = nullptr;
    // The line is valid and its level exists, so only the null channel can keep it from being
    // loaded. It must still be waiting after a frame and after the still screen.
    fake.channel.lines = {"load L"};
    WriteLiveLevel("L", 7, Startup(30, 30, 0, 30, 36, 30, 50));
    ASSERT_TRUE(RunFrame(game, unfollowed, start));
    EXPECT_FALSE(FollowOnStillScreen(game, unfollowed));
    EXPECT_EQ(fake.channel.lines.size(), 1u);
    EXPECT_TRUE(game.rv3d.Files().Level().empty());
}

}  // namespace
}  // namespace bolto
