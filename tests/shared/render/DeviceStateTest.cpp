/*
 * Checks the state a Direct3D 7 style device keeps and the rules by which it accepts changes. Each
 * setter validates its arguments first, and on refusal returns false and leaves the stored value
 * alone; an accepted change raises the revision. Drawing is allowed only between BeginScene and
 * EndScene. Lights are stored by index in any number, while ActiveLights picks the limited set of
 * enabled ones. RendererKindOf stands apart and sorts renderer names into software and hardware.
 */
#include "shared/render/DeviceState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace shared {
namespace {

// A light that SetLight accepts; the tests below spoil one field at a time in a copy, so a refusal
// can only come from that field.
D3DLIGHT7 PointLight() {
    D3DLIGHT7 light;
    light.dltType = D3DLIGHT_POINT;
    light.dcvAmbient = {0.5f, 0.5f, 0.5f, 0};
    light.dvRange = 100;
    light.dvAttenuation0 = 1;
    return light;
}

TEST(DeviceStateTest, StartsWithD3D7Defaults) {
    const DeviceState state(640, 480);
    struct Case {
        D3DRENDERSTATETYPE state;
        std::uint32_t value;
    };
    const Case defaults[] = {
        {D3DRENDERSTATE_ZENABLE, D3DZB_TRUE},
        {D3DRENDERSTATE_ZWRITEENABLE, D3DTRUE},
        {D3DRENDERSTATE_ZFUNC, D3DCMP_LESSEQUAL},
        {D3DRENDERSTATE_SRCBLEND, D3DBLEND_ONE},
        {D3DRENDERSTATE_DESTBLEND, D3DBLEND_ZERO},
        {D3DRENDERSTATE_ALPHABLENDENABLE, D3DFALSE},
        {D3DRENDERSTATE_COLORKEYENABLE, D3DFALSE},
        {D3DRENDERSTATE_SPECULARENABLE, D3DFALSE},
        {D3DRENDERSTATE_LIGHTING, D3DTRUE},
        {D3DRENDERSTATE_CULLMODE, D3DCULL_CCW},
        {D3DRENDERSTATE_AMBIENT, 0},
    };
    for (const Case& c : defaults)
        EXPECT_EQ(state.RenderState(c.state), c.value) << c.state;
    EXPECT_EQ(state.TextureStageState(D3DTSS_MAGFILTER), D3DTFG_POINT);
    EXPECT_EQ(state.TextureStageState(D3DTSS_MINFILTER), D3DTFN_POINT);
    // The first viewport covers the whole target given to the constructor, with the full depth
    // range 0 to 1.
    EXPECT_EQ(state.Viewport(), (D3DVIEWPORT7{0, 0, 640, 480, 0, 1}));
    EXPECT_TRUE(state.ActiveLights().empty());
}

TEST(DeviceStateTest, RefusesValuesOutsideEachStatesRangeAndKeepsTheOldOne) {
    DeviceState state(640, 480);
    struct Case {
        D3DRENDERSTATETYPE state;
        std::uint32_t bad;
    };
    // The values lie just outside the valid ranges: cull modes run from 1 to 3 and compare
    // functions from 1 to 8. D3DBLEND_SRCALPHASAT is a real blend factor but is meant for the
    // source only, so it is refused as a destination.
    const Case cases[] = {
        {D3DRENDERSTATE_CULLMODE, 0},
        {D3DRENDERSTATE_CULLMODE, 4},
        {D3DRENDERSTATE_ZENABLE, 3},
        {D3DRENDERSTATE_ZFUNC, 0},
        {D3DRENDERSTATE_ZFUNC, 9},
        {D3DRENDERSTATE_SRCBLEND, 0},
        {D3DRENDERSTATE_DESTBLEND, D3DBLEND_SRCALPHASAT},
        {static_cast<D3DRENDERSTATETYPE>(8), 1},
    };
    for (const Case& c : cases) {
        // Read afresh for each case, also for the state that cannot be set, so RenderState must
        // give a steady answer for that one too.
        const std::uint32_t before = state.RenderState(c.state);
        EXPECT_FALSE(state.SetRenderState(c.state, c.bad)) << c.state << " " << c.bad;
        EXPECT_EQ(state.RenderState(c.state), before);
    }
    EXPECT_TRUE(state.SetRenderState(D3DRENDERSTATE_CULLMODE, D3DCULL_NONE));
    EXPECT_EQ(state.RenderState(D3DRENDERSTATE_CULLMODE), D3DCULL_NONE);
    EXPECT_TRUE(state.SetRenderState(D3DRENDERSTATE_AMBIENT, 0xFFFFFF));
    EXPECT_EQ(state.RenderState(D3DRENDERSTATE_AMBIENT), 0xFFFFFFu);
}

TEST(DeviceStateTest, OnlyStageZeroTakesFilters) {
    DeviceState state(64, 64);
    EXPECT_TRUE(state.SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTFG_LINEAR));
    EXPECT_TRUE(state.SetTextureStageState(0, D3DTSS_MINFILTER, D3DTFN_LINEAR));
    // The filter value is valid here, so the refusal rests on the stage number alone.
    EXPECT_FALSE(state.SetTextureStageState(1, D3DTSS_MAGFILTER, D3DTFG_POINT));
    EXPECT_FALSE(state.SetTextureStageState(0, D3DTSS_MINFILTER, 7));
    EXPECT_EQ(state.TextureStageState(D3DTSS_MAGFILTER), D3DTFG_LINEAR);
    EXPECT_EQ(state.TextureStageState(D3DTSS_MINFILTER), D3DTFN_LINEAR);
}

