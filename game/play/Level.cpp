#include "game/play/Level.h"

#include <string>
#include <utility>
#include <vector>

#include "game/play/Texts.h"
#include "shared/formats/LevelFiles.h"
#include "shared/math/RoundedConstants.h"
#include "shared/rules/GameRules.h"

namespace bolto {

LevelResult StartLevel(Round& round, GameObjects& o, const std::filesystem::path& folder) {
    const auto data = folder / shared::DataFolder;
    LevelResult result;
    // Reading stops at the first file that fails; the files after it are not read.
    const auto check = [&](const shared::LevelRead& read, const char* name) {
        if (read.Ok()) return true;
        result.ok = false;
        result.message = std::string(LevelErrorText) + '\n' + (data / name).string();
        return false;
    };
    shared::StartupData startup;
    shared::XzRect size;
    std::vector<D3DVECTOR> points;
    if (check(shared::ReadStartupFile(data, startup), shared::StartupFileName) &&
        check(shared::ReadSizeFile(data, size), shared::SizeFileName))
        check(shared::ReadCollissionFile(data, points), shared::CollissionFileName);

    round = Round{};
    round.PlayerPos = startup.PlayerPos;
    round.ViewAngles = {startup.PlayerPitch, startup.PlayerYaw, 0};
    round.PickupPos = startup.PickupPos;
    round.PickupRot = startup.PickupRot;
    round.bot.BotPos = startup.BotPos;
    round.bot.BotRot = startup.BotRot;
    round.field = {size.minX, size.maxX, size.minZ, size.maxZ, std::move(points)};

    ShowMessage(round, WelcomeText);
    round.EyePos = {round.PlayerPos.x, round.PlayerPos.y + shared::EyeHeight, round.PlayerPos.z};

    o.PickupWeapon.Central(true, true, true);
    o.PickupWeapon.MoveTo(round.PickupPos);
    o.PickupWeapon.Rotate(round.PickupRot);
    round.PickupTimer = 20;
    o.HeldWeapon.Central(true, true, true);
    o.HeldWeapon.Rotate({0, shared::QuarterTurn1_57075, 0});
    o.MuzzleOff();

    o.Blood.EffectVcnt = 0;
    o.Blood.EffectFileCentral(true, true, true);

    o.Bot.MoveTo(round.bot.BotPos);
    o.Bot.Rotate(round.bot.BotRot);
    o.BotMesh = o.Bot.GetKeyFrameObj(0);
    return result;
}

}  // namespace bolto
