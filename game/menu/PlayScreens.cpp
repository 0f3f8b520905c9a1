/*
 * Passes the game's screen layouts on as PlacedTexts, so callers need none of the rules' own
 * types. The text functions each build a layout for the given size and convert it through Placed,
 * while MenuLines keeps a MainMenu whose state lasts from one Step or Draw to the next.
 */
#include "game/menu/PlayScreens.h"

#include "game/play/Highscore.h"
#include "game/play/Menu.h"
#include "game/play/Texts.h"

namespace bolto {
namespace {

// Keeps the order of the texts, so later ones are still drawn over earlier ones.
PlacedTexts Placed(const std::vector<ScreenText>& texts) {
    PlacedTexts placed;
    for (const ScreenText& t : texts)
        placed.push_back({t.x, t.y, t.text, t.colour});
    return placed;
}

}  // namespace

MenuLines::MenuLines() : menu_(std::make_unique<MainMenu>()) {}
// Defined here because the header only declares MainMenu, and unique_ptr needs the complete type
// to delete it.
MenuLines::~MenuLines() = default;

int MenuLines::Step(const std::uint8_t* keys) {
    // The length is fixed here, so the caller's pointer must lead to at least 256 bytes.
    return menu_->Step(KeyBytes(keys, 256));
}

bool MenuLines::RedrawWanted() const {
    return menu_->redraw;
}

void MenuLines::AskRedraw() {
    menu_->redraw = true;
}

PlacedTexts MenuLines::Draw(std::int32_t width, std::int32_t height) {
    return Placed(menu_->Draw(ScreenSize{width, height}));
}

const char* ContactLine() {
    return ContactText;
}

PlacedTexts LoadingTexts(std::int32_t width, std::int32_t height) {
    return Placed(LoadingScreen(ScreenSize{width, height}));
}

PlacedTexts CreditsTexts(std::int32_t width, std::int32_t height) {
    return Placed(CreditsScreen(ScreenSize{width, height}));
}

PlacedTexts HighscoreTexts(const std::filesystem::path& programFolder, std::int32_t width,
                           std::int32_t height) {
    return Placed(HighscoreScreen(ReadHighscore(programFolder), 0, false, 0, false,
                                  ScreenSize{width, height}));
}

PlacedTexts EnterScoreTexts(const std::filesystem::path& programFolder, const std::string& name,
                            std::int16_t score, FileWriter& writer, std::int32_t width,
                            std::int32_t height) {
    // The score is entered on every call, so this is to be called once per game; for a redraw,
    // keep the texts it returned.
    const ScoreEntry entry = EnterScoreInFile(programFolder, name, score, writer);
    return Placed(HighscoreScreen(entry.table, score, true, entry.rank, !entry.written,
                                  ScreenSize{width, height}));
}

}  // namespace bolto