TEST(DeviceStateTest, ScenesDoNotNestAndDrawsNeedOne) {
    DeviceState state(64, 64);
    D3DVERTEX v[3];
    EXPECT_FALSE(state.CanDraw(D3DPT_TRIANGLELIST, v, 3));
    EXPECT_FALSE(state.EndScene());
    EXPECT_TRUE(state.BeginScene());
    EXPECT_FALSE(state.BeginScene());
    EXPECT_TRUE(state.CanDraw(D3DPT_TRIANGLELIST, v, 3));
    // Null is accepted when there is nothing to read; with a count of 3 it is refused.
    EXPECT_TRUE(state.CanDraw(D3DPT_TRIANGLELIST, nullptr, 0));
    EXPECT_FALSE(state.CanDraw(D3DPT_TRIANGLELIST, nullptr, 3));
    EXPECT_FALSE(state.CanDraw(D3DPT_TRIANGLELIST, v, -3));
    // The array holds only three vertices, so an excessive count must be turned down before any
    // vertex is read.
    EXPECT_FALSE(state.CanDraw(D3DPT_TRIANGLELIST, v, MaxPrimitiveVertices + 1));
    EXPECT_FALSE(state.CanDraw(static_cast<D3DPRIMITIVETYPE>(5), v, 3));
    EXPECT_TRUE(state.EndScene());
}

TEST(DeviceStateTest, ViewportMustLieInsideTheTarget) {
    DeviceState state(640, 480);
    EXPECT_TRUE(state.SetViewport({10, 20, 100, 50, 0, 1}));
    // One pixel too wide: 600 + 41 = 641 in a target of 640.
    EXPECT_FALSE(state.SetViewport({600, 0, 41, 480, 0, 1}));
    EXPECT_FALSE(state.SetViewport({0, 0, 0, 480, 0, 1}));
    // The near end of the depth range may not lie above the far end.
    EXPECT_FALSE(state.SetViewport({0, 0, 640, 480, 0.5f, 0.2f}));
    // In 32 bits 0xFFFFFFF0 + 0x20 wraps round to 0x10, which a plain sum check against 640 would
    // let through.
    EXPECT_FALSE(state.SetViewport({0xFFFFFFF0u, 0, 0x20, 480, 0, 1}));  // no overflow
    EXPECT_EQ(state.Viewport(), (D3DVIEWPORT7{10, 20, 100, 50, 0, 1}));
    // D3DRECT stores corners, not sizes, so the viewport at 10, 20 of 100 x 50 ends at 110, 70.
    EXPECT_EQ(state.ClipToViewport({0, 0, 640, 480}), (D3DRECT{10, 20, 110, 70}));
    const D3DRECT outside = state.ClipToViewport({200, 200, 300, 300});
    // Without overlap the result has zero width, never a negative one.
    EXPECT_EQ(outside.x2 - outside.x1, 0);
}

