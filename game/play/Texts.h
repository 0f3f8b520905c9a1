// Text placement and the texts of the game's screens: where a centred line or a row
// goes, the round's time, score and message lines, the menu, highscore, credits and
// loading screens. Pixels of the screen, top row 0; the font counts 20 px a character.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/runtime/Services.h"

namespace bolto {

inline constexpr int FontSize = 24;
inline constexpr float RoundLength = 90;

struct ScreenSize {
    std::int32_t w = 640, h = 480;
};

struct ScreenText {
    std::int32_t x = 0, y = 0;
    std::string text;
    Rgb colour = Black;
    friend bool operator==(const ScreenText&, const ScreenText&) = default;
};

// Left end of a centred text of `length` characters.
std::int32_t CenterX(std::size_t length, const ScreenSize& screen);
// y of row `row` (0 at the top) of `rows` rows of `height` pixels, centred on the screen.
std::int32_t RowY(int row, int rows, int height, const ScreenSize& screen);
// A text centred across the screen at row `row`.
ScreenText CentredRow(std::string text, int row, int rows, Rgb colour, const ScreenSize& screen);

// Minutes and seconds left as the time line shows them, from the game time capped at
// the round's length: 1:31 at 0, 0:1 in the last second.
struct TimeLeft {
    int minutes = 0, seconds = 0;
};
TimeLeft RemainingTime(float gameTime);
std::string TimeText(float gameTime);

inline constexpr const char* WelcomeText = "WELCOME TO BOLTO";
inline constexpr const char* LoadingText = "Loading - please wait...";
inline constexpr const char* EscapeText = "ESC to continue";
// Contact line of the start screen and the credits.
inline constexpr const char* ContactText = "Mail: see README";

std::vector<ScreenText> LoadingScreen(const ScreenSize& screen);
std::vector<ScreenText> CreditsScreen(const ScreenSize& screen);

}  // namespace bolto
