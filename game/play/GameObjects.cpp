/*
 * Loads what a game draws and passes the round's calls on to it. LoadObjects reads the landscape,
 * both weapons, the shells and the bot's frames for each game, but sets up the blood effect only
 * for the first. Bot is built from pointers to BotFrames, and BotMesh points at the mesh it shows
 * at the moment. LandscapeLights and MuzzleLight remember device light slots, so that later calls
 * can rewrite or switch the same lights.
 */
#include "game/play/GameObjects.h"

#include <algorithm>
#include <array>

#include "shared/files/Paths.h"
#include "shared/formats/ListFiles.h"

namespace bolto {
namespace {

constexpr const char* LandscapeName = "Landscape.obj";
constexpr const char* WeaponName = "Weapon.obj";
constexpr const char* BulletName = "Bullet.obj";
// The order is the frame number used by the bot's code: 0 standing, 1 and 2 the steps, 3 died.
constexpr std::array<const char*, 4> BotFrameNames{"Bot Stand.obj", "Bot StepRight.obj",
                                                   "Bot StepLeft.obj", "Bot Died.obj"};

}  // namespace

// Files used by several objects are named once; Blood.obj, which LoadObjects reads separately, is
// not in the list.
std::vector<std::string> LoadedObjectNames() {
    std::vector<std::string> names{LandscapeName, WeaponName, BulletName};
    names.insert(names.end(), BotFrameNames.begin(), BotFrameNames.end());
    return names;
}

GameObjects::GameObjects(Rv3d& rv3dModule)
    : rv3d(rv3dModule),
      Landscape(rv3dModule),
      PickupWeapon(rv3dModule),
      HeldWeapon(rv3dModule),
      Bot(rv3dModule),
      Blood(rv3dModule) {
    Shells.reserve(MaxShells);
    for (int i = 0; i < MaxShells; ++i)
        Shells.emplace_back(rv3dModule);
    // LoadObjects hands out pointers to these elements, so the vector must not grow after this.
    BotFrames.reserve(4);
    for (int i = 0; i < 4; ++i)
        BotFrames.emplace_back(rv3dModule);
}

void GameObjects::PickupMoveTo(const shared::D3DVECTOR& pos) {
    PickupWeapon.MoveTo(pos);
}
void GameObjects::PickupRotate(const shared::D3DVECTOR& angles) {
    PickupWeapon.Rotate(angles);
}
void GameObjects::HeldMoveTo(const shared::D3DVECTOR& pos) {
    HeldWeapon.MoveTo(pos);
}
void GameObjects::HeldRotate(const shared::D3DVECTOR& angles) {
    HeldWeapon.Rotate(angles);
}

void GameObjects::MuzzleSet(const shared::D3DVECTOR& pos, bool on) {
    // Needs both a device slot and a light in the weapon's file. The file's light is copied and
    // only its position replaced; with on false the position is still written.
    if (MuzzleLight < 0 || HeldWeapon.LightCount < 1) return;
    shared::D3DLIGHT7 light = HeldWeapon.GetLight(0);
    light.dvPosition = pos;
    rv3d.SetDevLight(MuzzleLight, light);
    rv3d.EnableDevLight(MuzzleLight, on);
}

void GameObjects::MuzzleOff() {
    if (MuzzleLight >= 0) rv3d.EnableDevLight(MuzzleLight, false);
}

void GameObjects::BotMoveTo(const shared::D3DVECTOR& pos) {
    Bot.MoveTo(pos);
}
void GameObjects::BotRotate(const shared::D3DVECTOR& angles) {
    Bot.Rotate(angles);
}

void GameObjects::BotShowFrame(std::int16_t frame) {
    // A missing mesh leaves the previous one showing, so BotMesh is not set to null here.
    if (Rv3dObject* mesh = Bot.GetKeyFrameObj(frame)) BotMesh = mesh;
}

void GameObjects::BotShowBlend(std::int16_t from, std::int16_t to, float percent) {
    if (Rv3dObject* mesh = Bot.CalcAnimObject(from, to, percent)) BotMesh = mesh;
}

StainRoom GameObjects::Stains() const {
    return {Blood.EffectVcnt, Blood.FileVcnt, Blood.EffectVmax};
}

// Adds without checking for room; the caller tests StainFits on Stains() first, as Die does.
void GameObjects::StainAdd(const shared::D3DVECTOR& pos) {
    Blood.EffectFileAdd(pos);
}

void SetLandscapeLights(GameObjects& o, const Rv3dObject& landscape) {
    std::vector<shared::Integer>& slots = o.LandscapeLights;
    // A negative count becomes 0 here, as the cast to an unsigned type would turn it into a huge
    // one.
    const auto count = static_cast<std::size_t>(std::max<shared::Integer>(landscape.LightCount, 0));
    for (std::size_t k = 0; k < count; ++k) {
        const shared::D3DLIGHT7 light = landscape.GetLight(static_cast<shared::Integer>(k));
        if (k < slots.size()) {
            o.rv3d.SetDevLight(slots[k], light);
            o.rv3d.EnableDevLight(slots[k], true);
        } else {
            slots.push_back(o.rv3d.AddLight(light));
        }
    }
    // Surplus slots are switched off but kept for reuse. With 3 slots, a landscape of 2 lights
    // turns the third off; one of 5 lights then rewrites all 3 and adds 2.
    for (std::size_t k = count; k < slots.size(); ++k)
        o.rv3d.EnableDevLight(slots[k], false);
    o.LandscapeLightFile = landscape.LightFile;
}

bool LoadObjects(GameObjects& o, const std::filesystem::path& folder, bool firstGame,
                 LoadFailure& failure) {
    const GameFiles files(folder, o.rv3d.Files().Level());
    const auto objectFile = [&](const char* name) { return files.Find("Objects", name); };
    const auto load = [&](Rv3dObject& object, const std::filesystem::path& path, bool lights) {
        if (object.CreateFromFile(path.string(), lights)) return true;
        // Only the first failure is kept, so the message names the file that went wrong first.
        if (failure.file.empty())
            failure = {ObjectsErrorText,
                       object.FailedFile.empty() ? path : std::filesystem::path(object.FailedFile)};
        return false;
    };
    failure = {};
    // Objects of the same file (the two weapons, the shells) read it once.
    const LoadScope loading(o.rv3d.LoadTexts());
    bool ok = load(o.Landscape, objectFile(LandscapeName), firstGame);
    if (ok && firstGame) {
        o.LandscapeLights.clear();
        for (shared::Integer k = 0; k < o.Landscape.LightCount; ++k)
            o.LandscapeLights.push_back(o.Landscape.GetLightSlot(k));
        // Names the light file the slots now hold; a later game touches them only if its landscape
        // names another.
        o.LandscapeLightFile = o.Landscape.LightFile;
    } else if (ok && o.Landscape.LightFile != o.LandscapeLightFile) {
        SetLandscapeLights(o, o.Landscape);
    }
    // The load stands before "&& ok" so that it runs even after an earlier failure.
    ok = load(o.PickupWeapon, objectFile(WeaponName), false) && ok;
    ok = load(o.HeldWeapon, objectFile(WeaponName), false) && ok;
    // Cleared first, so a weapon without a light cannot leave MuzzleSet an old slot.
    o.MuzzleLight = -1;
    if (o.HeldWeapon.LightCount > 0) {
        o.MuzzleLight = o.rv3d.AddLight(o.HeldWeapon.GetLight(0));
        o.rv3d.EnableDevLight(o.MuzzleLight, false);
    }
    for (Rv3dObject& shell : o.Shells)
        ok = load(shell, objectFile(BulletName), false) && ok;
    const auto& frames = BotFrameNames;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        ok = load(o.BotFrames[i], objectFile(frames[i]), false) && ok;
        o.BotFrames[i].Central(true, false, true);
    }
    std::vector<Rv3dObject*> keyFrames;
    for (Rv3dObject& frame : o.BotFrames)
        keyFrames.push_back(&frame);
    // If a file failed before, its message stays; this failure is reported only when all the files
    // loaded.
    if (!o.Bot.CreateFromObjects(keyFrames) && ok) {
        failure = {ObjectsErrorText, objectFile(frames[0])};
        ok = false;
    }
    // Fetched again, since BotMesh may still point at a mesh from before this load.
    o.BotMesh = o.Bot.GetKeyFrameObj(0);
    if (!ok) return false;

