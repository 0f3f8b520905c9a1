// The game's device module without any toolkit: lights numbered from 0 and never
// reused, projection and camera, and the drawing of runtime and effect objects batch
// by batch through shared::Device, setting texture, material and cull mode only when
// they change. Also the vector helpers and the resolution list of the start screen.
// The device, the bitmap reader and the program folder are the platform's; Rv3d keeps
// references to them and must not outlive them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <vector>

#include "game/runtime/GameFiles.h"
#include "game/runtime/LoadFiles.h"
#include "game/runtime/Rv3dSort.h"
#include "game/runtime/Services.h"
#include "shared/formats/BitmapReader.h"
#include "shared/formats/ObjectFormat.h"
#include "shared/formats/TextureBudget.h"
#include "shared/math/Records.h"
#include "shared/render/Device.h"

namespace bolto {

class Rv3dObject;
class Rv3dEffectObject;

inline constexpr float ProjectionFov = 1.570795f;
// The ambient light of the game, grey 0.2.
inline constexpr float AmbientIntensity = 0.2f;

// The four set-up messages.
inline constexpr const char* Init3DErrorMessage =
    "There was an error while loading DirectX. DirectX 7 or higher is needed.";
inline constexpr const char* SurfacesErrorMessage = "There was an error while loading DirectDraw.";
inline constexpr const char* DeviceErrorMessage = "There was an error while loading Direct3D.";
inline constexpr const char* InputErrorMessage = "There was an error while loading DirectInput.";

// The material of a polygon whose material index has no material in the list.
shared::D3DMATERIAL7 DefaultMaterial();

// The device set-up after it was made: viewport (0, 0, width, height) with depth
// 0 ... 1, linear filtering for magnification and minification, ambient 0.2.
bool PrepareDevice(shared::Device& device, std::int32_t width, std::int32_t height);

// DevKindHardware or DevKindSoftware.
std::int32_t DevKindOf(shared::RendererKind kind);

// The resolutions offered: each reported (width, height) with a height of at least
// 480 once, ascending by width then height. When the display reports none or only the
// desktop size, the desktop size and those of 640 x 480, 800 x 600 and 1024 x 768 that
// fit in it. Sizes of 0 are ignored.
std::vector<DisplayMode> BuildModeList(std::span<const DisplayMode> reported, DisplayMode desktop);

inline shared::D3DVECTOR MakeVector(float x, float y, float z) {
    return {x, y, z};
}
inline shared::D3DVECTOR CopyVector(const shared::D3DVECTOR& v) {
    return v;
}
// v turned about x, then y, then z by the angles (radians).
shared::D3DVECTOR RotateVector(const shared::D3DVECTOR& v, const shared::D3DVECTOR& angles);

class Rv3d {
  public:
    Rv3d(shared::Device& device, shared::BitmapReader& bitmaps,
         std::filesystem::path programFolder);

    shared::Device& Dev() const { return device_; }
    shared::BitmapReader& Bitmaps() const { return bitmaps_; }
    const std::filesystem::path& ProgramFolder() const { return files_.Program(); }
    // Where objects and level files are looked up: a level folder loaded in place
    // first, then the program folder.
    const GameFiles& Files() const { return files_; }
    void SetLevelFolder(std::filesystem::path levelFolder) {
        files_ = GameFiles(files_.Program(), std::move(levelFolder));
    }

    Integer LightNext = 0;

    // The texture of the bitmap file (no colour key), shared by everyone holding the
    // same path: the bitmap is read and the texture made only when no one holds it yet,
    // so the objects of one load read each bitmap once. NoTexture when the bitmap does
    // not read or the device refuses it, and when its pixels do not fit into the texture
    // budget beside those held (then LastOverBudget is true and the bitmap was not
    // decoded, unless a preload did so ahead; a load takes what its preload decoded).
    // Every texture got here is handed back once.
    shared::TextureHandle CreateTextureFromFile(const std::filesystem::path& path);
    bool LastOverBudget() const { return lastOverBudget_; }
    // The decoded pixels of the textures held, and the bitmaps that did not fit.
    shared::TextureBudget& Budget() { return budget_; }
    // Drops one hold; the device texture goes with the last. A texture not made by
    // CreateTextureFromFile is released on the device at once.
    void ReleaseTexture(shared::TextureHandle texture);
    // Textures held at the moment (for tests).
    std::size_t HeldTextures() const { return held_.size(); }
    // The texts of the files of the load that runs, each read once.
    LoadFiles& LoadTexts() { return loadTexts_; }

    // Sets the light as device light LightNext, switches it on, returns that number
    // and counts on; the number is used even when the device refused the light.
    Integer AddLight(const shared::D3DLIGHT7& light);
    void SetDevLight(Integer index, const shared::D3DLIGHT7& light);
    void EnableDevLight(Integer index, bool enable);

    // Perspective with the horizontal field of view 1.570795, the vertical scale
    // corrected by the viewport's width / height so squares stay square; false when
    // the device has no viewport.
    bool SetProjection(float nearPlane, float farPlane);
    // Left-handed look-at with up (0, 1, 0); false (view unchanged) when eye = at or
    // the line of sight is vertical.
    bool SetCamera(const shared::D3DVECTOR& eye, const shared::D3DVECTOR& at);

    // The object's vertices in world position, one triangle list per batch. A texture
    // index outside the loaded list draws untextured, a material index outside it with
    // DefaultMaterial. An object without vertices draws nothing.
    void RenderObject(const Rv3dObject& object);
    // The first EffectVcnt effect vertices as one list with no culling.
    void RenderEffect(const Rv3dEffectObject& effect);

  private:
    struct HeldTexture {
        std::filesystem::path path;
        int holders = 0;
        shared::BitmapSize size;  // counted in the budget
    };

    shared::Device& device_;
    shared::BitmapReader& bitmaps_;
    GameFiles files_;
    std::map<shared::TextureHandle, HeldTexture> held_;
    std::map<std::filesystem::path, shared::TextureHandle> byPath_;
    shared::TextureBudget budget_;
    bool lastOverBudget_ = false;
    LoadFiles loadTexts_;
};

}  // namespace bolto
