/*
 * Runs rounds of the game against fakes for clock, random numbers, input, screen, message box and
 * events, and checks what reaches the screen, the 3D device and the round's state. Tests that need
 * a round call Load, which reads the objects from a folder on disk and then starts the level;
 * others go through StartGame, which does both and plays the round too. Time and keys come from
 * the fakes, so frame counts and texts can be given exactly. The fakes' counters and lists grow
 * over a whole test, so later checks clear them, note their size first or count from their current
 * value.
 */
#include "game/play/Game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>

#include "game/play/Highscore.h"
#include "game/play/Level.h"
#include "game/play/Movement.h"
#include "game/play/Texts.h"
#include "game/play/Weapon.h"
#include "support/GameFolder.h"

namespace bolto {
namespace {

using test::KeysDown;

class GameTest : public test::GameFolderTest {
  protected:
    // Objects come first because StartLevel also places them. The result tells only whether the
    // objects loaded: a level file that cannot be read does not show here, and StartLevel runs
    // even after a failed load.
    bool Load() {
        LoadFailure failure;
        const bool ok = LoadObjects(game.objects, folder.Path(), game.FirstGame, failure);
        StartLevel(game.round, game.objects, folder.Path());
        return ok;
    }
};

// The seconds part is not padded and runs from 60 down to 1, so 29.5 s reads 1:1 and 30.5 s reads
// 0:60. The frame at 90.2 s is still drawn and presented before RunFrame returns false.
TEST_F(GameTest, TheTimeLineCountsDownAndTheRoundEndsAt90Seconds) {
    ASSERT_TRUE(Load());
    struct Case {
        double gameTime;
        const char* text;
        bool goesOn;
    };
    const Case cases[] = {{0, "Time: 1:31", true},   {0.5, "Time: 1:30", true},
                          {29.5, "Time: 1:1", true}, {30.5, "Time: 0:60", true},
                          {89.5, "Time: 0:1", true}, {90.2, "Time: 0:1", false}};
    // With no step the clock stands still however often a frame reads it, so the game time is
    // exactly the case's value: 1000 + 29.5 less the start of 1000 gives 29.5.
    fake.clock.step = 0;
    for (std::size_t f = 0; f < std::size(cases); ++f) {
        fake.clock.now = 1000 + cases[f].gameTime;
        EXPECT_EQ(RunFrame(game, services, 1000), cases[f].goesOn) << f;
        EXPECT_EQ(test::FrameText(fake.screen, f, "Time: "), cases[f].text) << f;
    }
    const test::DrawnText& time = fake.screen.presentedTexts[0][0];
    EXPECT_EQ(time.x, 10);
    EXPECT_EQ(time.y, 10);
    EXPECT_EQ(time.colour, White);
    EXPECT_EQ(test::FrameText(fake.screen, 0, "Score: "), "Score: 0");
}

// Steady time in half seconds while the wall clock runs on, passes midnight or jumps.
class WallJumpClock final : public Clock {
  public:
    explicit WallJumpClock(double wallStep) : wallStep_(wallStep) {}
    // Each call moves both clocks but returns the steady time from before the move, so the first
    // call gives 5000 and the second 5000.5. Adding a day before fmod keeps a backward step in
    // range: 86399 - 7200 + 86400 leaves 79199, while 3600 forward wraps to 3599.
    double Seconds() override {
        wall_ = std::fmod(wall_ + wallStep_ + 86400, 86400);
        const double t = now_;
        now_ += 0.5;
        return t;
    }
    // Reading the wall time moves nothing, so a caller that mixed it into the round's time would
    // see the jumps made by Seconds.
    double SecondsSinceMidnight() override { return wall_; }

