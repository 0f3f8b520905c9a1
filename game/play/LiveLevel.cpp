/*
 * Takes load commands from the editor's channel and swaps the level under a running round, or
 * checks it for the next one. A line passes ParseLevelCommand and LevelFolderOf, then ReloadLevel
 * in a round or CheckLevel on a still screen; both read into temporaries first, so a level that
 * fails leaves the old one in place. A failure is answered at once, but a success waits in
 * LoadedReply until ReplyLoaded sends it. LevelForStartScreen checks just the name and folder and
 * holds the line for later.
 */
#include "game/play/LiveLevel.h"

#include <utility>

#include "game/play/GameObjects.h"
#include "shared/rules/GameRules.h"

namespace bolto {
namespace {

// Undoes the turn `current` (x, then y) and turns by `wanted` instead.
template <typename RotateFn>
void TurnTo(RotateFn rotate, const D3DVECTOR& current, const D3DVECTOR& wanted) {
    // The turn was made about x, then y, so y is taken back before x; turns about different axes
    // do not commute. A current turn of {0.5, 1, 0} is undone by {0, -1, 0} and then {-0.5, 0, 0}.
    // The z parts are ignored.
    rotate(D3DVECTOR{0, -current.y, 0});
    rotate(D3DVECTOR{-current.x, 0, 0});
    rotate(D3DVECTOR{wanted.x, wanted.y, 0});
}

// A line as it may be quoted on standard error: at most 80 bytes, controls as '?'.
std::string Quoted(std::string_view line) {
    std::string text(line.substr(0, 80));
    // Without the cast, bytes from 128 up would be negative where char is signed, and count as
    // controls.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
    return "\"" + text + (line.size() > 80 ? "...\"" : "\"");
}

// The failed file of a LevelResult: the lines after the first, joined.
std::string FailedFiles(const std::string& message) {
    std::string files;
    std::size_t start = message.find('\n');
    while (start != std::string::npos) {
        const std::size_t end = message.find('\n', start + 1);
        if (!files.empty()) files += ", ";
        // For "E\nab\ncd" the newlines are at 1 and 4, so the first part is 4 - 1 - 1 = 2
        // characters, "ab"; the last part runs to the end, giving "ab, cd".
        files += message.substr(start + 1, end == std::string::npos ? end : end - start - 1);
        start = end;
    }
    return files;
}

// round is null on a still screen, where just the channel is told. The channel must be set, which
// both Follow functions test first.
void Refuse(Round* round, Services& s, const std::string& screen, const std::string& error) {
    if (round) ShowMessage(*round, screen);
    s.channel->Error(error);
}

// The level folder a load names, after its checks; empty when refused (said so).
std::filesystem::path Folder(Game& game, Services& s, Round* round, const std::string& line,
                             std::string& name) {
    const LevelCommand command = ParseLevelCommand(line);
    // A line without a usable name cannot be answered with "failed <name>", so it gets the error
    // alone.
    if (!command.error.empty()) {
        Refuse(round, s, UnknownCommandText, command.error);
        return {};
    }
    std::string error;
    std::filesystem::path folder = LevelFolderOf(game.folder, command.name, error);
    if (folder.empty()) {
        Refuse(round, s, NotReloadedText + command.name + " not found",
               "level " + command.name + " not reloaded: " + error);
        s.channel->Reply(shared::FailedReply(command.name));
        return {};
    }
    // Set after all checks have passed: the callers take an empty name as refused.
    name = command.name;
    return folder;
}

void Failed(Services& s, Round* round, const std::string& name, const LevelResult& result) {
    const std::string files = FailedFiles(result.message);
    Refuse(round, s, NotReloadedText + std::filesystem::path(files).filename().string(),
           "level " + name + " not reloaded: " +
               result.message.substr(0, result.message.find('\n')) + " " + files);
    s.channel->Reply(shared::FailedReply(name));
}

LevelResult LoadLandscape(Game& game, const std::filesystem::path& levelFolder,
                          Rv3dObject& landscape) {
    const GameFiles files(game.folder, levelFolder);
    const std::filesystem::path path = files.Find("Objects", "Landscape.obj");
    // The landscape's lists and bitmaps are looked up in the level folder too.
    const GameFiles before = game.rv3d.Files();
    // In force for this load alone and put back on success and failure alike, so a level that is
    // merely checked does not change where later loads look.
    game.rv3d.SetLevelFolder(levelFolder);
    const bool ok = landscape.CreateFromFile(path.string(), false);
    game.rv3d.SetLevelFolder(before.Level());
    if (ok) return {};
    return {false, std::string(ObjectsErrorText) + "\n" +
                       (landscape.FailedFile.empty() ? path.string() : landscape.FailedFile)};
}

}  // namespace

LevelCommand ParseLevelCommand(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    LevelCommand command;
    constexpr std::string_view load = shared::LoadWord;
    // substr cuts a line shorter than the load word, which then compares unequal.
    if (line.substr(0, load.size()) != load) {
        command.error = "unknown command from the editor: " + Quoted(line);
        return command;
    }
    const std::string_view name = line.substr(load.size());
    if (!shared::IsLevelName(name)) {
        command.error = "refused level name " + Quoted(name);
        return command;
    }
    command.name = std::string(name);
    return command;
}

std::filesystem::path LevelFolderOf(const std::filesystem::path& programFolder,
                                    const std::string& name, std::string& error) {
    // Tested here again because the name becomes part of a path and need not come from
    // ParseLevelCommand.
    if (!shared::IsLevelName(name)) {
        error = "refused level name " + Quoted(name);
        return {};
    }
    const std::filesystem::path levels = programFolder / shared::LevelsFolder;
    const std::filesystem::path folder = levels / name;
    if (!IsRealFolder(levels) || !IsRealFolder(folder)) {
        error = folder.string() + " is no folder (links are not followed)";
        return {};
    }
    return folder;
}

void PlaceAfterReload(Round& r, RoundObjects& o, LevelData level) {
    // A copy, since LevelStart is overwritten below while the comparisons still need the old
    // start.
    const shared::StartupData before = r.LevelStart;
    const shared::StartupData& now = level.startup;
    r.field = {level.size.minX, level.size.maxX, level.size.minZ, level.size.maxZ,
               std::move(level.points)};
    r.LevelStart = now;

    // Tested against the field just replaced, so the new field has to be in place first.
    if (!shared::IsFreeSpot(r.field, r.field.CollPnts, r.PlayerPos)) {
        r.PlayerPos = now.PlayerPos;
        r.ViewAngles = {now.PlayerPitch, now.PlayerYaw, 0};
        r.EyePos = {r.PlayerPos.x, r.PlayerPos.y + shared::EyeHeight, r.PlayerPos.z};
    }

    // Compares the two level starts, not the weapon's present place: if both starts have x = 5 and
    // the round has it at 9, it stays at 9.
    if (!(now.PickupPos == before.PickupPos) || !(now.PickupRot == before.PickupRot)) {
        // Uses the turn the round still holds, so it must run before PickupRot is replaced.
        TurnTo([&](const D3DVECTOR& a) { o.PickupRotate(a); }, r.PickupRot, now.PickupRot);
        r.PickupPos = now.PickupPos;
        r.PickupRot = now.PickupRot;
        o.PickupMoveTo(r.PickupPos);
    }

    if (!(now.BotPos == before.BotPos) || !(now.BotRot == before.BotRot)) {
        TurnTo([&](const D3DVECTOR& a) { o.BotRotate(a); }, r.bot.BotRot, now.BotRot);
        // The reset also clears BotRot, which TurnTo needed just above.
        r.bot = Bot{};
        r.bot.BotPos = now.BotPos;
        r.bot.BotRot = now.BotRot;
        o.BotMoveTo(r.bot.BotPos);
        o.BotShowFrame(0);
    }
}

LevelResult CheckLevel(Game& game, const std::filesystem::path& levelFolder) {
    LevelData level;
    const LevelResult read = ReadLevelData(GameFiles(game.folder, levelFolder), level);
    if (!read.ok) return read;
    Rv3dObject landscape(game.rv3d);
    return LoadLandscape(game, levelFolder, landscape);
}

LevelResult ReloadLevel(Game& game, const std::filesystem::path& levelFolder) {
    LevelData level;
    const LevelResult read = ReadLevelData(GameFiles(game.folder, levelFolder), level);
    if (!read.ok) return read;
    Rv3dObject landscape(game.rv3d);
    const LevelResult loaded = LoadLandscape(game, levelFolder, landscape);
    if (!loaded.ok) return loaded;

    GameObjects& o = game.objects;
    // LoadLandscape put the old folder back; now that everything has read, the new one is set to
    // stay.
    game.rv3d.SetLevelFolder(levelFolder);
    // The lights are taken from landscape before the next line moves it away.
    SetLandscapeLights(o, landscape);
    o.Landscape = std::move(landscape);
    PlaceAfterReload(game.round, o, std::move(level));
    ShowMessage(game.round, ReloadedText);
    return {};
}

void FollowInRound(Game& game, Services& s) {
    if (!s.channel) return;
    while (const std::optional<std::string> line = s.channel->NextLine()) {
        std::string name;
        const std::filesystem::path folder = Folder(game, s, &game.round, *line, name);
        if (name.empty()) continue;
        const LevelResult result = ReloadLevel(game, folder);
        if (result.ok)
            game.LoadedReply = name;
        else
            Failed(s, &game.round, name, result);
        return;
    }
}

void ReplyLoaded(Game& game, Services& s) {
    if (game.LoadedReply.empty()) return;
    if (s.channel) s.channel->Reply(shared::LoadedReply(game.LoadedReply));
    game.LoadedReply.clear();
}

bool FollowOnStillScreen(Game& game, Services& s) {
    if (!s.channel) return false;
    while (const std::optional<std::string> line = s.channel->NextLine()) {
        std::string name;
        const std::filesystem::path folder = Folder(game, s, nullptr, *line, name);
        if (name.empty()) continue;
        const LevelResult result = CheckLevel(game, folder);
        if (!result.ok) {
            Failed(s, nullptr, name, result);
            // Unlike in a round, a failed level does not end the loop, and the next line gets its
            // turn.
            continue;
        }
        // StartLevel reads the level files again from this folder, so what CheckLevel read need
        // not be kept.
        game.rv3d.SetLevelFolder(folder);
        game.LoadedReply = name;
        return true;
    }
    return false;
}

std::optional<std::string> HeldChannel::NextLine() {
    if (held_.empty()) return inner_.NextLine();
    // Held lines come out in the order they were held, before new ones from inner_.
    std::string line = std::move(held_.front());
    held_.erase(held_.begin());
    return line;
}

bool LevelForStartScreen(HeldChannel& channel, const std::filesystem::path& programFolder) {
    while (const std::optional<std::string> line = channel.NextLine()) {
        const LevelCommand command = ParseLevelCommand(*line);
        if (!command.error.empty()) {
            channel.Error(command.error);
            continue;
        }
        std::string error;
        if (LevelFolderOf(programFolder, command.name, error).empty()) {
            channel.Error("level " + command.name + " not reloaded: " + error);
            channel.Reply(shared::FailedReply(command.name));
            continue;
        }
        // NextLine hands out held lines first, so the loop must end here or it would get this same
        // line again.
        channel.Hold(*line);
        return true;
    }
    return false;
}

}  // namespace bolto
