// The editor's 3D module Rv3d: the device set-up (device kind, resolutions, render
// target and device, fixed render states, projection), its rebuild for a new
// resolution and its release, and the lit, textured preview drawn through the device
// (vertex copy, textures, materials, lights, one frame). Sizes in pixels, world in
// metres. The main window owns one Rv3d for the run; the platform and the bitmap
// loader are injected and outlive it. Failures are told through svc.ui.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editor/preview/ModeList.h"
#include "editor/preview/Platform3D.h"
#include "editor/scene/CadModul.h"
#include "shared/formats/BitmapReader.h"
#include "shared/formats/ListFiles.h"
#include "shared/formats/TextureBudget.h"
#include "shared/render/Device.h"

namespace quobix {

inline constexpr const char* DirectXErrorMessage =
    "There was an error while loading DirectX. You need DirectX 7 or higher. Wasn't able to "
    "init Quobix.";
inline constexpr const char* DirectDrawErrorMessage =
    "There was an error while loading DirectDraw. Wasn't able to init Quobix.";
inline constexpr const char* NoZBufferMessage = "Your graphics card doesn't support a Z-buffer.";
inline constexpr const char* Direct3dErrorMessage =
    "There was an error while loading Direct3d. Wasn't able to init Quobix.";
inline constexpr const char* ResolutionErrorMessage = "Wasn't able to use this resolution.";
inline constexpr const char* TextureErrorMessage =
    "Your graphics card has too less memory or anohter error occured. The preview can't be "
    "rendered correctly.";

inline constexpr int MaxPrevTex = 1000;
inline constexpr int MaxPrevMat = 100;
inline constexpr float ProjectionFov = 1.570795f;

class Rv3d {
  public:
    Rv3d(CadModul& cad, const Services& svc, Platform3D& platform, shared::BitmapReader& bitmaps);
    ~Rv3d();
    Rv3d(const Rv3d&) = delete;
    Rv3d& operator=(const Rv3d&) = delete;

    std::string DevGuid;
    std::vector<ModePair> ModeList;
    ModePair Resolution;
    shared::D3DRECT ViewRect;
    std::unique_ptr<shared::Device> Dev;

    // Six vertices per polygon, copied when the preview starts.
    std::vector<D3DVERTEX> PrevVerts;
    // PrevVerts uploaded to the device once per load; NoVertexBuffer when it is not.
    shared::VertexBufferHandle PrevBuffer = shared::NoVertexBuffer;
    // Entry k is texture k of the scene's texture list.
    std::array<shared::TextureHandle, MaxPrevTex> PrevTex{};
    Integer PrevTexCnt = 0;
    std::array<shared::D3DMATERIAL7, MaxPrevMat> PrevMat{};
    Integer PrevMatCnt = 0;

    // The start-up: Init3D, CreateSurfaces(true), CreateDevice(true). False when the
    // program must end; its message has been shown and everything released.
    bool Start3D();
    bool Init3D();
    // With first every failure is fatal (message, Release3D); otherwise the message is
    // the resolution one. False on failure.
    bool CreateSurfaces(bool first);
    bool CreateDevice(bool first);
    // The horizontal field of view ProjectionFov; the vertical scale follows the render
    // target's width / height (Resolution), so squares stay square. False without a
    // device or with an empty Resolution.
    bool SetProjection(float nearPlane, float farPlane);
    // Rebuilds everything for Resolution. When that fails, the ModeList pair at
    // oldResIndex comes back and is rebuilt; false then.
    bool Reinit3D(Integer oldResIndex);
    // Releases the device and the platform's objects; safe to call twice.
    void Release3D();
    // D3DRENDERSTATE_AMBIENT as grey of this intensity (0 ... 1).
    void SetAmbient(float intensity);

    // Copies the vertices, loads textures and materials of the scene's lists and hands
    // the lights to the device. A list that cannot be read is told and left out.
    void LoadPreview();
    // Releases the textures, forgets the materials, switches the lights off.
    void UnloadPreview();
    // Nothing at 1000 textures; a bitmap or texture that cannot be made shows the
    // texture message and is not stored. A bitmap whose pixels do not fit into the
    // texture budget beside those loaded is stored as NoTexture (drawn plain), without
    // being decoded; LoadPreview names those once.
    void LoadTexture(const std::filesystem::path& path, shared::ColourKey key);
    void RemoveTexture(Integer index);
    void SetCamera(const D3DVECTOR& eye, const D3DVECTOR& direction);
    // One frame from ViewPos and ViewRot, polygons in table order, presented into the
    // view. A polygon whose TexIndex has no loaded texture is drawn untextured; one
    // whose MatIndex has no loaded material gets MatTemplate. Failing steps are skipped.
    void RenderPreview();
    // Batched: consecutive polygons of the same texture, material and cull mode go to
    // the device as one draw. PerPolygon: one draw of six vertices per polygon, the
    // reference the batched picture is checked against. States change alike in both.
    enum class DrawPath { Batched, PerPolygon };
    void RenderPreview(DrawPath path);

  private:
    bool FailSetup(const char* fatalMessage, bool first);
    void ReleaseDevice();
    void NewRoot();
    void LoadTextures();
    void LoadMaterials();
    void ReleaseBuffer();

    CadModul& cad_;
    const Services& svc_;
    Platform3D& platform_;
    shared::BitmapReader& bitmaps_;
    // Lights handed to the device by the last LoadPreview.
    Integer lightsOn_ = 0;
    // The decoded pixels of the loaded textures; PrevTexSize[k] is counted for PrevTex[k].
    shared::TextureBudget budget_;
    std::array<shared::BitmapSize, MaxPrevTex> PrevTexSize{};
};

}  // namespace quobix
