// fuzz_game_seeds <program folder>: writes the game's own saves (Data/Setting.dat,
// Data/Highscore.dat) of a few kinds into the folder through the game's writers, as
// the game would leave them, so ./run fuzz can seed the settings and highscore targets.
#include <filesystem>
#include <string>

#include "game/play/Highscore.h"
#include "game/play/Settings.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::filesystem::path root = argv[1];
    bool ok = true;

    const bolto::Settings settings[]{
        {0, "Anna"}, {4, "Wood, dark"}, {-1, ""}, {12, "Fourteen bytes"}};
    bolto::HighscoreTable table{};
    int k = 0;
    for (const bolto::Settings& s : settings) {
        const auto folder = root / ("saves-" + std::to_string(k++));
        std::filesystem::create_directories(folder / "Data");
        ok = bolto::WriteSettings(folder, s) && ok;
        // Each folder's table one entry fuller than the last.
        bolto::EnterScore(table, s.name.empty() ? "Player" : s.name,
                          static_cast<std::int16_t>(100 * k - 1));
        ok = bolto::WriteHighscore(folder, table) && ok;
    }
    return ok ? 0 : 1;
}
