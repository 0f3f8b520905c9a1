#include "game/menu/GameMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/play/Texts.h"
#include "shared/files/FileSteps.h"
#include "support/FakeGameServices.h"
#include "support/TempFolder.h"

namespace bolto {
namespace {

struct Drawn {
    std::string text;
    Rgb colour;
    friend bool operator==(const Drawn&, const Drawn&) = default;
};

// The keyboard one pass after another; once the script is used up the program is asked
// to quit, so every loop of the menu ends.
class ScriptedPlatform final : public Screen, public Input, public Events {
  public:
    void Then(std::initializer_list<int> down, int passes = 1) {
        KeyState keys{};
        for (int code : down)
            keys[static_cast<std::size_t>(code)] = 0x80;
        for (int i = 0; i < passes; ++i)
            script.push_back(keys);
    }

    std::int32_t Width() const override { return 640; }
    std::int32_t Height() const override { return 480; }
    void Text(std::int32_t, std::int32_t, std::string_view text, Rgb colour) override {
        picture.push_back({std::string(text), colour});
    }
    void Line(std::int32_t, std::int32_t, std::int32_t, std::int32_t, Rgb) override {}
    void StretchBitmap(const shared::RgbaImage& image) override {
        // A new background: what the player saw before is kept as one screen.
        if (!picture.empty()) screens.push_back(picture);
        picture.clear();
        lastBackground = image.width;
    }
    bool Present() override {
        ++presents;
        return true;
    }

    const KeyState& Keys() override {
        if (next < script.size())
            current = script[next++];
        else
            quit = true;
        return current;
    }
    MouseState Mouse() override { return {}; }
    void AcquireMouse(bool) override {}

    bool Pump() override { return !quit; }
    bool QuitRequested() const override { return quit; }
    void ShowCursor(bool) override {}
    bool WaitForEvent() override {
        waitsAt.push_back(next);
        return woken;
    }

    std::vector<KeyState> script;
    std::size_t next = 0;
    KeyState current{};
    bool quit = false;
    std::vector<Drawn> picture;
    std::vector<std::vector<Drawn>> screens;
    std::int32_t lastBackground = 0;
    int presents = 0;
    std::vector<std::size_t> waitsAt;  // the keyboard reads done before each wait
    bool woken = true;                 // what every wait answers: an event came in
};

class ScriptedRound final : public RoundStarter {
  public:
    std::optional<std::int16_t> Play() override {
        if (onPlay) onPlay();
        ++games;
        if (!loadOk) return std::nullopt;
        const std::int16_t score = scores.empty() ? 0 : scores.front();
        if (!scores.empty()) scores.erase(scores.begin());
        return score;
    }
    bool TakeLevel() override {
        if (levels.empty()) return false;
        const bool level = levels.front();
        levels.erase(levels.begin());
        return level;
    }
    int games = 0;
    std::vector<std::int16_t> scores;
    bool loadOk = true;
    std::function<void()> onPlay;
    std::vector<bool> levels;  // what each TakeLevel answers in turn; false when used up
};

// Every write it lives for fails at the shared seam.
class FailingWriter final {
    shared::ScopedFileFault fault_{
        [](shared::FileStep, const std::filesystem::path&) { return true; }};
};

class GameMenu : public ::testing::Test {
  protected:
    void SetUp() override { std::filesystem::create_directories(folder / "Data"); }
    MenuEnd Run() {
        Services services{clock, random, platform, platform, box, platform};
        MenuContext context{services, round, folder.Path(), "Halvard",
                            shared::RgbaImage{640, 480, std::vector<std::uint8_t>(640 * 480 * 4)}};
        context.startAtOnce = startAtOnce;
        if (lazyBackground) {
            context.background.reset();
            context.loadBackground = [this] {
                ++backgroundLoads;
                return shared::RgbaImage{320, 240, std::vector<std::uint8_t>(320 * 240 * 4)};
            };
        }
        const MenuEnd end = RunMainMenu(context);
        if (!platform.picture.empty()) platform.screens.push_back(platform.picture);
        return end;
    }
    bool Shown(const std::vector<Drawn>& screen, const Drawn& text) const {
        return std::find(screen.begin(), screen.end(), text) != screen.end();
    }

