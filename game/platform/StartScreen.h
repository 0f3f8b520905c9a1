// The start screen's window on SDL: borderless, 8655 x 7290 twips at 15 twips a pixel
// (577 x 486 px), centred, blue, with its labels, the title picture, and the drop-down
// list and name box drawn by us over a StartForm. Places are window pixels. Owns its
// window, renderer, fonts, cursors and textures; the form and box are the caller's.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/play/StartForm.h"
#include "game/runtime/Services.h"

namespace bolto {

inline constexpr int TwipsPerPixel = 15;
inline constexpr int StartFormWidthTwips = 8655, StartFormHeightTwips = 7290;
inline constexpr const char* TitlePictureFile = "Title.bmp";  // in Data/

// left, top, width, height in twips
struct TwipRect {
    int left = 0, top = 0, width = 0, height = 0;
};
SDL_Rect PixelsOf(const TwipRect& twips);

enum class LabelFont { Sans9, Sans24, Mono24, Mono36Underlined };
enum class LabelAlign { Left, Centre };

struct LabelLook {
    const char* name;
    TwipRect place;
    LabelFont font;
    Rgb colour;
    LabelAlign align;
};

// The places of the window's controls.
inline constexpr TwipRect Picture2Place{1440, 360, 5955, 855};
inline constexpr TwipRect ResComboPlace{6180, 5460, 2355, 315};
inline constexpr TwipRect YNameTextBoxPlace{6180, 5880, 2355, 315};
inline constexpr TwipRect GoForItPlace{1260, 6180, 2415, 795};
inline constexpr TwipRect LeaveItPlace{5280, 6180, 2415, 795};
// The "Window" check box above the resolution list, in the free band below the warning.
inline constexpr TwipRect WindowBoxPlace{6180, 5115, 1500, 270};
inline constexpr const char* WindowBoxText = "Window";

inline constexpr Rgb FormBlue{0, 0, 255};
inline constexpr Rgb HighlightText{255, 255, 255};  // the system's highlight-text colour
inline constexpr Rgb Orange{255, 128, 0};
inline constexpr Rgb Yellow{255, 255, 0};

// Every label of the window with its look; the texts are StartScreen::LabelText.
inline constexpr std::array<LabelLook, 11> StartLabels{{
    {"Label6", {1680, 1320, 5355, 615}, LabelFont::Sans24, Orange, LabelAlign::Centre},
    {"Label5", {2880, 1920, 3075, 315}, LabelFont::Sans9, HighlightText, LabelAlign::Centre},
    {"Label7", {2880, 2400, 3075, 315}, LabelFont::Sans9, Yellow, LabelAlign::Centre},
    {"Label8", {2640, 2640, 3555, 315}, LabelFont::Sans9, Yellow, LabelAlign::Centre},
    {"Label1", {3420, 3180, 2055, 435}, LabelFont::Mono24, HighlightText, LabelAlign::Left},
    {"Label2", {360, 3840, 8055, 1095}, LabelFont::Sans9, HighlightText, LabelAlign::Centre},
    {"RenderDevInfo", {480, 5460, 3615, 315}, LabelFont::Sans9, HighlightText, LabelAlign::Left},
    {"Label3", {4860, 5460, 1155, 315}, LabelFont::Sans9, HighlightText, LabelAlign::Left},
    {"Label4", {480, 5880, 5535, 315}, LabelFont::Sans9, HighlightText, LabelAlign::Left},
    {"GoForIt", GoForItPlace, LabelFont::Mono36Underlined, HighlightText, LabelAlign::Left},
    {"LeaveIt", LeaveItPlace, LabelFont::Mono36Underlined, HighlightText, LabelAlign::Left},
}};

// The font file fontconfig gives for a pattern such as "Liberation Sans:bold"; empty
// when there is none.
std::string FontFileFor(const char* pattern);

class StartScreen {
  public:
    StartScreen(StartForm& form, MessageBox& box, std::filesystem::path programFolder);
    ~StartScreen();
    StartScreen(const StartScreen&) = delete;
    StartScreen& operator=(const StartScreen&) = delete;

    // Makes the window and draws it; false with error set when SDL or a font fails.
    bool Open(std::string& error);
    // Hides and destroys the window (the form stays).
    void Close();

    // Handles the pending events and draws once; Stay while no choice was made.
    StartChoice ProcessPending();
    // Waits for events until ENTER starts the game or LEAVE (or a quit) ends it, or
    // the level check (asked after every event) says a level came in: then Enter, with
    // LevelCame true and no outcome of the form's own.
    StartChoice Run();
    void SetLevelCheck(std::function<bool()> check) { levelCheck_ = std::move(check); }
    bool LevelCame() const { return levelCame_; }
    // What ENTER gave (resolution, name) once Run or ProcessPending said Enter.
    const EnterOutcome& Outcome() const { return outcome_; }
    bool QuitSeen() const { return quit_; }

    // The title picture came from the content (else a drawn stand-in).
    bool TitleFromContent() const { return title_ != nullptr; }
    SDL_Window* Window() const { return window_; }
    // Draws and returns a copy of the window's picture (RGB888); the caller frees it.
    SDL_Surface* Capture();
    std::string LabelText(const LabelLook& label) const;
    // The rectangle of line `line` of the open list, in window pixels.
    SDL_Rect ListLineRect(int line) const;

  private:
    StartChoice Handle(const SDL_Event& event);
    StartChoice Click(int x, int y);
    StartChoice Key(const SDL_KeyboardEvent& key);
    StartChoice DoEnter();
    void UpdateTextInput();
    void UpdateCursor(int x, int y);
    void Draw();
    void DrawText(TTF_Font* font, const std::string& utf8, Rgb colour, int x, int y,
                  const SDL_Rect* clip = nullptr);
    void DrawLabel(const LabelLook& label);
    void DrawTitle();
    void DrawCombo();
    void DrawList();
    void DrawNameBox();
    void DrawWindowBox();
    int ListRows() const;
    bool ListBelow() const;
    std::size_t CaretFromX(int x) const;
    // Width of the first `bytes` bytes of the name as drawn.
    int NameX(std::size_t bytes) const;
    TTF_Font* FontOf(LabelFont font) const;

    StartForm& form_;
    MessageBox& box_;
    std::filesystem::path programFolder_;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* title_ = nullptr;
    SDL_Cursor* arrow_ = nullptr;
    SDL_Cursor* hand_ = nullptr;
    bool videoInit_ = false;
    bool ttfInit_ = false;
    TTF_Font* sans9_ = nullptr;
    TTF_Font* sans24_ = nullptr;
    TTF_Font* mono24_ = nullptr;
    TTF_Font* mono36_ = nullptr;

    EnterOutcome outcome_;
    std::function<bool()> levelCheck_;
    bool levelCame_ = false;
    bool quit_ = false;
    int pressed_ = -1;    // 0 GoForIt, 1 LeaveIt: the label the left button went down on
    int listTop_ = 0;     // first line shown in the open list
    int nameScroll_ = 0;  // pixels of the name scrolled out on the left
};

}  // namespace bolto
