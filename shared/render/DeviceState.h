// The state a Device keeps between calls, with D3D7's defaults and its checks, so
// the OpenGL device and the recording test device accept and refuse the same calls.
// Sizes in render-target pixels. Owned by the device that uses it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "shared/render/Device.h"

namespace shared {

// Lights the device lights with at once; beyond that the lowest indices win.
inline constexpr std::size_t MaxActiveLights = 16;

struct LightSlot {
    D3DLIGHT7 light;
    bool enabled = false;
};

struct ActiveLight {
    std::int32_t index = 0;
    D3DLIGHT7 light;
};

// What LightEnable makes of an index that was never set: a white directional light
// shining along +z.
D3DLIGHT7 DefaultLight();

class DeviceState {
  public:
    DeviceState(std::int32_t targetWidth, std::int32_t targetHeight);

    std::int32_t TargetWidth() const { return targetWidth_; }
    std::int32_t TargetHeight() const { return targetHeight_; }

    bool BeginScene();
    bool EndScene();
    bool InScene() const { return inScene_; }

    // Inside the render target and not empty; depth range inside 0..1, min <= max.
    bool SetViewport(const D3DVIEWPORT7& viewport);
    const D3DVIEWPORT7& Viewport() const { return viewport_; }
    // rect cut to the viewport; width or height 0 when nothing is left.
    D3DRECT ClipToViewport(const D3DRECT& rect) const;

    bool SetTransform(D3DTRANSFORMSTATETYPE type, const D3DMATRIX& matrix);
    const D3DMATRIX& Transform(D3DTRANSFORMSTATETYPE type) const;

    bool SetRenderState(D3DRENDERSTATETYPE state, std::uint32_t value);
    std::uint32_t RenderState(D3DRENDERSTATETYPE state) const;

    bool SetTextureStageState(std::int32_t stage, D3DTEXTURESTAGESTATETYPE type,
                              std::uint32_t value);
    std::uint32_t TextureStageState(D3DTEXTURESTAGESTATETYPE type) const;

    // Refuses an unknown type, a value that is not finite and a spot or directional
    // light without a direction.
    bool SetLight(std::int32_t index, const D3DLIGHT7& light);
    bool LightEnable(std::int32_t index, bool enable);
    const std::map<std::int32_t, LightSlot>& Lights() const { return lights_; }
    // The enabled lights in index order, at most MaxActiveLights.
    std::vector<ActiveLight> ActiveLights() const;

    // Refuses values that are not finite.
    bool SetMaterial(const D3DMATERIAL7& material);
    const D3DMATERIAL7& Material() const { return material_; }

    // Checks a draw call: a triangle list, vertices present, 0..MaxPrimitiveVertices
    // of them, inside a scene.
    bool CanDraw(D3DPRIMITIVETYPE type, const D3DVERTEX* vertices, std::int32_t count) const;

    // Counter that grows with every accepted change of lights, material, transforms
    // or render states, so a device can tell when to upload them again.
    std::uint64_t Revision() const { return revision_; }

  private:
    std::int32_t targetWidth_;
    std::int32_t targetHeight_;
    bool inScene_ = false;
    D3DVIEWPORT7 viewport_;
    D3DMATRIX world_, view_, projection_;
    std::map<D3DRENDERSTATETYPE, std::uint32_t> renderStates_;
    std::uint32_t magFilter_;
    std::uint32_t minFilter_;
    std::map<std::int32_t, LightSlot> lights_;
    D3DMATERIAL7 material_;
    std::uint64_t revision_ = 0;
};

}  // namespace shared
