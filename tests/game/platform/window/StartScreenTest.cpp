// The start screen's real window under Xvfb: its look read back from the renderer, and
// the player's typing and clicks sent as SDL events, handled without any waiting.
#include "game/platform/StartScreen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace bolto {
namespace {

const std::vector<DisplayMode> Modes{{640, 480}, {800, 600}, {1024, 768}};

// Answers at once instead of waiting for a player, so a message cannot stall a test. Entry n of
// texts belongs to entry n of icons.
class RecordingBox final : public MessageBox {
  public:
    void Show(std::string_view text, MessageIcon icon) override {
        // Stores a string of its own, since the view need not outlive the call.
        texts.emplace_back(text);
        icons.push_back(icon);
    }
    std::vector<std::string> texts;
    std::vector<MessageIcon> icons;
};

// Takes over the captured surface and frees it at the end of the scope; a null surface is fine
// there, as SDL ignores it. The reads assume four bytes to a pixel.
struct Pixels {
    explicit Pixels(SDL_Surface* s) : surface(s) {}
    ~Pixels() { SDL_FreeSurface(surface); }
    Rgb At(int x, int y) const {
        // Rows are stepped by pitch, in bytes, because a row may be longer than its visible
        // pixels. Nothing is clipped, so x and y must lie inside the surface.
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        std::uint32_t value = 0;
        std::memcpy(&value, row + x * 4, 4);
        // Red sits in bits 16 to 23, green in 8 to 15 and blue in 0 to 7: 0x00FF8000 gives 255,
        // 128, 0. The top byte is dropped.
        return Rgb{static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
                   static_cast<std::uint8_t>(value)};
    }
    // Counts exact matches only, so the blended edge pixels of smoothed text do not count. The
    // right and bottom edges of the rectangle are exclusive.
    int Count(const SDL_Rect& r, Rgb colour) const {
        int n = 0;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x)
                n += At(x, y) == colour;
        return n;
    }
    SDL_Surface* surface;
};

// Each test gets a fresh folder, form and screen. It opens the window, queues input with the Push
// helpers and then lets ProcessPending or Run work through the queue, after which form, box and
// screen hold the result.
class StartScreenWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(folder / "Data");
        form.Load(Modes, DevKindSoftware, Settings{});
    }
    void OpenScreen() {
        std::string error;
        ASSERT_TRUE(screen.Open(error)) << error;
        SDL_PumpEvents();
        // Pumping first moves what the system has waiting into SDL's queue, so that the flush
        // catches it too. After this the queue holds just what a test pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // the window's own start-up events
    }
    void Push(SDL_Event event) {
        // Mouse, key and text events all keep windowID at the same place in the SDL_Event union,
        // so setting it through button serves each of them. A quit event has no such field and is
        // pushed directly.
        event.button.windowID = SDL_GetWindowID(screen.Window());
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    // Presses and releases at the rectangle's centre: x 10 and width 40 give 30.
    void PushClick(const SDL_Rect& r) {
        SDL_Event e{};
        e.button.button = SDL_BUTTON_LEFT;
        e.button.clicks = 1;
        e.button.x = r.x + r.w / 2;
        e.button.y = r.y + r.h / 2;
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.state = SDL_PRESSED;
        Push(e);
        e.type = SDL_MOUSEBUTTONUP;
        e.button.state = SDL_RELEASED;
        Push(e);
    }
    void PushText(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // The event starts zeroed and the last byte is never written, so the text stays
        // terminated; anything longer than the array is cut.
        std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
        Push(e);
    }
    void PushKey(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = key;
        Push(e);
    }

    test::TempFolder folder;
    StartForm form;
    RecordingBox box;
    // Built from the three members above, so it must stay declared after them; it is also
    // destroyed before them.
    StartScreen screen{form, box, folder.Path()};
};