TEST(DeviceStateTest, LightsAreCheckedBeforeTheyAreKept) {
    DeviceState state(64, 64);
    EXPECT_TRUE(state.SetLight(3, PointLight()));
    D3DLIGHT7 noType = PointLight();
    noType.dltType = 4;
    EXPECT_FALSE(state.SetLight(4, noType));
    D3DLIGHT7 spotWithoutDirection = PointLight();
    spotWithoutDirection.dltType = D3DLIGHT_SPOT;
    EXPECT_FALSE(state.SetLight(5, spotWithoutDirection));
    D3DLIGHT7 notFinite = PointLight();
    notFinite.dvRange = std::numeric_limits<float>::infinity();
    // Index 3 already holds a good light, so this shows that a refused SetLight does not overwrite
    // it.
    EXPECT_FALSE(state.SetLight(3, notFinite));
    EXPECT_FALSE(state.SetLight(-1, PointLight()));
    ASSERT_EQ(state.Lights().size(), 1u);
    EXPECT_EQ(state.Lights().at(3).light, PointLight());
    // Setting a light does not switch it on; that takes a separate LightEnable.
    EXPECT_FALSE(state.Lights().at(3).enabled);
}

TEST(DeviceStateTest, EnablingALightNeverSetMakesTheDefaultLight) {
    DeviceState state(64, 64);
    EXPECT_TRUE(state.LightEnable(7, true));
    const auto active = state.ActiveLights();
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(active[0].index, 7);
    // The default is a white directional light shining along +z, the one Direct3D 7 prescribes for
    // an index enabled before it was set.
    EXPECT_EQ(active[0].light.dltType, D3DLIGHT_DIRECTIONAL);
    EXPECT_EQ(active[0].light.dvDirection, (D3DVECTOR{0, 0, 1}));
    EXPECT_EQ(active[0].light.dcvDiffuse, (D3DCOLORVALUE{1, 1, 1, 0}));
}

// The loop sets 21 lights at 0, 3, ... 60, and switching off 9 leaves 20 enabled. The 16 chosen
// are 0, 3, 6, 12 and so on up to 48, in ascending order although they were set in descending
// order.
TEST(DeviceStateTest, BeyondSixteenEnabledLightsTheLowestIndicesWin) {
    DeviceState state(64, 64);
    // Sparse indices, set in descending order, one in between switched off.
    for (int index = 60; index >= 0; index -= 3) {
        ASSERT_TRUE(state.SetLight(index, PointLight()));
        ASSERT_TRUE(state.LightEnable(index, true));
    }
    ASSERT_TRUE(state.LightEnable(9, false));
    const auto active = state.ActiveLights();
    ASSERT_EQ(active.size(), MaxActiveLights);
    std::int32_t expected = 0;
    for (const ActiveLight& light : active) {
        // Index 9 is off, so the expected sequence steps from 6 to 12.
        if (expected == 9) expected += 3;
        EXPECT_EQ(light.index, expected);
        expected += 3;
    }
    EXPECT_EQ(state.Lights().size(), 21u);  // all are kept
}

TEST(DeviceStateTest, MaterialMustBeFinite) {
    DeviceState state(64, 64);
    D3DMATERIAL7 material;
    material.emissive = {0.25f, 0, 0, 0};
    EXPECT_TRUE(state.SetMaterial(material));
    D3DMATERIAL7 bad = material;
    bad.power = std::nanf("");
    EXPECT_FALSE(state.SetMaterial(bad));
    // The earlier material must survive whole, not with some fields taken from the refused one.
    EXPECT_EQ(state.Material(), material);
}

TEST(DeviceStateTest, RevisionGrowsOnlyWithAcceptedChanges) {
    DeviceState state(64, 64);
    // Only growth is compared, so the starting number and the size of a step stay free.
    const auto start = state.Revision();
    EXPECT_FALSE(state.SetRenderState(D3DRENDERSTATE_CULLMODE, 9));
    EXPECT_EQ(state.Revision(), start);
    EXPECT_TRUE(state.SetRenderState(D3DRENDERSTATE_CULLMODE, D3DCULL_CW));
    EXPECT_GT(state.Revision(), start);
}

TEST(DeviceStateTest, SoftwareRenderersAreToldFromHardwareOnes) {
    struct Case {
        const char* renderer;
        RendererKind kind;
    };
    // Matching ignores case, as SWRAST shows, and must not rest on LLVM or Mesa alone, since
    // hardware drivers carry those words too.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", RendererKind::Software},
        {"softpipe", RendererKind::Software},
        {"Mesa DRI Intel(R) HD Graphics / SWRAST", RendererKind::Software},
        {"Software Rasterizer", RendererKind::Software},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", RendererKind::Hardware},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", RendererKind::Hardware},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", RendererKind::Hardware},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RendererKindOf(c.renderer), c.kind) << c.renderer;
}

}  // namespace
}  // namespace shared
