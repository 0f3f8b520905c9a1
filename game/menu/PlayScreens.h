// The texts of the menu, loading, highscore and credits screens as the game's rules
// lay them out, handed over in plain types so the menu loop needs nothing but the
// platform's services. Pixels of the render target; colours packed 0xAARRGGBB.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace bolto {

class FileWriter;
struct MainMenu;

struct PlacedText {
    std::int32_t x = 0, y = 0;
    std::string text;  // Windows-1252 bytes
    std::uint32_t colour = 0;
};
using PlacedTexts = std::vector<PlacedText>;

// The four menu lines with the arrow-key latch and Return / pad Enter.
class MenuLines {
  public:
    MenuLines();
    ~MenuLines();
    // One pass over the 256-byte keyboard state: the chosen line or -1.
    int Step(const std::uint8_t* keys);
    bool RedrawWanted() const;
    void AskRedraw();
    // The lines, the selected one red; no redraw is wanted afterwards.
    PlacedTexts Draw(std::int32_t width, std::int32_t height);

  private:
    std::unique_ptr<MainMenu> menu_;
};

inline constexpr int MenuLineStart = 0, MenuLineHighscore = 1, MenuLineCredits = 2,
                     MenuLineExit = 3;

// The mail label of the start screen and the credits.
const char* ContactLine();

PlacedTexts LoadingTexts(std::int32_t width, std::int32_t height);
PlacedTexts CreditsTexts(std::int32_t width, std::int32_t height);
// The table as stored, without a new entry.
PlacedTexts HighscoreTexts(const std::filesystem::path& programFolder, std::int32_t width,
                           std::int32_t height);
// Enters this game's score under the name, writes the table back and lays out the
// table with the new entry red (when the write failed: the table held, and a note).
PlacedTexts EnterScoreTexts(const std::filesystem::path& programFolder, const std::string& name,
                            std::int16_t score, FileWriter& writer, std::int32_t width,
                            std::int32_t height);

}  // namespace bolto