TEST_F(StartScreenWindow, EveryLabelShowsInItsColourOnTheBlueWindow) {
    // A green title picture in Data/ shows in the picture's place.
    SDL_Surface* title = SDL_CreateRGBSurfaceWithFormat(0, 400, 60, 24, SDL_PIXELFORMAT_RGB24);
    SDL_FillRect(title, nullptr, SDL_MapRGB(title->format, 0, 255, 0));
    ASSERT_EQ(SDL_SaveBMP(title, (folder / "Data" / "Title.bmp").c_str()), 0);
    SDL_FreeSurface(title);
    OpenScreen();
    EXPECT_TRUE(screen.TitleFromContent());

    int w = 0, h = 0;
    SDL_GetWindowSize(screen.Window(), &w, &h);
    EXPECT_EQ(w, 577);
    EXPECT_EQ(h, 486);
    EXPECT_TRUE(SDL_GetWindowFlags(screen.Window()) & SDL_WINDOW_BORDERLESS);
    EXPECT_STREQ(SDL_GetWindowTitle(screen.Window()), "Bolto");

    Pixels shot(screen.Capture());
    ASSERT_NE(shot.surface, nullptr);
#ifdef QB_SCREENSHOT_DIR
    std::filesystem::create_directories(QB_SCREENSHOT_DIR);
    SDL_SaveBMP(shot.surface, QB_SCREENSHOT_DIR "/start_screen.bmp");
#endif
    EXPECT_EQ(shot.At(2, 2), FormBlue);
    // The bottom right pixel of a window of 577 by 486.
    EXPECT_EQ(shot.At(576, 485), FormBlue);
    const SDL_Rect picture = PixelsOf(Picture2Place);
    // A picture of one colour stays that colour when scaled, so the whole place can be required to
    // match.
    EXPECT_EQ(shot.Count(picture, Rgb{0, 255, 0}), picture.w * picture.h);

    for (const LabelLook& label : StartLabels) {
        const SDL_Rect place = PixelsOf(label.place);
        EXPECT_GT(shot.Count(place, label.colour), 20) << label.name;
    }
    // ENTER and LEAVE are underlined: one row carries a line as wide as the word.
    for (const TwipRect& place : {GoForItPlace, LeaveItPlace}) {
        const SDL_Rect r = PixelsOf(place);
        int widest = 0;
        // Each pass counts one row. The count ignores gaps, so the limit below has to be more than
        // the letters' own strokes reach in a row.
        for (int y = r.y; y < r.y + r.h; ++y)
            widest = std::max(widest, shot.Count(SDL_Rect{r.x, y, r.w, 1}, HighlightText));
        EXPECT_GT(widest, 120);
    }
    // The combo shows the last resolution, the name box is white.
    const SDL_Rect combo = PixelsOf(ResComboPlace);
    EXPECT_GT(shot.Count(combo, Rgb{0, 0, 0}), 40);
    const SDL_Rect nameBox = PixelsOf(YNameTextBoxPlace);
    // Half is enough, which leaves room for a border and the caret.
    EXPECT_GT(shot.Count(nameBox, Rgb{255, 255, 255}), nameBox.w * nameBox.h / 2);
}

TEST_F(StartScreenWindow, TypedNameAndAClickOnEnterStartTheGame) {
    OpenScreen();
    EXPECT_FALSE(screen.TitleFromContent());  // no Title.bmp in this folder
    PushText("Bo");
    // The name goes from Bo to Bob here, back to Bo with the backspace, and ends as Bob with an
    // accented e.
    PushText("\"b");  // the quote is refused
    PushKey(SDLK_BACKSPACE);
    PushText("b\xC3\xA9");  // é
    PushClick(PixelsOf(GoForItPlace));
    EXPECT_EQ(screen.ProcessPending(), StartChoice::Enter);
    // The two UTF-8 bytes C3 A9 arrive as the single byte E9, both in the outcome and in the
    // stored settings.
    EXPECT_EQ(screen.Outcome().name, "Bob\xE9");
    EXPECT_EQ(screen.Outcome().resolution, (DisplayMode{1024, 768}));
    EXPECT_TRUE(box.texts.empty());
    const Settings stored = ReadSettings(folder.Path());
    EXPECT_EQ(stored.index, 2);
    EXPECT_EQ(stored.name, "Bob\xE9");
}

TEST_F(StartScreenWindow, BlankNameGivesItsMessageAndTheScreenStays) {
    OpenScreen();
    PushText("   ");
    PushClick(PixelsOf(GoForItPlace));
    EXPECT_EQ(screen.ProcessPending(), StartChoice::Stay);
    ASSERT_EQ(box.texts.size(), 1u);
    EXPECT_EQ(box.texts[0], "Please enter a valid name.");
    EXPECT_EQ(box.icons[0], MessageIcon::Information);
    // A refused name must leave no settings behind.
    EXPECT_FALSE(std::filesystem::exists(folder / "Data" / "Setting.dat"));
    EXPECT_NE(screen.Window(), nullptr);
}

