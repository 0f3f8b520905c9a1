/*
 * Sets up the 3D output in a fixed order: the platform's root, the surfaces for Resolution, then
 * the device with its states and projection. Start3D does this once and gives up entirely on
 * failure, while Reinit3D repeats it from a new root and falls back to an earlier resolution. Both
 * share ReleaseDevice, which also empties the texture table and returns its pixels to the budget,
 * so a loaded preview doesn't survive a rebuild.
 */
#include <algorithm>

#include "editor/preview/Rv3d.h"
#include "shared/math/Colour.h"
#include "shared/math/Matrices.h"

namespace quobix {

using shared::Device;

Rv3d::Rv3d(CadModul& cad, const Services& svc, Platform3D& platform, shared::BitmapReader& bitmaps)
    : cad_(cad), svc_(svc), platform_(platform), bitmaps_(bitmaps) {}

Rv3d::~Rv3d() {
    Release3D();
}

bool Rv3d::Start3D() {
    return Init3D() && CreateSurfaces(true) && CreateDevice(true);
}

bool Rv3d::Init3D() {
    // Returns false so that each failing step can leave with "return fatal()".
    auto fatal = [this] {
        svc_.ui.Message(DirectXErrorMessage, Buttons::Ok, Icon::Critical);
        Release3D();
        return false;
    };
    if (!platform_.CreateRoot()) return fatal();

    const auto devices = platform_.EnumDevices();
    if (!devices) return fatal();
    const auto has = [&](const char* id) {
        return std::find(devices->begin(), devices->end(), id) != devices->end();
    };
    // Hardware is preferred; software is taken only when no hardware device is listed.
    if (has(HalDevice))
        DevGuid = HalDevice;
    else if (has(RgbDevice))
        DevGuid = RgbDevice;
    else
        return fatal();

    const auto modes = platform_.EnumDisplayModes();
    if (!modes) return fatal();
    ModeList = BuildModeList(*modes);
    // Without any mode the preview still renders off-screen at a common size.
    if (ModeList.empty()) ModeList.push_back(DefaultResolution(ModeList));
    Resolution = DefaultResolution(ModeList);
    // LightTemplate() and MatTemplate() are fixed values (editor/lights).
    return true;
}

// Returns false in both cases, so callers pass its result straight on. Only a failure at start-up
// releases everything; later the caller may still try another resolution.
bool Rv3d::FailSetup(const char* fatalMessage, bool first) {
    if (first) {
        svc_.ui.Message(fatalMessage, Buttons::Ok, Icon::Critical);
        Release3D();
    } else {
        svc_.ui.Message(ResolutionErrorMessage, Buttons::Ok, Icon::Critical);
    }
    return false;
}

bool Rv3d::CreateSurfaces(bool first) {
    switch (platform_.CreateSurfaces(Resolution.width, Resolution.height)) {
        case SurfaceResult::Ok:
            return true;
        case SurfaceResult::NoZBuffer:
            // This message comes in addition to the one FailSetup shows.
            svc_.ui.Message(NoZBufferMessage, Buttons::Ok, Icon::Critical);
            break;
        case SurfaceResult::Failed:
            break;
    }
    return FailSetup(DirectDrawErrorMessage, first);
}

bool Rv3d::CreateDevice(bool first) {
    DeviceUse use(platform_);
    ReleaseDevice();
    Dev = platform_.CreateDevice(DevGuid);
    // Falls from HalDevice to RgbDevice to RefDevice. DevGuid keeps the last one tried, so a later
    // rebuild starts there and doesn't go back to a faster device.
    if (!Dev && DevGuid == HalDevice) {
        DevGuid = RgbDevice;
        Dev = platform_.CreateDevice(DevGuid);
    }
    if (!Dev && DevGuid != RefDevice) {
        DevGuid = RefDevice;
        Dev = platform_.CreateDevice(DevGuid);
    }
    if (!Dev) return FailSetup(Direct3dErrorMessage, first);

    const auto width = static_cast<std::uint32_t>(std::max<Integer>(Resolution.width, 0));
    const auto height = static_cast<std::uint32_t>(std::max<Integer>(Resolution.height, 0));
    ViewRect = {0, 0, static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)};
    // After the first failing call the && skips the remaining ones, and the half-configured device
    // is released below.
    bool ok = Dev->SetViewport({0, 0, width, height, 0.0f, 1.0f});
    ok = ok && Dev->SetTextureStageState(0, shared::D3DTSS_MAGFILTER, shared::D3DTFG_LINEAR);
    ok = ok && Dev->SetTextureStageState(0, shared::D3DTSS_MINFILTER, shared::D3DTFN_LINEAR);
    ok = ok && Dev->SetRenderState(shared::D3DRENDERSTATE_ZENABLE, shared::D3DZB_TRUE);
    ok = ok && Dev->SetRenderState(shared::D3DRENDERSTATE_ALPHABLENDENABLE, shared::D3DTRUE);
    ok = ok && Dev->SetRenderState(shared::D3DRENDERSTATE_SPECULARENABLE, shared::D3DTRUE);
    ok = ok && Dev->SetRenderState(shared::D3DRENDERSTATE_AMBIENT, shared::PackColour(1, 1, 1));
    ok = ok && SetProjection(0.01f, 1000.0f);
    if (ok) return true;
    ReleaseDevice();
    return FailSetup(Direct3dErrorMessage, first);
}

