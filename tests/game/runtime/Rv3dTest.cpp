// The game's device module: light numbering, device set-up, resolutions, camera and
// projection, and drawing objects and effects batch by batch.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "game/runtime/Rv3dEffectObject.h"
#include "game/runtime/Rv3dObject.h"
#include "shared/math/Matrices.h"
#include "support/RuntimeFixture.h"

namespace test {
namespace {

using bolto::DisplayMode;
using bolto::Rv3dObject;

// The tests call rv3d and then look at what RecordingDevice kept: its light, transform and render
// state, the list of draws, and counters for state changes, buffer uploads and refused calls.
class Rv3dTest : public RuntimeTest {};

TEST_F(Rv3dTest, AddLightNumbersLandscapeLightsThenTheWeaponLight) {
    const std::string landscape =
        WriteObject("Landscape", {FloorQuad(0, 0)},
                    {PointLight(0, 1, 0), PointLight(1, 1, 0), PointLight(2, 1, 0),
                     PointLight(3, 1, 0), PointLight(4, 1, 0)});
    Rv3dObject object(rv3d);
    // Loading with true takes the numbers 0 to 4, in the order of the light file, which leaves 5
    // for the light added by hand.
    ASSERT_TRUE(object.CreateFromFile(landscape, true));
    for (std::int16_t k = 0; k < 5; ++k)
        EXPECT_EQ(object.GetLightSlot(k), k);
    EXPECT_EQ(rv3d.AddLight(PointLight(9, 9, 9)), 5);
    EXPECT_TRUE(device.LightEnabled(5));
    // A light the device refuses still takes its number; numbers are never reused.
    shared::D3DLIGHT7 broken = PointLight(0, 0, 0);
    // 7 is no Direct3D light type, which is why the device refuses the light.
    broken.dltType = 7;
    EXPECT_EQ(rv3d.AddLight(broken), 6);
    EXPECT_EQ(rv3d.AddLight(PointLight(1, 1, 1)), 7);
    // Switching a light off does not give its number back; SetDevLight below still addresses the
    // same slot.
    rv3d.EnableDevLight(5, false);
    EXPECT_FALSE(device.LightEnabled(5));
    rv3d.SetDevLight(5, PointLight(2, 2, 2));
    EXPECT_EQ(device.state.Lights().at(5).light.dvPosition, (shared::D3DVECTOR{2, 2, 2}));
}

TEST_F(Rv3dTest, PrepareDeviceSetsViewportFilteringAndAmbient) {
    RecordingDevice target(800, 600);
    ASSERT_TRUE(bolto::PrepareDevice(target, 800, 600));
    // The fields are x, y, width, height and the depth range 0 to 1.
    EXPECT_EQ(target.state.Viewport(), (shared::D3DVIEWPORT7{0, 0, 800, 600, 0, 1}));
    EXPECT_EQ(target.state.TextureStageState(shared::D3DTSS_MAGFILTER), shared::D3DTFG_LINEAR);
    EXPECT_EQ(target.state.TextureStageState(shared::D3DTSS_MINFILTER), shared::D3DTFN_LINEAR);
    // The mask drops the alpha byte. 0x33 is 51 of 255, one fifth in each colour channel.
    EXPECT_EQ(target.state.RenderState(shared::D3DRENDERSTATE_AMBIENT) & 0xFFFFFFu, 0x333333u);
    EXPECT_EQ(target.state.RenderState(shared::D3DRENDERSTATE_LIGHTING), shared::D3DTRUE);
}

TEST(DevKindTest, SoftwareRendererIsTheSoftwareDevice) {
    // llvmpipe is Mesa's renderer that runs on the CPU, whereas the second string names a graphics
    // chip behind the same library.
    EXPECT_EQ(bolto::DevKindOf(shared::RendererKindOf("llvmpipe (LLVM 15.0.6, 256 bits)")),
              bolto::DevKindSoftware);
    EXPECT_EQ(bolto::DevKindOf(shared::RendererKindOf("Mesa Intel(R) UHD Graphics 620")),
              bolto::DevKindHardware);
}

// A display's reported modes and desktop size with the list they should give: no duplicates, no
// low heights such as 384, ascending by width and then height.
struct ModeCase {
    const char* name;
    std::vector<DisplayMode> reported;  // in SDL's order, largest first
    DisplayMode desktop;
    std::vector<DisplayMode> list;
};

class ModeListTest : public testing::TestWithParam<ModeCase> {};

TEST_P(ModeListTest, Builds) {
    // Vectors compare element by element, so a wrong order or a repeated size fails as well as a
    // missing one.
    EXPECT_EQ(bolto::BuildModeList(GetParam().reported, GetParam().desktop), GetParam().list);
}

// Common sizes are filled in only when nothing usable besides the desktop mode is reported. 1280 x
// 1024 alone gains 640 x 480, 800 x 600 and 1024 x 768, but in LowHeightsDropped, where 640 x 480
// is reported too, 800 x 600 is not added. Without a display the list is empty.
INSTANTIATE_TEST_SUITE_P(
    Displays, ModeListTest,
    testing::Values(
        // 640 x 480 at 8, 16 and 32 bits: SDL reports one entry per format.
        ModeCase{"SameSizeAtThreeDepthsOnce",
                 {{1024, 768}, {800, 600}, {640, 480}, {640, 480}, {640, 480}},
                 {1024, 768},
                 {{640, 480}, {800, 600}, {1024, 768}}},
        ModeCase{"LowHeightsDropped",
                 {{1280, 1024}, {512, 384}, {320, 240}, {640, 480}},
                 {1280, 1024},
                 {{640, 480}, {1280, 1024}}},
        ModeCase{"AscendingWidthThenHeight",
                 {{1920, 1080}, {1280, 1024}, {1280, 720}, {1280, 960}, {800, 600}},
                 {1920, 1080},
                 {{800, 600}, {1280, 720}, {1280, 960}, {1280, 1024}, {1920, 1080}}},
        ModeCase{"OnlyTheDesktopModeAddsCommonSizesThatFit",
                 {{1280, 1024}},
                 {1280, 1024},
                 {{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}}},
        ModeCase{"NoModesSmallDesktop", {{0, 0}}, {800, 600}, {{640, 480}, {800, 600}}},
        ModeCase{"NoDisplay", {}, {0, 0}, {}}),
    [](const testing::TestParamInfo<ModeCase>& testInfo) { return testInfo.param.name; });

TEST(RotateVectorTest, YawTurnsForwardToMinusSinCos) {
    const float h = 1.2f;
    const shared::D3DVECTOR v = bolto::RotateVector(bolto::MakeVector(0, 0, 1), {0, h, 0});
    EXPECT_NEAR(v.x, -std::sin(h), 1e-6);
    EXPECT_NEAR(v.y, 0, 1e-6);
    EXPECT_NEAR(v.z, std::cos(h), 1e-6);
    EXPECT_EQ(bolto::CopyVector(v), v);
}

TEST_F(Rv3dTest, ProjectionAndCamera) {
    // The fixture's target is 640 x 480: the vertical scale is 4 / 3 of the horizontal.
    ASSERT_TRUE(rv3d.SetProjection(0.01f, 1000));
    const shared::D3DMATRIX projection =
        device.state.Transform(shared::D3DTRANSFORMSTATE_PROJECTION);
    // The angle is about half of pi and applies horizontally: half of it has the tangent 1, hence
    // the horizontal scale of 1.
    EXPECT_EQ(projection, *shared::ProjectionMatrix(0.01f, 1000, 1.570795f, 640.0f / 480));
    EXPECT_NEAR(projection.m[0][0], 1, 1e-5);
    EXPECT_NEAR(projection.m[1][1], 4.0 / 3, 1e-5);
    ASSERT_TRUE(rv3d.SetCamera({1, 2, 3}, {1, 2, 4}));
    EXPECT_EQ(device.state.Transform(shared::D3DTRANSFORMSTATE_VIEW),
              *shared::ViewMatrix({1, 2, 3}, {1, 2, 4}, {0, 1, 0}));
    // Eye and target coincide, so there is no direction to look in and the call reports failure.
    EXPECT_FALSE(rv3d.SetCamera({1, 2, 3}, {1, 2, 3}));
}

TEST_F(Rv3dTest, ProjectionFollowsTheViewportsAspect) {
    RecordingDevice target(1280, 1024);
    ASSERT_TRUE(bolto::PrepareDevice(target, 1280, 1024));
    // The fixture's rv3d is bound to the 640 x 480 device, so the wider target needs a module of
    // its own. 1280 / 1024 gives the vertical scale 1.25.
    bolto::Rv3d module(target, bitmaps, folder.Path());
    ASSERT_TRUE(module.SetProjection(0.01f, 1000));
    EXPECT_NEAR(target.state.Transform(shared::D3DTRANSFORMSTATE_PROJECTION).m[1][1], 1.25, 1e-5);
}

TEST_F(Rv3dTest, RenderObjectSetsSharedStatesOnceAndDrawsEachBatchInWorldPosition) {
    // Three batches with texture 1: materials 0 and 1, and material 1 drawn from both sides.
    const std::string path = WriteObject(
        "Thing", {FloorQuad(0, 0, 0, 1, 1, 1), FloorQuad(1, 0, 0, 1, 0), FloorQuad(2, 0, 0, 1, 1)});
    Rv3dObject object(rv3d);
    ASSERT_TRUE(object.CreateFromFile(path, false));
    ASSERT_EQ(object.VertexTOCCount, 3);
    // The position is applied when drawing: the first batch holds the square at x 1, so its first
    // vertex arrives at 11.
    object.MoveTo({10, 0, 0});
    ASSERT_TRUE(device.BeginScene());
    rv3d.RenderObject(object);
    EXPECT_EQ(device.refusedCalls, 0);
    // Sorted by texture, material and visibility, the batches are (1, 0, 3), (1, 1, 1) and (1, 1,
    // 3). The texture is set once, the material changes at the first two batches, and the cull
    // mode goes 3, 1, 3.
    EXPECT_EQ(device.textureChanges, 1);
    EXPECT_EQ(device.materialChanges, 2);
    EXPECT_EQ(device.cullChanges, 3);
    ASSERT_EQ(device.DrawCount(), 3);
    EXPECT_EQ(device.draws[0].texture, object.GetTexture(1));
    EXPECT_EQ(device.draws[0].material, Glow(1, 0, 0));
    EXPECT_EQ(device.draws[0].cullMode, 3u);
    EXPECT_EQ(device.draws[0].vertices.size(), 6u);
    EXPECT_EQ(device.draws[0].vertices[0].x, 11);
    EXPECT_EQ(device.draws[1].material, Glow(0, 1, 0));
    EXPECT_EQ(device.draws[1].cullMode, 1u);
    EXPECT_EQ(device.draws[2].cullMode, 3u);
}

TEST_F(Rv3dTest, AStillObjectIsUploadedOnceAndEveryChangeIsDrawn) {
    const std::string path = WriteObject("Thing", {FloorQuad(0, 0, 0, 0), FloorQuad(1, 0, 0, 1)});
    Rv3dObject object(rv3d);
    ASSERT_TRUE(object.CreateFromFile(path, false));
    ASSERT_TRUE(device.BeginScene());
    // Looks at the last draw recorded, which after RenderObject is the second batch.
    const auto drawnX = [&] { return device.draws.back().vertices[0].x; };
    for (int frame = 0; frame < 3; ++frame)
        rv3d.RenderObject(object);
    // Three frames of two batches make six draws from one upload: unchanged vertices are not sent
    // again.
    EXPECT_EQ(device.bufferUploads, 1);
    EXPECT_EQ(device.DrawCount(), 6);
    EXPECT_EQ(drawnX(), 1);  // the second batch starts with x = 1

    struct Change {
        const char* name;
        float x;  // where vertex 6, the second batch's first, is drawn after it
        std::function<void()> apply;
    };
    // The cases build on each other and cannot be reordered. The position becomes 10, then 11;
    // VertexMove makes the stored x 2, drawn at 13; PutVector stores 4 for 15 and PutVertex 5 for
    // 16. Half a turn makes it -5, drawn at 6, and the reload restores 1 while keeping the
    // position, for 12.
    const Change changes[] = {
        {"MoveTo", 11,
         [&] {
             object.MoveTo({10, 0, 0});
         }},
        {"Move", 12,
         [&] {
             object.Move({1, 0, 0});
         }},
        {"VertexMove", 13,
         [&] {
             object.VertexMove({1, 0, 0});
         }},
        {"PutVector", 15,
         [&] {
             object.PutVector(6, {4, 0, 0});
         }},
        {"PutVertex", 16,
         [&] {
             object.PutVertex(6, {5, 0, 0});
         }},
        {"Rotate", 6,
         [&] {
             object.Rotate({0, 3.14159265f, 0});
         }},
        {"Reload", 12, [&] { EXPECT_TRUE(object.CreateFromFile(path, false)); }},
    };
    int uploads = device.bufferUploads;
    for (const Change& c : changes) {
        c.apply();
        rv3d.RenderObject(object);
        EXPECT_NEAR(drawnX(), c.x, 1e-4) << c.name;
        // Exactly one more upload per change: none would draw old vertices, two would be wasted
        // work.
        EXPECT_EQ(device.bufferUploads, ++uploads) << c.name;
    }
    // The same place again is no change.
    object.MoveTo(object.GetPosition());
    rv3d.RenderObject(object);
    EXPECT_EQ(device.bufferUploads, uploads);
}

TEST_F(Rv3dTest, IndicesOutsideTheListsDrawUntexturedWithTheDefaultMaterial) {
    const std::string path = WriteObject(
        "Thing", {FloorQuad(0, 0, 0, -1, -1), FloorQuad(1, 0, 0, 7, 5), FloorQuad(2, 0, 0, 0, 0)});
    Rv3dObject object(rv3d);
    ASSERT_TRUE(object.CreateFromFile(path, false));
    ASSERT_TRUE(device.BeginScene());
    rv3d.RenderObject(object);
    EXPECT_EQ(device.refusedCalls, 0);
    // Sorting puts texture -1 first and 7 last, with the valid polygon between them. The last draw
    // must therefore go back to no texture and the default material instead of keeping what the
    // middle one set.
    ASSERT_EQ(device.DrawCount(), 3);
    EXPECT_EQ(device.draws[0].texture, shared::NoTexture);
    EXPECT_EQ(device.draws[0].material, bolto::DefaultMaterial());
    EXPECT_EQ(device.draws[1].texture, object.GetTexture(0));
    EXPECT_EQ(device.draws[2].texture, shared::NoTexture);
    EXPECT_EQ(device.draws[2].material, bolto::DefaultMaterial());
}

TEST_F(Rv3dTest, RenderEffectDrawsTheUsedVerticesAsOneListWithoutCulling) {
    WriteText(folder / "Textures/Blood.bmp", "bloodbmp");
    bolto::Rv3dEffectObject effect(rv3d);
    // Room for 12, of which the floor square below uses 6. The draw must stop at EffectVcnt and
    // not send the whole buffer.
    effect.Initsialize(12);
    ASSERT_TRUE(effect.TextureSet(folder / "Textures/Blood.bmp"));
    ASSERT_TRUE(effect.MaterialSet(folder / "Materials/Global.mat", 1));
    ASSERT_TRUE(device.BeginScene());
    rv3d.RenderEffect(effect);
    EXPECT_EQ(device.DrawCount(), 0);  // EffectVcnt 0 draws nothing

    effect.EffectFloorAdd({0, 0, 0}, 1);
    rv3d.RenderEffect(effect);
    ASSERT_EQ(device.DrawCount(), 1);
    EXPECT_EQ(device.draws[0].vertices.size(), 6u);
    EXPECT_EQ(device.draws[0].texture, effect.EffectTex);
    EXPECT_EQ(device.draws[0].material, Glow(0, 1, 0));
    // With culling off, the square shows from above and from below.
    EXPECT_EQ(device.draws[0].cullMode, shared::D3DCULL_NONE);
}

}  // namespace
}  // namespace test
