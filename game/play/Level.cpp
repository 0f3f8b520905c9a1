/*
 * Reads a level's three files into one LevelData, builds a fresh round from it and puts the
 * weapon, the blood and the bot into their starting state. StartLevel goes on when reading fails:
 * it places everything with what was read and hands the failure to its caller. ReadLevelData
 * touches neither the round nor the objects, so it can also try out a level before the game takes
 * it.
 */
#include "game/play/Level.h"

#include <string>
#include <utility>
#include <vector>

#include "game/play/Texts.h"
#include "shared/math/RoundedConstants.h"
#include "shared/rules/GameRules.h"

namespace bolto {

LevelResult ReadLevelData(const GameFiles& files, LevelData& data) {
    LevelResult result;
    // Reading stops at the first file that fails; the files after it are not read.
    const auto read = [&](const char* name, auto reader) {
        const std::filesystem::path path = files.Find(shared::DataFolder, name);
        if (reader(shared::TextReader::FromFile(path)).Ok()) return true;
        result.ok = false;
        result.message = std::string(LevelErrorText) + '\n' + path.string();
        return false;
    };
    // The first two reads are chained by &&, and the third is the body of the if; its result needs
    // no test, as read itself records a failure in result.
    if (read(shared::StartupFileName,
             [&](auto in) { return shared::ReadStartupFrom(std::move(in), data.startup); }) &&
        read(shared::SizeFileName,
             [&](auto in) { return shared::ReadSizeFrom(std::move(in), data.size); }))
        read(shared::CollissionFileName,
             [&](auto in) { return shared::ReadCollissionFrom(std::move(in), data.points); });
    return result;
}

LevelResult StartLevel(Round& round, GameObjects& o, const std::filesystem::path& folder) {
    LevelData level;
    const LevelResult result = ReadLevelData(GameFiles(folder, o.rv3d.Files().Level()), level);
    const shared::StartupData& startup = level.startup;
    const shared::XzRect& size = level.size;

    round = Round{};
    round.LevelStart = startup;
    round.PlayerPos = startup.PlayerPos;
    round.ViewAngles = {startup.PlayerPitch, startup.PlayerYaw, 0};
    round.PickupPos = startup.PickupPos;
    round.PickupRot = startup.PickupRot;
    round.bot.BotPos = startup.BotPos;
    round.bot.BotRot = startup.BotRot;
    round.field = {size.minX, size.maxX, size.minZ, size.maxZ, std::move(level.points)};

    // Has to follow the reset of the round above, which would wipe the message.
    ShowMessage(round, WelcomeText);
    round.EyePos = {round.PlayerPos.x, round.PlayerPos.y + shared::EyeHeight, round.PlayerPos.z};

    o.PickupWeapon.Central(true, true, true);
    o.PickupWeapon.MoveTo(round.PickupPos);
    o.PickupWeapon.Rotate(round.PickupRot);
    round.PickupTimer = 20;
    o.HeldWeapon.Central(true, true, true);
    o.HeldWeapon.Rotate({0, shared::QuarterTurn1_57075, 0});
    o.MuzzleOff();

    // The blood list is set up once for the program, so a new round empties it by its count.
    o.Blood.EffectVcnt = 0;
    o.Blood.EffectFileCentral(true, true, true);

    o.Bot.MoveTo(round.bot.BotPos);
    o.Bot.Rotate(round.bot.BotRot);
    o.BotMesh = o.Bot.GetKeyFrameObj(0);
    return result;
}

}  // namespace bolto