    test::TempFolder folder;
    ScriptedPlatform platform;
    test::FakeClock clock;
    test::FakeRandom random;
    test::RecordingMessageBox box;
    ScriptedRound round;
    bool startAtOnce = false;
    bool lazyBackground = false;  // read by the context's loader when first shown
    int backgroundLoads = 0;
};

TEST_F(GameMenu, AGameStartedAtOnceReadsTheBackgroundOnlyAfterItOnce) {
    startAtOnce = true;
    lazyBackground = true;
    int loadsBefore = -1;
    round.onPlay = [&] { loadsBefore = backgroundLoads; };
    platform.Then({});
    platform.Then({KeyEscape});  // the table
    platform.Then({}, 2);        // the menu
    EXPECT_EQ(Run(), MenuEnd::Quit);
    EXPECT_EQ(loadsBefore, 0);
    EXPECT_EQ(backgroundLoads, 1);
    EXPECT_EQ(platform.lastBackground, 320);
}

TEST_F(GameMenu, ArrowsMoveTheRedLineAndExitGameEndsTheMenu) {
    platform.Then({});
    platform.Then({KeyDown}, 3);  // held: one line only
    platform.Then({});
    platform.Then({KeyDown});
    platform.Then({});
    platform.Then({KeyDown});
    platform.Then({KeyReturn});
    EXPECT_EQ(Run(), MenuEnd::Exit);
    EXPECT_EQ(platform.lastBackground, 640);  // the background picture under the lines
    // The first picture and one per move: the held arrow moved once.
    ASSERT_EQ(platform.screens.size(), 4u);
    const char* lines[] = {"Start a new game", "Highscore", "Credits", "Exit game"};
    for (std::size_t shown = 0; shown < 4; ++shown)
        for (std::size_t line = 0; line < 4; ++line)
            EXPECT_TRUE(Shown(platform.screens[shown], {lines[line], line == shown ? Red : Black}))
                << shown << " " << line;
    EXPECT_EQ(round.games, 0);
}

// A still menu sleeps between two reads of the keyboard and draws only what changed.
TEST_F(GameMenu, EveryPassWithoutAChoiceSleepsUntilTheNextEvent) {
    platform.Then({}, 5);
    platform.Then({KeyDown});
    platform.Then({}, 5);
    EXPECT_EQ(Run(), MenuEnd::Quit);
    EXPECT_EQ(platform.waitsAt, (std::vector<std::size_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(platform.screens.size(), 2u);  // the first picture and the move
}

// After an event the picture is presented again; a wait that ends without one (its
// timeout) presents nothing.
TEST_F(GameMenu, OnlyAWaitThatSawAnEventPresentsAgain) {
    platform.Then({}, 5);
    EXPECT_EQ(Run(), MenuEnd::Quit);
    EXPECT_EQ(platform.presents, 2 + 4);  // background and lines, then once per event
    platform = ScriptedPlatform{};
    platform.woken = false;
    platform.Then({}, 5);
    EXPECT_EQ(Run(), MenuEnd::Quit);
    EXPECT_EQ(platform.presents, 2);
}

TEST_F(GameMenu, TheHighscoreSleepsBetweenItsReadsUntilEscape) {
    platform.Then({KeyDown});
    platform.Then({KeyReturn});  // Highscore
    platform.Then({}, 3);
    platform.Then({KeyEscape});
    platform.Then({KeyUp});
    EXPECT_EQ(Run(), MenuEnd::Quit);
    // Two menu passes, the table's three reads without Escape, then the menu again.
    EXPECT_EQ(platform.waitsAt, (std::vector<std::size_t>{1, 3, 4, 5, 7}));
}

TEST_F(GameMenu, AGameLoadsRunsAndEntersItsScoreInRed) {
    round.scores = {350, 120};
    platform.Then({KeyReturn});
    platform.Then({}, 3);  // the highscore waits, presenting each pass
    platform.Then({KeyEscape});
    platform.Then({KeyReturn});  // a second game
    platform.Then({KeyEscape});
    EXPECT_EQ(Run(), MenuEnd::Quit);
    EXPECT_EQ(round.games, 2);

    std::vector<Drawn> first, second;
    for (const auto& screen : platform.screens) {
        if (Shown(screen, {"This game: 350 points", Black})) first = screen;
        if (Shown(screen, {"This game: 120 points", Black})) second = screen;
    }
    EXPECT_TRUE(Shown(first, {"HIGHSCORE", Black}));
    EXPECT_TRUE(Shown(first, {"1.: 350 points of Halvard", Red}));
    EXPECT_TRUE(Shown(second, {"1.: 350 points of Halvard", Black}));
    EXPECT_TRUE(Shown(second, {"2.: 120 points of Halvard", Red}));
    EXPECT_EQ(std::filesystem::file_size(folder / "Data" / "Highscore.dat"), 160u);
    EXPECT_GE(platform.presents, 3);
}

TEST_F(GameMenu, StartingAtOnceGoesIntoAGameAndThenToTheMenu) {
    startAtOnce = true;
    round.scores = {40};
    // Nothing before the game: no menu, no background, no loading line.
    int presentsBefore = -1;
    std::size_t drawnBefore = 1;
    std::int32_t backgroundBefore = -1;
    round.onPlay = [&] {
        presentsBefore = platform.presents;
        drawnBefore = platform.screens.size() + platform.picture.size();
        backgroundBefore = platform.lastBackground;
    };
    platform.Then({});           // the first pass starts the game whatever the keys
    platform.Then({KeyEscape});  // the table after the game
    platform.Then({});           // the menu
    EXPECT_EQ(Run(), MenuEnd::Quit);
    EXPECT_EQ(round.games, 1);
    EXPECT_EQ(presentsBefore, 0);
    EXPECT_EQ(drawnBefore, 0u);
    EXPECT_EQ(backgroundBefore, 0);
    ASSERT_GE(platform.screens.size(), 2u);
    for (const auto& screen : platform.screens)
        EXPECT_FALSE(Shown(screen, {"Loading - please wait...", Black}));
    bool table = false;
    for (const auto& screen : platform.screens)
        table = table || Shown(screen, {"1.: 40 points of Halvard", Red});
    EXPECT_TRUE(table);
    EXPECT_TRUE(Shown(platform.screens.back(), {"Start a new game", Red}));
}

// A level from the editor on a still screen starts a game on it at once: from the
// waiting menu without the loading line, and from the table after a game.
TEST_F(GameMenu, ALevelFromTheEditorOnTheMenuStartsAGameAtOnce) {
    round.levels = {false, false, true};  // the menu's third pass: a level
    int presentsBefore = -1;
    bool loadingLine = true;
    round.onPlay = [&] {
        presentsBefore = platform.presents;
        loadingLine = Shown(platform.picture, {"Loading - please wait...", Black});
    };
    platform.Then({}, 5);
    EXPECT_EQ(Run(), MenuEnd::Quit);
    EXPECT_EQ(round.games, 1);
    EXPECT_GT(presentsBefore, 0);  // the menu was up and waiting
    EXPECT_FALSE(loadingLine);
    EXPECT_EQ(platform.waitsAt.front(), 1u);
}

TEST_F(GameMenu, ALevelOnTheTableAfterAGameStartsTheNextGame) {
    round.scores = {7, 9};
    round.levels = {false, true};  // the choice's pass, then the table's first look
    platform.Then({KeyReturn});    // "Start a new game"
    platform.Then({}, 3);
    EXPECT_EQ(Run(), MenuEnd::Quit);
    EXPECT_EQ(round.games, 2);
}

TEST_F(GameMenu, WithoutALevelTheTableWaitsForEscape) {
    round.scores = {7};
    platform.Then({KeyReturn});
    platform.Then({}, 3);
    EXPECT_EQ(Run(), MenuEnd::Quit);
    EXPECT_EQ(round.games, 1);
}

TEST_F(GameMenu, LoadingShowsBeforeTheRoundAndAFailedLoadEndsTheProgram) {
    round.loadOk = false;
    platform.Then({KeyReturn});
    EXPECT_EQ(Run(), MenuEnd::Fatal);
    EXPECT_TRUE(Shown(platform.picture, {"Loading - please wait...", Black}));
}

TEST_F(GameMenu, HighscoreAndCreditsWaitForEscape) {
    platform.Then({KeyDown});
    platform.Then({KeyReturn});  // Highscore
    platform.Then({KeyReturn}, 2);
    platform.Then({KeyEscape});
    platform.Then({KeyDown});
    platform.Then({KeyReturn});  // Credits
    platform.Then({KeyEscape});
    EXPECT_EQ(Run(), MenuEnd::Quit);
    bool highscore = false, credits = false;
    for (const auto& screen : platform.screens) {
        if (Shown(screen, {"HIGHSCORE", Black})) {
            highscore = true;
            EXPECT_TRUE(Shown(screen, {"ESC to continue", Black}));
            for (const Drawn& d : screen)
                EXPECT_NE(d.text.rfind("This game", 0), 0u);
        }
        if (Shown(screen, {"CREDITS", Black})) {
            credits = true;
            EXPECT_TRUE(Shown(screen, {"Programmer: Halvard", Black}));
            EXPECT_TRUE(Shown(screen, {ContactText, Black}));
        }
    }
    EXPECT_TRUE(highscore);
    EXPECT_TRUE(credits);
    EXPECT_EQ(round.games, 0);
}

TEST_F(GameMenu, AFailedHighscoreWriteStillShowsTheEntryAndSaysSo) {
    FailingWriter failing;
    round.scores = {350};
    platform.Then({KeyReturn});
    platform.Then({KeyEscape});
    EXPECT_EQ(Run(), MenuEnd::Quit);
    bool seen = false;
    for (const auto& screen : platform.screens)
        if (Shown(screen, {"1.: 350 points of Halvard", Red})) {
            seen = true;
            EXPECT_TRUE(Shown(screen, {"The highscore couldn't be saved.", Black}));
        }
    EXPECT_TRUE(seen);
}

TEST_F(GameMenu, AQuitEndsEveryWait) {
    platform.Then({KeyReturn});  // a game; the quit comes while its table waits
    round.scores = {10};
    EXPECT_EQ(Run(), MenuEnd::Quit);
    EXPECT_EQ(round.games, 1);
}

}  // namespace
}  // namespace bolto
