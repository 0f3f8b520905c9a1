// Levels loaded in place from the editor's channel (--follow). "load <name>" names the
// folder levels/<name> of the game folder, which the editor wrote whole before naming
// it; its files are found there first, then in the game folder. In a round the level
// replaces the running one without a level start (clock, score, weapon and shells
// stay); on a still screen it starts a round at once. A level that does not read keeps
// the old one, and the reason goes to the screen and to the editor.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/play/Game.h"
#include "game/play/Level.h"
#include "game/play/Round.h"
#include "game/play/RoundObjects.h"
#include "shared/text/LevelChannel.h"

namespace bolto {

inline constexpr const char* ReloadedText = "Level reloaded";
inline constexpr const char* NotReloadedText = "Level not reloaded: ";
inline constexpr const char* UnknownCommandText = "Unknown command from the editor";
// Written to the channel once the first frame of each round was presented.
inline constexpr const char* RoundStartedText = "round started";

// A line of the channel: "load <name>" gives the name; anything else gives why not.
struct LevelCommand {
    std::string name;   // not empty for a load of a well-formed name
    std::string error;  // not empty when the line is refused (for standard error)
};
LevelCommand ParseLevelCommand(std::string_view line);

// programFolder/levels/<name> when both are real folders (no link followed); else an
// empty path and `error` says why.
std::filesystem::path LevelFolderOf(const std::filesystem::path& programFolder,
                                    const std::string& name, std::string& error);

// The round after its level was replaced by `level`: the new field and points; the
// player keeps its place and view where that spot is free on the new field, else takes
// the new start; the bot and the weapon on the ground take their new starts (standing,
// turned as Startup.dat says) when the level moved them, else stay as they are. Clock,
// score, weapon state and shells are left alone.
void PlaceAfterReload(Round& round, RoundObjects& objects, LevelData level);

// Reads the three level files and the landscape of levelFolder; only when all of them
// read, the game takes them: the landscape and its lights, PlaceAfterReload, the level
// folder for later loads and the message "Level reloaded". Otherwise nothing changes
// and the message names what failed.
LevelResult ReloadLevel(Game& game, const std::filesystem::path& levelFolder);

// Whether levelFolder's level files and landscape read, changing nothing.
LevelResult CheckLevel(Game& game, const std::filesystem::path& levelFolder);

// In a round, before the frame's updates: the channel's lines in turn until one load
// was done (the rest wait for the next frames). Refused lines and failed loads show
// their reason and send it to standard error; a failed load answers "failed <name>".
void FollowInRound(Game& game, Services& services);
// After a frame was presented: "loaded <name>" for the level it showed first.
void ReplyLoaded(Game& game, Services& services);
// On a still screen: true when a level that reads came in; it is the level now, and
// the caller starts a round on it at once (its first frame answers "loaded <name>").
bool FollowOnStillScreen(Game& game, Services& services);

// The editor's channel with lines taken before the game could act on them (on the start
// screen, before there is a device) handed out again first.
class HeldChannel final : public Channel {
  public:
    explicit HeldChannel(Channel& inner) : inner_(inner) {}
    void Hold(std::string line) { held_.push_back(std::move(line)); }
    std::optional<std::string> NextLine() override;
    void Reply(std::string_view line) override { inner_.Reply(line); }
    void Error(std::string_view text) override { inner_.Error(text); }

  private:
    Channel& inner_;
    std::vector<std::string> held_;
};

// On the start screen: true when a load of a level folder that is there came in (the
// line is held for the round that starts at once, which loads it or says why not).
// Refused lines and missing levels are answered as in a round and dropped.
bool LevelForStartScreen(HeldChannel& channel, const std::filesystem::path& programFolder);

}  // namespace bolto
