/*
 * Turns a text's length and row into rounded pixel positions and builds lists of ScreenText from
 * them. CentredRow joins CenterX and RowY with a fixed row height of 40, and the credits are made
 * of such rows.
 */
#include "game/play/Texts.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace bolto {

std::int32_t CenterX(std::size_t length, const ScreenSize& screen) {
    const double x = screen.w / 2.0 - static_cast<double>(length) * (FontSize - 4) / 2.0;
    return static_cast<std::int32_t>(std::lrint(x));
}

// Row 0 of 6 at height 40 on 480 lines gives 240 - 3 * 40 = 120, and row 5 gives 320.
std::int32_t RowY(int row, int rows, int height, const ScreenSize& screen) {
    const double y = screen.h / 2.0 - (rows / 2.0 - row) * height;
    return static_cast<std::int32_t>(std::lrint(y));
}

ScreenText CentredRow(std::string text, int row, int rows, Rgb colour, const ScreenSize& screen) {
    const std::int32_t x = CenterX(text.size(), screen);
    return {x, RowY(row, rows, 40, screen), std::move(text), colour};
}

// Adding 1 after the floor keeps the seconds from reaching 0: at 89.5 there is 0.5 left, shown as
// 0:1, and from 90 on it stays there.
TimeLeft RemainingTime(float gameTime) {
    const float left = RoundLength - std::min(gameTime, RoundLength);
    TimeLeft t;
    t.minutes = static_cast<int>(std::floor(left / 60));
    t.seconds = static_cast<int>(std::floor(left - 60 * static_cast<float>(t.minutes))) + 1;
    return t;
}

std::string TimeText(float gameTime) {
    const TimeLeft t = RemainingTime(gameTime);
    return "Time: " + std::to_string(t.minutes) + ":" + std::to_string(t.seconds);
}

std::vector<ScreenText> LoadingScreen(const ScreenSize& screen) {
    // LoadingText has 24 characters, so the literal must change with it or the line sits off
    // centre.
    return {{CenterX(24, screen), RowY(0, 1, 40, screen), LoadingText, Black}};
}

std::vector<ScreenText> CreditsScreen(const ScreenSize& screen) {
    return {CentredRow("CREDITS", 0, 6, Black, screen),
            CentredRow("Programmer: Halvard", 2, 6, Black, screen),
            CentredRow(ContactText, 3, 6, Black, screen),
            CentredRow(EscapeText, 5, 6, Black, screen)};
}

}  // namespace bolto