  private:
    double wallStep_;
    double wall_ = 86399;  // a second before midnight
    double now_ = 5000;
};

// The weapon lies under the player: the spin that takes its timer above 20 runs after
// the weapon's update, so RunFrame hands it over in the second frame.
TEST_F(GameTest, TheWeaponUnderThePlayerIsTakenInTheSecondFrameNotTheFirst) {
    // Fifteen values, five each for player, weapon and bot: x, y, z and two turn angles. Player
    // and weapon share x = 30 and z = 30, so the weapon is within reach from the first frame
    // without any walking.
    WriteLevel(
        "30\r\n0\r\n30\r\n0\r\n0\r\n30\r\n1\r\n30\r\n0\r\n0\r\n"
        "30\r\n0\r\n50\r\n0\r\n0\r\n",
        "0\r\n60\r\n0\r\n70\r\n", "0\r\n");
    ASSERT_TRUE(Load());
    const double start = fake.clock.Seconds();
    EXPECT_TRUE(RunFrame(game, services, start));
    EXPECT_EQ(game.round.weapon.WeaponState, WeaponNone);
    // The level start sets the timer to 20, and the first frame's spin takes it past that. The
    // pickup test had already run in that frame, which is why the state above is still WeaponNone.
    EXPECT_GT(game.round.PickupTimer, 20);
    EXPECT_TRUE(RunFrame(game, services, start));
    EXPECT_EQ(game.round.weapon.WeaponState, WeaponRaising);
    EXPECT_EQ(game.round.weapon.Ammo, 100);
}

// Key frames are centred in x and z only: a frame modelled standing on y = 1 still
// stands there after loading.
TEST_F(GameTest, TheBotsKeyFramesAreCentredInXAndZButNotInY) {
    ASSERT_TRUE(Load());
    ASSERT_EQ(game.objects.BotFrames.size(), 4u);
    // The lowest y of each of the four frames as the test folder models them, half a unit apart,
    // so that a shift in y would show in all but a frame already standing on 0.
    const float heights[4] = {0, 0.5f, 1, 1.5f};
    for (std::size_t f = 0; f < 4; ++f) {
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, minZ = 1e9f, maxZ = -1e9f;
        for (const shared::D3DVERTEX& v : game.objects.BotFrames[f].GetRenderVertex()) {
            minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
            minZ = std::min(minZ, v.z), maxZ = std::max(maxZ, v.z);
            minY = std::min(minY, v.y);
        }
        // A centred frame reaches equally far to both sides, so its least and greatest x cancel.
        // Centring is arithmetic on floats and gets a tolerance; y must stay untouched and is
        // compared exactly below.
        EXPECT_NEAR(minX + maxX, 0, 1e-5) << f;
        EXPECT_NEAR(minZ + maxZ, 0, 1e-5) << f;
        EXPECT_EQ(minY, heights[f]) << f;
    }
}

// The three steps let the wall clock cross midnight normally, race an hour ahead and fall two
// hours back per reading. All must give the same round, which holds only if game time comes from
// Seconds.
TEST_F(GameTest, TheRoundsClockIsMonotonicAcrossMidnightAndWallClockJumps) {
    for (const double wallStep : {0.5, 3600.0, -7200.0}) {
        ASSERT_TRUE(Load());
        // Frame 177 below is an index into this list, so the texts of the previous pass have to go
        // first.
        fake.screen.presentedTexts.clear();
        WallJumpClock clock(wallStep);
        // Only the clock is replaced; the other services are the fixture's own fakes, so the
        // presented texts still arrive in fake.screen.
        Services jumping{clock, fake.random, fake.input, fake.screen, fake.box, fake.events};
        RunGame(game, jumping);
        // The start takes the reading 5000 and each frame the next one, half a second later. Frame
        // 180 therefore stands at exactly 90, and that frame ends the round.
        EXPECT_EQ(game.round.Frames, 180) << wallStep;  // 0.5, 1, ... 90
        EXPECT_EQ(game.round.GameTime, 90) << wallStep;
        EXPECT_EQ(test::FrameText(fake.screen, 177, "Time: "), "Time: 0:2");  // at 89
    }
}

// The second pass runs with FirstGame already false, which shows that the message belongs to every
// round and not just to the first after the program starts.
TEST_F(GameTest, WelcomeShowsForTwoSecondsEveryGame) {
    for (int g = 0; g < 2; ++g) {
        fake.screen.presentedTexts.clear();
        // The first frame is at 0.1 s, so the frame with index f is at (f + 1) / 10 s. Indexes 18
        // and 20 lie on either side of the two seconds; index 19 falls on the limit itself, where
        // rounding of the summed steps would decide.
        fake.clock.step = 0.1;
        ASSERT_TRUE(StartGame(game, services).has_value());
        const std::vector<test::DrawnText>& first = fake.screen.presentedTexts[0];
        const auto welcome = std::find_if(
            first.begin(), first.end(), [](const auto& t) { return t.text == "WELCOME TO BOLTO"; });
        ASSERT_NE(welcome, first.end()) << g;
        // The text has 16 characters, and the x must be the one that CenterX gives for that length
        // on a 640 by 480 screen. The y is half the height less 200, thus 40.
        EXPECT_EQ(welcome->x, CenterX(16, {640, 480}));
        EXPECT_EQ(welcome->y, 240 - 200);
        EXPECT_EQ(test::FrameText(fake.screen, 18, "WELCOME"), "WELCOME TO BOLTO") << g;  // 1.9 s
        EXPECT_EQ(test::FrameText(fake.screen, 20, "WELCOME"), "") << g;                  // 2.1 s
        EXPECT_FALSE(game.FirstGame);
    }
}

TEST_F(GameTest, EscapeEndsTheRoundWhenReleasedWithTheScoreSoFar) {
    ASSERT_TRUE(Load());
    game.round.Score = 0;
    // One entry per key read: two frames without keys, a third that sees Escape and ends the
    // round, then two passes that wait while it is held and a last read that finds it up.
    // Returning before the release would let the same press act on whatever comes next.
    fake.input.script = {KeysDown({}),          KeysDown({}),          KeysDown({KeyEscape}),
                         KeysDown({KeyEscape}), KeysDown({KeyEscape}), KeysDown({})};
    EXPECT_EQ(RunGame(game, services), 0);
    EXPECT_EQ(game.round.Frames, 3);
    EXPECT_EQ(fake.input.keyReads, 6);   // three frames, then the wait until it is up
    EXPECT_EQ(fake.screen.presents, 2);  // two frames; the wait only sleeps
    EXPECT_EQ(fake.events.waits, 2);     // two passes of the wait
    EXPECT_LT(game.round.GameTime, 1);
    // A score of 0 does not enter an empty table.
    std::filesystem::create_directories(folder / "Data");
    // The table is empty, so even a free place does not admit a score of 0.
    EXPECT_EQ(EnterScoreInFile(folder.Path(), "Anna", 0).rank, -1);
    EXPECT_EQ(ReadHighscore(folder.Path()), HighscoreTable{});
}

TEST_F(GameTest, WaitEscapePumpsReadsSleepsAndPresentsOnEachPass) {
    // Return must not end the wait. The third read finds Escape and returns before sleeping or
    // presenting, hence three pumps and reads but two waits and two presents.
    fake.input.script = {KeysDown({}), KeysDown({KeyReturn}), KeysDown({KeyEscape})};
    EXPECT_TRUE(WaitEscape(services));
    EXPECT_EQ(fake.input.keyReads, 3);
    EXPECT_EQ(fake.events.pumps, 3);
    EXPECT_EQ(fake.events.waits, 2);
    EXPECT_EQ(fake.screen.presents, 2);

    fake.input.keys = {};
    // The pump counter still holds the 3 of the first wait, so the limit is set relative to it. No
    // key is down from here on, and only the quit request can end the wait, with false.
    fake.events.quitAfter = fake.events.pumps + 2;
    EXPECT_FALSE(WaitEscape(services));
}

// The frame in which the quit request arrives is not counted: asking at the fifth pump leaves four
// frames.
TEST_F(GameTest, AQuitRequestEndsTheRound) {
    ASSERT_TRUE(Load());
    fake.events.quitAfter = 5;
    RunGame(game, services);
    EXPECT_EQ(game.round.Frames, 4);
}

TEST_F(GameTest, DrawsLandscapeWeaponsShellsBloodAndBotInOrder) {
    ASSERT_TRUE(Load());
    // One frame is drawn in full, the second sees Escape and stops before it clears or draws, and
    // the last entry releases the key. That is why one clear is expected below.
    fake.input.script = {KeysDown({}), KeysDown({KeyEscape}), KeysDown({})};
    RunGame(game, services);
    // Unarmed: landscape, the weapon on the ground, the bot; no stains yet.
    EXPECT_EQ(DrawSizes(),
              (std::vector<std::size_t>{test::LandscapeVerts, test::WeaponVerts, test::BotVerts}));
    ASSERT_EQ(device.clears.size(), 1u);
    EXPECT_EQ(device.clears[0].rect, (shared::D3DRECT{0, 0, 640, 480}));
    EXPECT_EQ(device.clears[0].z, 1.0f);
    // The mask drops the alpha byte, so only red, green and blue have to be black.
    EXPECT_EQ(device.clears[0].colour & 0xFFFFFF, 0u);

    // From here the state is set by hand and DrawFrame called directly, so no update runs that
    // could change the counts before they are drawn.
    Round& r = game.round;
    r.weapon.WeaponState = WeaponReady;
    // The fraction is cut off and not rounded: 42.7 shows as 42.
    r.weapon.Ammo = 42.7f;
    // Fifteen shell objects are loaded, but just the first ShellCnt of them are drawn, each placed
    // at its ShellPos.
    r.shells.ShellCnt = 2;
    r.shells.ShellPos[0] = {1, 2, 3};
    r.shells.ShellPos[1] = {4, 5, 6};
    r.PickupTimer = 3;
    game.objects.StainAdd({5, 0.1f, 5});
    // The draw list still holds the first frame, so only the draws from this index on are
    // compared.
    const std::size_t before = device.draws.size();
    DrawFrame(game, services, ViewDirection(r));
    // One stain gives the 6 vertices between shells and bot. There is a single weapon-sized draw,
    // since a weapon in hand and one on the ground are not both shown here.
    EXPECT_EQ(DrawSizes(before),
              (std::vector<std::size_t>{test::LandscapeVerts, test::WeaponVerts, test::ShellVerts,
                                        test::ShellVerts, 6, test::BotVerts}));
    EXPECT_EQ(game.objects.Shells[1].GetPosition(), (D3DVECTOR{4, 5, 6}));
    EXPECT_EQ(fake.screen.texts.back().text, "Bullets: 42");
    EXPECT_EQ(fake.screen.texts.back().y, 70);
    // The two lines cross at 320, 240, the middle of the screen: one runs from y = 230 to 250, the
    // other from x = 310 to 330.
    ASSERT_EQ(fake.screen.lines.size(), 2u);
    EXPECT_EQ(fake.screen.lines[0].y0, 230);
    EXPECT_EQ(fake.screen.lines[0].y1, 250);
    EXPECT_EQ(fake.screen.lines[1].x0, 310);
    EXPECT_EQ(fake.screen.lines[1].x1, 330);
}

TEST_F(GameTest, TheMuzzleLightIsAddedOffEachGameAndOffAtTheRoundsEnd) {
    ASSERT_TRUE(Load());
    EXPECT_EQ(game.objects.MuzzleLight, 2);  // after the landscape's two
    EXPECT_TRUE(device.LightEnabled(0));
    EXPECT_FALSE(device.LightEnabled(2));
    // The second argument switches the light on, so the round below starts with it burning and its
    // end has something to turn off.
    game.objects.MuzzleSet({1, 1, 1}, true);
    EXPECT_TRUE(device.LightEnabled(2));
    RunGame(game, services);  // a quick escape would do; 90 s of nothing as well
    EXPECT_FALSE(device.LightEnabled(2));

    // As after a first game: the landscape keeps lights 0 and 1, the earlier muzzle light keeps 2,
    // and the new one takes 3. LightNext is the next free number.
    game.FirstGame = false;
    ASSERT_TRUE(Load());
    EXPECT_EQ(game.objects.MuzzleLight, 3);  // one more per game, no new landscape lights
    EXPECT_EQ(rv3d.LightNext, 4);
}

TEST_F(GameTest, AWeaponWithoutALightHasNoFlash) {
    // The empty list leaves the weapon with no light. MuzzleLight is then -1, and MuzzleSet and
    // MuzzleOff must do nothing with it; LightNext at 2 shows that no light was added.
    WriteObject("Weapon", test::Quads(2, 1), {});
    ASSERT_TRUE(Load());
    EXPECT_EQ(game.objects.MuzzleLight, -1);
    game.objects.MuzzleSet({1, 1, 1}, true);
    game.objects.MuzzleOff();
    EXPECT_EQ(rv3d.LightNext, 2);
}

TEST_F(GameTest, LoadFailuresNameTheMessageAndTheFile) {
    std::filesystem::remove(folder / "Objects/Bot StepLeft.obj");
    EXPECT_FALSE(StartGame(game, services).has_value());
    ASSERT_EQ(fake.box.shown.size(), 1u);
    EXPECT_EQ(fake.box.shown[0].text, "There was an error while loading the 3d-objects.\n" +
                                          (folder / "Objects/Bot StepLeft.obj").string());
    EXPECT_EQ(fake.box.shown[0].icon, MessageIcon::Critical);

    // The bot's frame is put back so that Blood.obj is the one file missing. It fails with a
    // different message, about coordinates instead of objects.
    WriteObject("Bot StepLeft", test::Quads(4, 1));
    std::filesystem::remove(folder / "Objects/Blood.obj");
    LoadFailure failure;
    // The flag is passed by hand as true because the blood is read only for a first game.
    EXPECT_FALSE(LoadObjects(game.objects, folder.Path(), true, failure));
    EXPECT_EQ(failure.message, "There was an error while loading the 3d-coordinates.");
    EXPECT_EQ(failure.file, folder / "Objects/Blood.obj");
    // Later games do not load the blood again.
    EXPECT_TRUE(LoadObjects(game.objects, folder.Path(), false, failure));
}

// The line after the message names the file that failed, not the object that named it.
TEST_F(GameTest, TheFileThatFailedIsNamedAfterTheMessage) {
    const struct {
        const char* missing;
    } cases[] = {{"Objects/Landscape.lig"},
                 {"Textures/Test.tex"},
                 {"Textures/B.bmp"},
                 {"Materials/Global.mat"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missing);
        const auto kept = folder / (std::string(c.missing) + ".kept");
        // The file is moved aside and restored at the end of the pass, so each case has exactly
        // one file missing and the next starts from a complete folder.
        std::filesystem::rename(folder / c.missing, kept);
        LoadFailure failure;
        EXPECT_FALSE(LoadObjects(game.objects, folder.Path(), true, failure));
        EXPECT_EQ(failure.message, "There was an error while loading the 3d-objects.");
        EXPECT_EQ(failure.file, folder / c.missing);
        std::filesystem::rename(kept, folder / c.missing);
    }
}

TEST_F(GameTest, ALoadReadsEachBitmapOnceAndTheShellsShareTheirTexture) {
    // The shells get a texture list of their own whose one bitmap also stands in the landscape's
    // list, so sharing has to work across lists.
    WriteObject("Bullet", test::Quads(3, 2), {}, "Bullet.tex");
    ASSERT_TRUE(shared::WriteGameTextureList(folder / "Textures/Bullet.tex", {"C.bmp"}));
    ASSERT_TRUE(Load());
    // Test.tex's three bitmaps, the shells' one (C.bmp again) and Blood.bmp.
    std::set<std::filesystem::path> distinct(bitmaps.loaded.begin(), bitmaps.loaded.end());
    // Three from Test.tex and Blood.bmp make four; the shells' C.bmp is already among the three.
    // Equal sizes of list and set mean that no path was read twice.
    EXPECT_EQ(distinct.size(), 4u);
    EXPECT_EQ(bitmaps.loaded.size(), distinct.size());
    const auto& shells = game.objects.Shells;
    ASSERT_EQ(shells.size(), 15u);
    for (const auto& shell : shells)
        EXPECT_EQ(shell.GetTexture(0), shells[0].GetTexture(0));
    // Index 2 is C.bmp, the third entry of Test.tex, so shells and landscape hold the very same
    // texture.
    EXPECT_EQ(shells[0].GetTexture(0), game.objects.Landscape.GetTexture(2));

    // The next game's load reads each bitmap at most once again.
    bitmaps.loaded.clear();
    game.FirstGame = false;
    ASSERT_TRUE(Load());
    std::set<std::filesystem::path> again(bitmaps.loaded.begin(), bitmaps.loaded.end());
    EXPECT_EQ(bitmaps.loaded.size(), again.size());
}

TEST_F(GameTest, ALevelFileThatCannotBeReadIsToldOnceAndEveryResetStillRuns) {
    ASSERT_TRUE(Load());
    Round& r = game.round;
    // Everything a reset must undo is given a value that differs from its start value; a reset
    // skipped after the failed read would leave one of them standing.
    r.Score = 500;
    r.weapon.WeaponState = WeaponFiring;
    r.weapon.Ammo = 50;
    r.shells.ShellCnt = 4;
    r.bot.BotState = BotDying;
    r.bot.BotHitTime = 0.4f;
    r.WindowHit = {true, true};
    game.objects.StainAdd({1, 0.1f, 1});
    std::filesystem::remove(folder / "Data/Size.dat");
    // This file is valid and holds one point. If reading went on past Size.dat, CollPnts would
    // have an entry.
    test::WriteText(folder / "Data/Collission.dat", "1\r\n1\r\n0\r\n1\r\n");

    const LevelResult level = StartLevel(r, game.objects, folder.Path());
    EXPECT_FALSE(level.ok);
    // Reading stopped at Size.dat: Collission.dat was not read.
    EXPECT_EQ(level.message, "There was an error while loading the level data.\n" +
                                 (folder / "Data/Size.dat").string());
    EXPECT_EQ(r.Score, 0);
    EXPECT_EQ(r.weapon.WeaponState, WeaponNone);
    EXPECT_EQ(r.weapon.Ammo, 0);
    EXPECT_EQ(r.shells.ShellCnt, 0);
    EXPECT_EQ(r.bot.BotState, BotStanding);
    EXPECT_EQ(r.bot.BotHitTime, 0);
    EXPECT_EQ(r.WindowHit, (std::array<bool, 2>{false, false}));
    EXPECT_EQ(game.objects.Blood.EffectVcnt, 0);
    EXPECT_EQ(r.MsgText, "WELCOME TO BOLTO");
    EXPECT_TRUE(r.MsgShow);
    EXPECT_EQ(r.PickupTimer, 20);
    // What was read is used.
    EXPECT_EQ(r.PlayerPos, (D3DVECTOR{30, 0, 30}));
    EXPECT_EQ(r.EyePos, (D3DVECTOR{30, 2.8f, 30}));
    EXPECT_EQ(r.bot.BotPos, (D3DVECTOR{30, 0, 50}));
    EXPECT_EQ(game.objects.PickupWeapon.GetPosition(), (D3DVECTOR{30, 0, 36}));
    EXPECT_TRUE(r.field.CollPnts.empty());

    // StartGame tells it once and plays on.
    fake.input.script = {KeysDown({KeyEscape}), KeysDown({})};
    // A level failure does not stop the game, unlike a missing object: StartGame still returns a
    // score, and the box is informational instead of critical.
    EXPECT_TRUE(StartGame(game, services).has_value());
    ASSERT_EQ(fake.box.shown.size(), 1u);
    EXPECT_EQ(fake.box.shown[0].icon, MessageIcon::Information);
}

TEST_F(GameTest, TheLevelStartStopsAtTheFirstFileThatFails) {
    ASSERT_TRUE(Load());
    const std::string startup = test::ReadText(folder / "Data/Startup.dat");
    const std::string size = test::ReadText(folder / "Data/Size.dat");
    const std::string points = "1\r\n1\r\n0\r\n1\r\n";
    struct Case {
        const char* what;
        std::string startup, size;
        const char* failed;  // the file named, nullptr when all were read
        bool sizeRead, pointsRead;
    };
    // The failing cases cover a missing file, a value that is no number and a file with too few
    // values. Each must name its own file and leave the later ones unread.
    const Case cases[] = {
        {"all read", startup, size, nullptr, true, true},
        {"no Startup.dat", "", size, "Startup.dat", false, false},
        {"a word in Startup.dat", "30\r\n0\r\nx\r\n", size, "Startup.dat", false, false},
        {"Size.dat ends early", startup, "0\r\n", "Size.dat", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::WriteText(folder / "Data/Collission.dat", points);
        test::WriteText(folder / "Data/Size.dat", c.size);
        // An empty text in the table stands for a file that does not exist, not for an empty one.
        if (c.startup.empty())
            std::filesystem::remove(folder / "Data/Startup.dat");
        else
            test::WriteText(folder / "Data/Startup.dat", c.startup);
        Round& r = game.round;
        r.Score = 10;
        const LevelResult level = StartLevel(r, game.objects, folder.Path());
        EXPECT_EQ(level.ok, c.failed == nullptr);
        if (c.failed)
            EXPECT_EQ(level.message, "There was an error while loading the level data.\n" +
                                         (folder / "Data" / c.failed).string());
        // The first case leaves the field filled, so a 0 in the later ones also shows that the
        // start clears it. In the short Size.dat the one value read is the least x, and maxX stays
        // 0.
        EXPECT_EQ(r.field.maxX != 0, c.sizeRead);
        EXPECT_EQ(r.field.CollPnts.size(), c.pointsRead ? 1u : 0u);
        EXPECT_EQ(r.Score, 0);  // the resets ran
        EXPECT_EQ(r.MsgText, "WELCOME TO BOLTO");
    }
    // The values read before a failure within a file are used.
    test::WriteText(folder / "Data/Startup.dat", "30\r\n0\r\n7\r\nx\r\n");
    StartLevel(game.round, game.objects, folder.Path());
    // The three values before the word are the position. The eye takes its x and z from it, so z =
    // 7 appears in both.
    EXPECT_EQ(game.round.PlayerPos, (D3DVECTOR{30, 0, 7}));
    EXPECT_EQ(game.round.EyePos, (D3DVECTOR{30, 2.8f, 7}));
}

TEST_F(GameTest, StartGameAcquiresTheMouseOnlyForTheRound) {
    fake.input.script = {KeysDown({}), KeysDown({KeyEscape}), KeysDown({})};
    // Of the two frames only the first turns the view, as Escape ends the second. One reading of
    // -100 gives a yaw of plus 100 * MouseTurn: moving left turns positive.
    fake.input.mouse.lX = -100;  // read only while acquired
    const auto score = StartGame(game, services);
    ASSERT_TRUE(score.has_value());
    EXPECT_EQ(*score, 0);
    EXPECT_NEAR(game.round.ViewAngles.y, 100 * MouseTurn, 1e-5);
    EXPECT_FALSE(fake.input.acquired);
    EXPECT_FALSE(game.FirstGame);
}

}  // namespace
}  // namespace bolto