    // Reached only when all the meshes loaded. A failure in here also returns false, and StartGame
    // then leaves FirstGame set.
    if (firstGame) {
        o.Blood.Initsialize(BloodVertices);
        const auto bloodObject = objectFile("Blood.obj");
        const auto material = files.Find(shared::MaterialsFolder, "Global.mat");
        if (!o.Blood.EffectFileLoad(bloodObject)) {
            failure = {CoordinatesErrorText, bloodObject};
            return false;
        }
        o.Blood.TextureSet(files.Find(shared::TexturesFolder, "Blood.bmp"));
        if (!o.Blood.MaterialSet(shared::ResolvePath(material), 0)) {
            failure = {CoordinatesErrorText, material};
            return false;
        }
    }
    return true;
}

// The error stream gets the names, the player only their number: three refused textures show "3
// textures did not fit and are drawn plain". With none refused, nothing is said.
void TellUnfittedTextures(GameObjects& o, Round& round, std::ostream& err) {
    const std::vector<std::string> names = o.rv3d.Budget().TakeRefused();
    if (names.empty()) return;
    err << shared::UnfittedTexturesText(names, o.rv3d.Budget().Limit(), names.size()) << '\n'
        << std::flush;
    ShowMessage(round, std::to_string(names.size()) +
                           (names.size() == 1 ? " texture did not fit and is drawn plain"
                                              : " textures did not fit and are drawn plain"));
}

}  // namespace bolto