bool Rv3d::SetProjection(float nearPlane, float farPlane) {
    // The height check also keeps the division below from dividing by zero. For 640 x 480 the
    // aspect is about 1.333.
    if (!Dev || Resolution.width <= 0 || Resolution.height <= 0) return false;
    const float aspect =
        static_cast<float>(Resolution.width) / static_cast<float>(Resolution.height);
    const auto projection = shared::ProjectionMatrix(nearPlane, farPlane, ProjectionFov, aspect);
    if (!projection) return false;
    DeviceUse use(platform_);
    return Dev->SetTransform(shared::D3DTRANSFORMSTATE_PROJECTION, *projection);
}

// The device goes before the root it was created on.
void Rv3d::NewRoot() {
    ReleaseDevice();
    platform_.ReleaseRoot();
    // A root that cannot be made shows up as a render target that cannot be made.
    platform_.CreateRoot();
}

// True means the new resolution works; false is returned even when the old one was rebuilt
// successfully. Either way textures and vertex buffer are gone and the ambient light is back at
// full, so the caller has to load the preview and set the ambient again.
bool Rv3d::Reinit3D(Integer oldResIndex) {
    NewRoot();
    if (CreateSurfaces(false) && CreateDevice(false)) return true;
    // With an index outside ModeList, Resolution stays and the second attempt repeats the same
    // size.
    if (oldResIndex >= 0 && static_cast<std::size_t>(oldResIndex) < ModeList.size())
        Resolution = ModeList[static_cast<std::size_t>(oldResIndex)];
    NewRoot();
    if (CreateSurfaces(false)) CreateDevice(false);
    return false;
}

void Rv3d::ReleaseDevice() {
    // Needs Dev to release the buffer, so it comes before the reset.
    ReleaseBuffer();
    if (Dev) {
        DeviceUse use(platform_);
        for (Integer i = 0; i < PrevTexCnt; ++i)
            Dev->ReleaseTexture(PrevTex[static_cast<std::size_t>(i)]);
        Dev.reset();
    }
    // Done with or without a device, so that the budget matches the table emptied below.
    for (Integer i = 0; i < PrevTexCnt; ++i)
        budget_.Give(PrevTexSize[static_cast<std::size_t>(i)]);
    PrevTex.fill(shared::NoTexture);
    PrevTexSize.fill({});
    PrevTexCnt = 0;
    lightsOn_ = 0;
}

void Rv3d::Release3D() {
    ReleaseDevice();
    // ReleaseDevice leaves the materials alone, as they are plain values and not device objects.
    PrevMatCnt = 0;
    platform_.ReleaseRoot();
}

void Rv3d::SetAmbient(float intensity) {
    if (!Dev) return;
    DeviceUse use(platform_);
    Dev->SetRenderState(shared::D3DRENDERSTATE_AMBIENT,
                        shared::PackColour(intensity, intensity, intensity));
}

}  // namespace quobix
