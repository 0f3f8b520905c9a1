// The objects a round draws and moves, loaded from the game folder for every game:
// landscape, the weapon on the ground and in the hands, the shells, the bot's key
// frames and animation, the blood stains; and the muzzle light's device number.
// Lives for the program (the blood list and the device lights are set up once).
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "game/play/Round.h"
#include "game/play/RoundObjects.h"
#include "game/runtime/Rv3d.h"
#include "game/runtime/Rv3dAnimatedObject.h"
#include "game/runtime/Rv3dEffectObject.h"
#include "game/runtime/Rv3dObject.h"

namespace bolto {

inline constexpr shared::Long BloodVertices = 5400;

class GameObjects final : public RoundObjects {
  public:
    explicit GameObjects(Rv3d& rv3d);
    GameObjects(const GameObjects&) = delete;
    GameObjects& operator=(const GameObjects&) = delete;

    Rv3d& rv3d;
    Rv3dObject Landscape;
    Rv3dObject PickupWeapon;
    Rv3dObject HeldWeapon;
    std::vector<Rv3dObject> Shells;     // MaxShells, loaded from Bullet.obj
    std::vector<Rv3dObject> BotFrames;  // stand, step right, step left, died
    Rv3dAnimatedObject Bot;
    Rv3dObject* BotMesh = nullptr;  // drawn for the bot this frame
    Rv3dEffectObject Blood;
    // Device light of the muzzle flash; -1 when the weapon model has no light.
    shared::Integer MuzzleLight = -1;
    // The device lights holding the landscape's lights (the first LightCount of them on,
    // the rest off) and the light file they came from.
    std::vector<shared::Integer> LandscapeLights;
    std::string LandscapeLightFile;

    void PickupMoveTo(const shared::D3DVECTOR& pos) override;
    void PickupRotate(const shared::D3DVECTOR& angles) override;
    void HeldMoveTo(const shared::D3DVECTOR& pos) override;
    void HeldRotate(const shared::D3DVECTOR& angles) override;
    void MuzzleSet(const shared::D3DVECTOR& pos, bool on) override;
    void MuzzleOff() override;
    void BotMoveTo(const shared::D3DVECTOR& pos) override;
    void BotRotate(const shared::D3DVECTOR& angles) override;
    void BotShowFrame(std::int16_t frame) override;
    void BotShowBlend(std::int16_t from, std::int16_t to, float percent) override;
    StainRoom Stains() const override;
    void StainAdd(const shared::D3DVECTOR& pos) override;
};

// What LoadObjects found wrong: the message to show and the file it could not load.
struct LoadFailure {
    std::string message;
    std::filesystem::path file;
};
inline constexpr const char* ObjectsErrorText = "There was an error while loading the 3d-objects.";
inline constexpr const char* CoordinatesErrorText =
    "There was an error while loading the 3d-coordinates.";

// The lights of landscape on the device lights of LandscapeLights, in order, adding
// device lights when there are more; the device lights left over are switched off.
void SetLandscapeLights(GameObjects& objects, const Rv3dObject& landscape);

// Loads every object anew from programFolder (each file in the level folder of the
// Rv3d first); the landscape's lights (again when the landscape's light file is another
// than the one the device lights came from) and the blood list only in the first game. Each game
// adds the muzzle light to the device, off. False with `failure` set when something could not be
// loaded.
bool LoadObjects(GameObjects& objects, const std::filesystem::path& programFolder, bool firstGame,
                 LoadFailure& failure);
// The object files LoadObjects loads through CreateFromFile, as named in the Objects
// folder, in its order (for a preload).
std::vector<std::string> LoadedObjectNames();

// The bitmaps that did not fit into the texture budget and were not told before: named
// in one line on `err`, counted in the round's message. Nothing when every one fitted.
void TellUnfittedTextures(GameObjects& objects, Round& round, std::ostream& err);

}  // namespace bolto
