/*
 * Keeps the fixed-function state of a render device and decides which changes and draws are
 * acceptable. Setters check their arguments before they write, so a refused call leaves the state
 * as it was, and an accepted one raises revision_, even when the new value equals the old. The
 * scene flag stands apart: BeginScene and EndScene switch it without touching revision_, and
 * CanDraw demands that it is on. ClipToViewport and ActiveLights compute their results from the
 * stored state on each call.
 */
#include "shared/render/DeviceState.h"

#include <algorithm>
#include <cmath>

#include "shared/math/Rotation.h"

namespace shared {
namespace {

bool Finite(const D3DVECTOR& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool Finite(const D3DCOLORVALUE& c) {
    return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
}

bool IsZero(const D3DVECTOR& v) {
    return v.x == 0 && v.y == 0 && v.z == 0;
}

// An enum variable can hold numbers outside its named values, so a state is looked up here before
// it may become a key of renderStates_.
bool IsKnownState(D3DRENDERSTATETYPE state) {
    switch (state) {
        case D3DRENDERSTATE_ZENABLE:
        case D3DRENDERSTATE_ZWRITEENABLE:
        case D3DRENDERSTATE_SRCBLEND:
        case D3DRENDERSTATE_DESTBLEND:
        case D3DRENDERSTATE_CULLMODE:
        case D3DRENDERSTATE_ZFUNC:
        case D3DRENDERSTATE_ALPHABLENDENABLE:
        case D3DRENDERSTATE_SPECULARENABLE:
        case D3DRENDERSTATE_COLORKEYENABLE:
        case D3DRENDERSTATE_LIGHTING:
        case D3DRENDERSTATE_AMBIENT:
            return true;
    }
    return false;
}

// Relies on IsKnownState having passed first, because the default branch accepts whatever state it
// is given.
bool IsValidValue(D3DRENDERSTATETYPE state, std::uint32_t value) {
    switch (state) {
        case D3DRENDERSTATE_ZENABLE:
            return value <= D3DZB_USEW;
        case D3DRENDERSTATE_SRCBLEND:
            return value >= D3DBLEND_ZERO && value <= D3DBLEND_SRCALPHASAT;
        case D3DRENDERSTATE_DESTBLEND:
            // Ends one short of the source range: D3DBLEND_SRCALPHASAT is accepted as a source
            // factor only.
            return value >= D3DBLEND_ZERO && value <= D3DBLEND_INVDESTCOLOR;
        case D3DRENDERSTATE_CULLMODE:
            return value >= D3DCULL_NONE && value <= D3DCULL_CCW;
        case D3DRENDERSTATE_ZFUNC:
            return value >= D3DCMP_NEVER && value <= D3DCMP_ALWAYS;
        default:
            return true;  // booleans (any non-zero is true) and the ambient colour
    }
}

}  // namespace

// White light shining along +z; LightEnable puts it in a slot whose index was never set.
D3DLIGHT7 DefaultLight() {
    D3DLIGHT7 light;
    light.dltType = D3DLIGHT_DIRECTIONAL;
    light.dcvDiffuse = {1, 1, 1, 0};
    light.dvDirection = {0, 0, 1};
    return light;
}

// Starts with identity transforms, point filters and a viewport over the whole target. Every state
// that IsKnownState accepts gets an entry, so RenderState finds a value for it before the first
// SetRenderState. The blend factors one and zero amount to plain replacement.
DeviceState::DeviceState(std::int32_t targetWidth, std::int32_t targetHeight)
    : targetWidth_(targetWidth),
      targetHeight_(targetHeight),
      world_(IdentityMatrix()),
      view_(IdentityMatrix()),
      projection_(IdentityMatrix()),
      magFilter_(D3DTFG_POINT),
      minFilter_(D3DTFN_POINT) {
    // A negative size becomes 0 here; cast directly, it would turn into a huge unsigned width.
    viewport_.dwWidth = static_cast<std::uint32_t>(targetWidth > 0 ? targetWidth : 0);
    viewport_.dwHeight = static_cast<std::uint32_t>(targetHeight > 0 ? targetHeight : 0);
    // A depth buffer is always attached, so depth testing starts on.
    renderStates_ = {
        {D3DRENDERSTATE_ZENABLE, D3DZB_TRUE},
        {D3DRENDERSTATE_ZWRITEENABLE, D3DTRUE},
        {D3DRENDERSTATE_SRCBLEND, D3DBLEND_ONE},
        {D3DRENDERSTATE_DESTBLEND, D3DBLEND_ZERO},
        {D3DRENDERSTATE_CULLMODE, D3DCULL_CCW},
        {D3DRENDERSTATE_ZFUNC, D3DCMP_LESSEQUAL},
        {D3DRENDERSTATE_ALPHABLENDENABLE, D3DFALSE},
        {D3DRENDERSTATE_SPECULARENABLE, D3DFALSE},
        {D3DRENDERSTATE_COLORKEYENABLE, D3DFALSE},
        {D3DRENDERSTATE_LIGHTING, D3DTRUE},
        {D3DRENDERSTATE_AMBIENT, 0},
    };
}

bool DeviceState::BeginScene() {
    // Scenes do not nest: a second BeginScene before EndScene is refused and the first stays open.
    if (inScene_) return false;
    inScene_ = true;
    return true;
}

bool DeviceState::EndScene() {
    if (!inScene_) return false;
    inScene_ = false;
    return true;
}

bool DeviceState::SetViewport(const D3DVIEWPORT7& viewport) {
    if (viewport.dwWidth == 0 || viewport.dwHeight == 0) return false;
    // The sums are taken in 64 bits because dwX 4294967295 plus width 1 would wrap to 0 in 32 bits
    // and pass. A viewport ending exactly at the target's edge is allowed.
    if (std::uint64_t{viewport.dwX} + viewport.dwWidth > static_cast<std::uint64_t>(targetWidth_) ||
        std::uint64_t{viewport.dwY} + viewport.dwHeight > static_cast<std::uint64_t>(targetHeight_))
        return false;
    // The negated form also refuses NaN depths; equal bounds are allowed.
    if (!(viewport.dvMinZ >= 0 && viewport.dvMaxZ <= 1 && viewport.dvMinZ <= viewport.dvMaxZ))
        return false;
    viewport_ = viewport;
    ++revision_;
    return true;
}

D3DRECT DeviceState::ClipToViewport(const D3DRECT& rect) const {
    const auto left = static_cast<std::int64_t>(viewport_.dwX);
    const auto top = static_cast<std::int64_t>(viewport_.dwY);
    const std::int64_t right = left + viewport_.dwWidth;
    const std::int64_t bottom = top + viewport_.dwHeight;
    D3DRECT clipped;
    clipped.x1 = static_cast<std::int32_t>(std::max<std::int64_t>(rect.x1, left));
    clipped.y1 = static_cast<std::int32_t>(std::max<std::int64_t>(rect.y1, top));
    clipped.x2 = static_cast<std::int32_t>(std::min<std::int64_t>(rect.x2, right));
    clipped.y2 = static_cast<std::int32_t>(std::min<std::int64_t>(rect.y2, bottom));
    // A rectangle that misses the viewport comes out inverted and is collapsed to an empty one.
    // With a viewport from 0 to 100, x from 150 to 200 is first clipped to 150 and 100, then x2 is
    // set to 150.
    if (clipped.x2 < clipped.x1) clipped.x2 = clipped.x1;
    if (clipped.y2 < clipped.y1) clipped.y2 = clipped.y1;
    return clipped;
}

bool DeviceState::SetTransform(D3DTRANSFORMSTATETYPE type, const D3DMATRIX& matrix) {
    switch (type) {
        case D3DTRANSFORMSTATE_WORLD:
            world_ = matrix;
            break;
        case D3DTRANSFORMSTATE_VIEW:
            view_ = matrix;
            break;
        case D3DTRANSFORMSTATE_PROJECTION:
            projection_ = matrix;
            break;
        // Returns before revision_ is raised, since no matrix was replaced.
        default:
            return false;
    }
    ++revision_;
    return true;
}

// The result refers to the stored matrix, so a later SetTransform of that type shows through it.
// An unknown type reads as the world matrix, although SetTransform refuses it.
const D3DMATRIX& DeviceState::Transform(D3DTRANSFORMSTATETYPE type) const {
    switch (type) {
        case D3DTRANSFORMSTATE_VIEW:
            return view_;
        case D3DTRANSFORMSTATE_PROJECTION:
            return projection_;
        default:
            return world_;
    }
}

bool DeviceState::SetRenderState(D3DRENDERSTATETYPE state, std::uint32_t value) {
    if (!IsKnownState(state) || !IsValidValue(state, value)) return false;
    renderStates_[state] = value;
    ++revision_;
    return true;
}

std::uint32_t DeviceState::RenderState(D3DRENDERSTATETYPE state) const {
    const auto found = renderStates_.find(state);
    // A state without an entry reads as 0, and the lookup does not add one.
    return found == renderStates_.end() ? 0 : found->second;
}

bool DeviceState::SetTextureStageState(std::int32_t stage, D3DTEXTURESTAGESTATETYPE type,
                                       std::uint32_t value) {
    if (stage != 0) return false;
    switch (type) {
        case D3DTSS_MAGFILTER:
            if (value < D3DTFG_POINT || value > D3DTFG_ANISOTROPIC) return false;
            magFilter_ = value;
            break;
        case D3DTSS_MINFILTER:
            if (value < D3DTFN_POINT || value > D3DTFN_ANISOTROPIC) return false;
            minFilter_ = value;
            break;
        default:
            return false;
    }
    ++revision_;
    return true;
}

std::uint32_t DeviceState::TextureStageState(D3DTEXTURESTAGESTATETYPE type) const {
    return type == D3DTSS_MAGFILTER ? magFilter_ : type == D3DTSS_MINFILTER ? minFilter_ : 0;
}

bool DeviceState::SetLight(std::int32_t index, const D3DLIGHT7& light) {
    if (index < 0) return false;
    if (light.dltType < D3DLIGHT_POINT || light.dltType > D3DLIGHT_DIRECTIONAL) return false;
    if (!Finite(light.dcvDiffuse) || !Finite(light.dcvSpecular) || !Finite(light.dcvAmbient) ||
        !Finite(light.dvPosition) || !Finite(light.dvDirection))
        return false;
    for (float value : {light.dvRange, light.dvFalloff, light.dvAttenuation0, light.dvAttenuation1,
                        light.dvAttenuation2, light.dvTheta, light.dvPhi})
        if (!std::isfinite(value)) return false;
    // Spot and directional lights shine along their direction, so a zero vector is refused for
    // them; a point light may leave it zero.
    if (light.dltType != D3DLIGHT_POINT && IsZero(light.dvDirection)) return false;
    // Creates the slot if the index is new. Just the light is replaced, so redefining a light that
    // is switched on leaves it on.
    lights_[index].light = light;
    ++revision_;
    return true;
}

bool DeviceState::LightEnable(std::int32_t index, bool enable) {
    if (index < 0) return false;
    auto found = lights_.find(index);
    // Switching an index that has no light yet, on or off, creates its slot with the default
    // light, which SetLight can replace later.
    if (found == lights_.end()) found = lights_.emplace(index, LightSlot{DefaultLight()}).first;
    found->second.enabled = enable;
    ++revision_;
    return true;
}

std::vector<ActiveLight> DeviceState::ActiveLights() const {
    std::vector<ActiveLight> active;
    for (const auto& [index, slot] : lights_) {
        // Disabled lights are passed over before the limit is tested, so they take up no room in
        // the list. Enabled lights met after MaxActiveLights have been gathered are left out,
        // though they stay stored and enabled.
        if (!slot.enabled) continue;
        if (active.size() == MaxActiveLights) break;
        active.push_back({index, slot.light});
    }
    return active;
}

bool DeviceState::SetMaterial(const D3DMATERIAL7& material) {
    // Only finiteness is required: negative channels or channels above 1 are stored as given.
    if (!Finite(material.diffuse) || !Finite(material.ambient) || !Finite(material.specular) ||
        !Finite(material.emissive) || !std::isfinite(material.power))
        return false;
    material_ = material;
    ++revision_;
    return true;
}

bool DeviceState::CanDraw(D3DPRIMITIVETYPE type, const D3DVERTEX* vertices,
                          std::int32_t count) const {
    if (!inScene_ || type != D3DPT_TRIANGLELIST) return false;
    if (count < 0 || count > MaxPrimitiveVertices) return false;
    // An empty draw may come with a null pointer. The count need not be a multiple of three: 7
    // vertices pass here.
    return count == 0 || vertices != nullptr;
}

}  // namespace shared