TEST_F(StartScreenWindow, ResolutionIsChosenInTheDrawnList) {
    OpenScreen();
    PushClick(PixelsOf(ResComboPlace));
    EXPECT_EQ(screen.ProcessPending(), StartChoice::Stay);
    ASSERT_TRUE(form.ListOpen());
    {
        // The open list shows every line, the selected one highlighted.
        Pixels shot(screen.Capture());
        for (int line = 0; line < 3; ++line)
            EXPECT_GT(shot.Count(screen.ListLineRect(line), Rgb{255, 255, 255}), 50) << line;
        EXPECT_GT(shot.Count(screen.ListLineRect(2), Rgb{0, 0, 128}), 50);
    }
    PushClick(screen.ListLineRect(0));
    screen.ProcessPending();
    EXPECT_FALSE(form.ListOpen());
    EXPECT_EQ(form.ResComboIndex(), 0);

    // From index 0 the keys step to 1, to 2 and back to 1.
    PushKey(SDLK_DOWN);  // the focused closed list steps with the arrows
    PushKey(SDLK_DOWN);
    PushKey(SDLK_UP);
    screen.ProcessPending();
    EXPECT_EQ(form.ResComboIndex(), 1);
    PushText("x");  // no typing into the list or the name box meanwhile
    screen.ProcessPending();
    EXPECT_EQ(form.YNameTextBox(), "");
}

TEST_F(StartScreenWindow, ALongNameScrollsSoTheCaretStaysInTheBox) {
    OpenScreen();
    // The strokes of a W slant, so they are not mistaken for the upright caret searched for below.
    PushText("WWWWWWWWWWWWWW");
    screen.ProcessPending();
    ASSERT_EQ(form.YNameTextBox().size(), 14u);
    const SDL_Rect box = PixelsOf(YNameTextBoxPlace);
    Pixels shot(screen.Capture());
    // The caret: a column of black from 3 pixels below the box's top to 4 above its bottom.
    int caretColumns = 0;
    for (int x = box.x + 1; x < box.x + box.w - 1; ++x)
        caretColumns += shot.Count(SDL_Rect{x, box.y + 3, 1, box.h - 6}, Rgb{0, 0, 0}) == box.h - 6;
    EXPECT_GE(caretColumns, 1);
}

TEST_F(StartScreenWindow, ReturnAnswersLikeEnter) {
    OpenScreen();
    PushText("Ann");
    PushKey(SDLK_RETURN);
    EXPECT_EQ(screen.ProcessPending(), StartChoice::Enter);
    EXPECT_EQ(screen.Outcome().name, "Ann");
}

TEST_F(StartScreenWindow, TheMouseOverEnterAndLeaveShowsAnotherCursor) {
    OpenScreen();
    const auto moveTo = [&](const SDL_Rect& r) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = r.x + r.w / 2;
        e.motion.y = r.y + r.h / 2;
        Push(e);
        screen.ProcessPending();
        // SDL hands back its current cursor, not a new one, so comparing pointers tells which is
        // set, and nothing is to be freed.
        return SDL_GetCursor();
    };
    SDL_Cursor* plain = moveTo(PixelsOf(Picture2Place));
    SDL_Cursor* overEnter = moveTo(PixelsOf(GoForItPlace));
    SDL_Cursor* overLeave = moveTo(PixelsOf(LeaveItPlace));
    EXPECT_NE(overEnter, plain);
    EXPECT_EQ(overLeave, overEnter);
    // Leaving the labels must bring the first cursor back.
    EXPECT_EQ(moveTo(PixelsOf(ResComboPlace)), plain);
}

TEST_F(StartScreenWindow, LeaveAndAQuitEndTheScreen) {
    OpenScreen();
    PushClick(PixelsOf(LeaveItPlace));
    EXPECT_EQ(screen.ProcessPending(), StartChoice::Leave);
    EXPECT_FALSE(screen.QuitSeen());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // Run waits for events, so the quit has to be queued before the call.
    EXPECT_EQ(screen.Run(), StartChoice::Leave);
    EXPECT_TRUE(screen.QuitSeen());
}

TEST_F(StartScreenWindow, ALevelFromTheEditorEndsTheScreenAsEnter) {
    OpenScreen();
    int checks = 0;
    // The check says no the first time and yes the second, so Run has to ask again once the event
    // below has arrived.
    screen.SetLevelCheck([&] { return ++checks == 2; });  // the level comes with an event
    SDL_Event wake{};
    // A newly registered type means nothing to the screen; it is there only to wake the loop.
    wake.type = SDL_RegisterEvents(1);
    ASSERT_EQ(SDL_PushEvent(&wake), 1);
    EXPECT_EQ(screen.Run(), StartChoice::Enter);
    EXPECT_TRUE(screen.LevelCame());
    EXPECT_EQ(checks, 2);
    EXPECT_TRUE(box.texts.empty());  // no name was asked for
}

}  // namespace
}  // namespace bolto
