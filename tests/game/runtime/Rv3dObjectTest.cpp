// Loading, paths, batches, placement and vertex access of runtime objects.
#include <gtest/gtest.h>

#include <cmath>

#include "game/runtime/Rv3dObject.h"
#include "support/RuntimeFixture.h"

namespace test {
namespace {

using bolto::Rv3dObject;
using shared::D3DVECTOR;

// The tests write an object with WriteObject, load it through CreateFromFile and then read it back
// through the object's accessors and the recording device. The second argument of CreateFromFile
// decides whether the file's lights go to the device.
class Rv3dObjectTest : public RuntimeTest {};

TEST_F(Rv3dObjectTest, LoadsPolygonsSortedWithPathsLightsTexturesAndMaterials) {
    // The squares at x 0 and x 2 share the keys (2, 1), the one at x 1 has (0, 0). Sorting brings
    // the equal pair together, so three polygons end in two batches.
    const std::string path = WriteObject(
        "Room", {FloorQuad(0, 0, 0, 2, 1), FloorQuad(1, 0, 0, 0, 0), FloorQuad(2, 0, 0, 2, 1)},
        {PointLight(1, 2, 3), PointLight(4, 5, 6)});
    Rv3dObject object(rv3d);
    ASSERT_TRUE(object.CreateFromFile(path, false));

    EXPECT_EQ(object.VertexCount, 18);
    EXPECT_EQ(object.VertexTOCCount, 2);
    EXPECT_EQ(object.LightCount, 2);
    EXPECT_EQ(object.TextureCount, 3);
    EXPECT_EQ(object.MaterialCount, 2);
    EXPECT_EQ(object.VertexFile, path);
    // The light file is the object's path with another extension, while the two lists are looked
    // up by name in the Textures and Materials folders beside Objects.
    EXPECT_EQ(object.LightFile, (folder / "Objects/Room.lig").string());
    EXPECT_EQ(object.TextureFile, (folder / "Textures/Test.tex").string());
    EXPECT_EQ(object.MaterialFile, (folder / "Materials/Global.mat").string());

    // The texture-0 polygon (at x 1) comes first; its corners in file order c0 c1 c2 c2 c3 c0.
    const float xs[6] = {1, 1, 2, 2, 2, 1};
    const float zs[6] = {0, 1, 1, 1, 0, 0};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(object.GetVertex(k).x, xs[k]) << k;
        EXPECT_EQ(object.GetVertex(k).z, zs[k]) << k;
        // The object text holds no normals, so they read as 0 after loading.
        EXPECT_EQ(object.GetVertex(k).nx, 0);
    }
    EXPECT_EQ(object.GetVertex(1).tv, 0);
    EXPECT_EQ(object.GetVertex(2).tu, 1);
    EXPECT_EQ(object.GetTOCTex(0), 0);
    // The end index is inclusive: 0 to 5 is one polygon, and 6 to 17 in the second batch is two.
    EXPECT_EQ(object.GetTOCEnd(0), 5);
    EXPECT_EQ(object.GetTOCTex(1), 2);
    EXPECT_EQ(object.GetTOCMat(1), 1);
    EXPECT_EQ(object.GetTOCStart(1), 6);
    EXPECT_EQ(object.GetTOCEnd(1), 17);
    EXPECT_EQ(object.GetTOCCull(1), 3);

    EXPECT_EQ(object.GetLight(1).dvPosition, (D3DVECTOR{4, 5, 6}));
    EXPECT_EQ(object.GetMaterial(1), Glow(0, 1, 0));
    // Textures from the bitmaps in list order, without colour key.
    ASSERT_EQ(device.textures.size(), 3u);
    // Texture 2 is C.bmp, three bytes long, which the fake reader turns into red 3.
    EXPECT_EQ(device.textures.at(object.GetTexture(2)).image.pixels[0], 3);
    EXPECT_FALSE(device.textures.at(object.GetTexture(2)).colourKey);
    // Loaded with false, the lights are readable from the object but take no device number, so
    // LightNext stays 0.
    EXPECT_FALSE(device.LightEnabled(0));
    EXPECT_EQ(rv3d.LightNext, 0);
}

TEST_F(Rv3dObjectTest, LightEnableHandsEachLightToTheDevice) {
    const std::string path =
        WriteObject("Lit", {FloorQuad(0, 0)}, {PointLight(1, 2, 3), PointLight(4, 5, 6)});
    Rv3dObject object(rv3d);
    ASSERT_TRUE(object.CreateFromFile(path, true));
    // LightNext is the number the next light will get. The two lights took 0 and 1, and the object
    // remembers them as its slots.
    EXPECT_EQ(rv3d.LightNext, 2);
    EXPECT_EQ(object.GetLightSlot(1), 1);
    EXPECT_TRUE(device.LightEnabled(1));
    EXPECT_EQ(device.state.Lights().at(1).light.dvPosition, (D3DVECTOR{4, 5, 6}));
}

TEST_F(Rv3dObjectTest, LightFileOfTheBotStandingFrame) {
    const std::string path = WriteObject("Bot Stand", {FloorQuad(0, 0)});
    Rv3dObject object(rv3d);
    ASSERT_TRUE(object.CreateFromFile(path, false));
    // The space belongs to the name; only the extension changes.
    EXPECT_EQ(object.LightFile, (folder / "Objects/Bot Stand.lig").string());
}

TEST_F(Rv3dObjectTest, ZeroPolygonsLoadAndDrawNothing) {
    const std::string path = WriteObject("Empty", {});
    Rv3dObject object(rv3d);
    // No polygons is a valid object, though its lists and its light file must still be there.
    ASSERT_TRUE(object.CreateFromFile(path, false));
    EXPECT_EQ(object.VertexCount, 0);
    EXPECT_EQ(object.VertexTOCCount, 0);
    ASSERT_TRUE(device.BeginScene());
    rv3d.RenderObject(object);
    EXPECT_EQ(device.DrawCount(), 0);
    // Drawing makes no call the device would refuse, so an empty object does not reach it as a
    // draw of zero vertices.
    EXPECT_EQ(device.refusedCalls, 0);
}

// One way to break a folder that would otherwise load. Each case changes a single thing, so a
// false result points at that thing.
struct LoadFailure {
    // Becomes the suffix of the test's name, where googletest accepts only letters, digits and
    // underscores and wants no duplicates.
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything. It receives
    // the root of the game folder.
    void (*spoil)(const std::filesystem::path& folder);
};

void Write(const std::filesystem::path& path, const std::string& text) {
    WriteText(path, text);
}

// RuntimeTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class LoadFailureTest : public RuntimeTest, public testing::WithParamInterface<LoadFailure> {};

TEST_P(LoadFailureTest, GivesFalse) {
    const std::string path =
        WriteObject("Thing", {FloorQuad(0, 0, 0, 1, 0)}, {PointLight(0, 1, 0)});
    // Has to run between writing the files and loading them, because CreateFromFile reads them
    // when it is called.
    GetParam().spoil(folder.Path());
    Rv3dObject object(rv3d);
    EXPECT_FALSE(object.CreateFromFile(path, false));
}

// MissingBitmap removes C.bmp although the polygon uses texture 1, B.bmp: the whole list must
// load, not just the textures in use. ShortTextureList announces three names and gives one,
// BadLightValue announces one light and gives a single value, and BadMaterialValue has a letter
// where a number belongs.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadFailureTest,
    testing::Values(
        LoadFailure{"MissingObjectFile",
                    [](const auto& f) { std::filesystem::remove(f / "Objects/Thing.obj"); }},
        LoadFailure{"MissingLightFile",
                    [](const auto& f) { std::filesystem::remove(f / "Objects/Thing.lig"); }},
        LoadFailure{"MissingTextureList",
                    [](const auto& f) { std::filesystem::remove(f / "Textures/Test.tex"); }},
        LoadFailure{"MissingBitmap",
                    [](const auto& f) { std::filesystem::remove(f / "Textures/C.bmp"); }},
        LoadFailure{"MissingMaterialList",
                    [](const auto& f) { std::filesystem::remove(f / "Materials/Global.mat"); }},
        LoadFailure{"ShortTextureList",
                    [](const auto& f) { Write(f / "Textures/Test.tex", "3\r\n\"A.bmp\"\r\n"); }},
        LoadFailure{"BadMaterialValue",
                    [](const auto& f) { Write(f / "Materials/Global.mat", "1\r\n0\r\nx\r\n"); }},
        LoadFailure{"BadLightValue",
                    [](const auto& f) { Write(f / "Objects/Thing.lig", "1\r\n0.5\r\n"); }},
        LoadFailure{"BitmapNameWithFolder",
                    [](const auto& f) { Write(f / "Textures/Test.tex", "1\r\n\"../A.bmp\"\r\n"); }},
        LoadFailure{"TextureListNameWithFolder",
                    [](const auto& f) {
                        // This path leads back to the existing Test.tex, so the file could be
                        // found; the folder part of the name is what makes the load fail.
                        Write(f / "Objects/Thing.obj",
                              ObjectText("../Textures/Test.tex", "Global.mat", {FloorQuad(0, 0)}));
                    }},
        LoadFailure{"EmptyMaterialListName",
                    [](const auto& f) {
                        // The texture list name stays valid, which leaves the material list name
                        // as the one difference from a loadable file.
                        Write(f / "Objects/Thing.obj",
                              ObjectText("Test.tex", "", {FloorQuad(0, 0)}));
                    }},
        LoadFailure{"TooManyPolygons",
                    [](const auto& f) {
                        // 5462 polygons of 6 vertices are 32772, above 32767, the largest signed
                        // 16-bit number. One polygon fewer gives 32766 and loads.
                        Write(f / "Objects/Thing.obj",
                              ObjectText("Test.tex", "Global.mat",
                                         std::vector<Quad>(5462, FloorQuad(0, 0))));
                    }},
        LoadFailure{"ObjectFileEndsEarly",
                    [](const auto& f) {
                        // The count still promises two polygons, but the cut text stops inside the
                        // last vertex of the second.
                        const std::string text = ObjectText("Test.tex", "Global.mat",
                                                            {FloorQuad(0, 0), FloorQuad(1, 0)});
                        Write(f / "Objects/Thing.obj", text.substr(0, text.size() - 8));
                    }}),
    [](const testing::TestParamInfo<LoadFailure>& testInfo) { return testInfo.param.name; });

TEST_F(Rv3dObjectTest, TheGamesLimitOf5461PolygonsLoads) {
    const std::string path = WriteObject("Big", std::vector<Quad>(5461, FloorQuad(0, 0)));
    Rv3dObject object(rv3d);
    ASSERT_TRUE(object.CreateFromFile(path, false));
    EXPECT_EQ(object.VertexCount, 32766);
    // Equal keys put the 5461 polygons into a single batch, whose inclusive end is 32766 - 1.
    EXPECT_EQ(object.GetTOCEnd(0), 32765);
}

TEST_F(Rv3dObjectTest, TexturesAreReleasedWithTheObjectAndOnReload) {
    const std::string path = WriteObject("Thing", {FloorQuad(0, 0)});
    {
        Rv3dObject object(rv3d);
        ASSERT_TRUE(object.CreateFromFile(path, false));
        // No other object holds the textures, so loading again releases the first three handles
        // and leaves three new ones alive.
        ASSERT_TRUE(object.CreateFromFile(path, false));
        EXPECT_EQ(device.textures.size(), 3u);
        EXPECT_EQ(device.released.size(), 3u);
        // The textures pass to `moved`. The emptied `object` is destroyed in the same block and
        // must not release them a second time, or the total below would exceed 6.
        Rv3dObject moved(std::move(object));
        EXPECT_EQ(moved.TextureCount, 3);
    }
    EXPECT_TRUE(device.textures.empty());
    // Three from the reload and three when `moved` ends.
    EXPECT_EQ(device.released.size(), 6u);
}

TEST_F(Rv3dObjectTest, ObjectsOfOneListShareTexturesAndReadEachBitmapOnce) {
    const std::string path = WriteObject("Thing", {FloorQuad(0, 0, 0, 2)});
    {
        Rv3dObject first(rv3d);
        Rv3dObject second(rv3d);
        ASSERT_TRUE(first.CreateFromFile(path, false));
        ASSERT_TRUE(second.CreateFromFile(path, false));
        // The second load finds the three textures already held through rv3d and takes the same
        // handles, so no bitmap is read twice.
        EXPECT_EQ(bitmaps.loaded.size(), 3u);
        EXPECT_EQ(device.textures.size(), 3u);
        for (std::int16_t k = 0; k < 3; ++k)
            EXPECT_EQ(first.GetTexture(k), second.GetTexture(k)) << k;
        {
            // Ends at the inner brace and gives up only its own share.
            Rv3dObject third(rv3d);
            ASSERT_TRUE(third.CreateFromFile(path, false));
        }
        // The textures stay while anyone holds them.
        EXPECT_TRUE(device.released.empty());
        // A reload while another object holds them reads nothing again.
        ASSERT_TRUE(first.CreateFromFile(path, false));
        EXPECT_EQ(bitmaps.loaded.size(), 3u);
        EXPECT_EQ(first.GetTexture(2), second.GetTexture(2));
    }
    EXPECT_TRUE(device.textures.empty());
    EXPECT_EQ(device.released.size(), 3u);
    // Once the last holder is gone rv3d keeps no entry either, so a later load would read the
    // bitmaps again.
    EXPECT_EQ(rv3d.HeldTextures(), 0u);
}

TEST_F(Rv3dObjectTest, ReloadKeepsThePosition) {
    const std::string path = WriteObject("Thing", {FloorQuad(0, 0)});
    Rv3dObject object(rv3d);
    // The position is set before anything is loaded: (1, 2, 3) plus (1, 1, 1) is (2, 3, 4), which
    // the load must leave alone.
    object.MoveTo({1, 2, 3});
    object.Move({1, 1, 1});
    ASSERT_TRUE(object.CreateFromFile(path, false));
    EXPECT_EQ(object.GetPosition(), (D3DVECTOR{2, 3, 4}));
    EXPECT_EQ(object.GetVertexWorld(0).x, 2);
    // Vertex 2 is the corner (1, 0, 1). Its world z is 1 + 4 = 5, while the stored vertex below
    // keeps 1, since the position is added only for the world form.
    EXPECT_EQ(object.GetRenderVertexWorld()[2].z, 5);
    EXPECT_EQ(object.GetRenderVertex()[2].z, 1);
}

TEST_F(Rv3dObjectTest, CentralOnChosenAxes) {
    Quad q;
    // x runs from 2 to 4 and z from -1 to 3, so the middles are 3 and 1. The centre is that of the
    // extent, not the mean of the corners, which would be 2.75 in x.
    q.corners = {{{2, 5, -1}, {4, 6, 3}, {3, 7, 0}, {2, 8, 1}}};
    const std::string path = WriteObject("Thing", {q});
    Rv3dObject object(rv3d);
    ASSERT_TRUE(object.CreateFromFile(path, false));
    object.MoveTo({9, 9, 9});
    // y is left out and keeps its 5. The vertices shift while the object's position stays as it
    // was.
    object.Central(true, false, true);
    EXPECT_EQ(object.GetVertex(0).x, -1);  // 2 - 3
    EXPECT_EQ(object.GetVertex(0).y, 5);
    EXPECT_EQ(object.GetVertex(0).z, -2);  // -1 - 1
    EXPECT_EQ(object.GetVertex(1).x, 1);
    EXPECT_EQ(object.GetVertex(1).z, 2);
    EXPECT_EQ(object.GetPosition(), (D3DVECTOR{9, 9, 9}));
}

TEST_F(Rv3dObjectTest, RotateTurnsPositionsOnlyAndComposes) {
    Quad q;
    // The four corners coincide at (0, 0, 1), so whichever vertex is read shows what the turn does
    // to the forward direction.
    q.corners = {{{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}}};
    const std::string path = WriteObject("Thing", {q});
    Rv3dObject object(rv3d);
    ASSERT_TRUE(object.CreateFromFile(path, false));
    const float h = 0.7f;
    object.Rotate({0, h, 0});
    // A positive yaw turns +z towards -x.
    EXPECT_NEAR(object.GetVertex(0).x, -std::sin(h), 1e-6);
    EXPECT_NEAR(object.GetVertex(0).y, 0, 1e-6);
    EXPECT_NEAR(object.GetVertex(0).z, std::cos(h), 1e-6);
    // Texture coordinates of corners 1 and 2 are as loaded, so a turn touches positions alone.
    EXPECT_EQ(object.GetVertex(1).tv, 0);
    EXPECT_EQ(object.GetVertex(2).tu, 1);
    // Pitch a turns (0, 0, 1) into (0, sin a, cos a); undone by the negated angles.
    object.Rotate({0, -h, 0});
    object.Rotate({0.5f, 0, 0});
    EXPECT_NEAR(object.GetVertex(0).y, std::sin(0.5f), 1e-6);
    EXPECT_NEAR(object.GetVertex(0).z, std::cos(0.5f), 1e-6);
}

TEST_F(Rv3dObjectTest, VertexAccess) {
    const std::string path = WriteObject("Thing", {FloorQuad(0, 0)}, {PointLight(0, 0, 0)});
    Rv3dObject object(rv3d);
    ASSERT_TRUE(object.CreateFromFile(path, false));
    // Changes the stored vertices, unlike Move: corner 2 goes from x 1 to x 2.
    object.VertexMove({1, 0, 0});
    EXPECT_EQ(object.GetVertex(2).x, 2);
    shared::D3DVERTEX v;
    v.x = 5;
    v.tu = 0.25f;
    object.PutVertex(3, v);
    EXPECT_EQ(object.GetVertex(3), v);
    // Replaces the position only; the tu of 0.25 put there by PutVertex remains.
    object.PutVector(3, {7, 8, 9});
    EXPECT_EQ(object.GetVertex(3).x, 7);
    EXPECT_EQ(object.GetVertex(3).tu, 0.25f);
    shared::D3DLIGHT7 light = PointLight(3, 3, 3);
    object.PutLight(0, light);
    EXPECT_EQ(object.GetLight(0), light);
    // Outside the counts: nothing happens.
    object.PutVertex(6, v);
    object.PutVector(-1, {1, 1, 1});
    // The six vertices are 0 to 5. Reading past them gives a zeroed vertex, just as a bad texture
    // index gives NoTexture and a bad material index the default material.
    EXPECT_EQ(object.GetVertex(6), shared::D3DVERTEX{});
    EXPECT_EQ(object.GetTexture(3), shared::NoTexture);
    EXPECT_EQ(object.GetMaterial(-1), bolto::DefaultMaterial());
}

}  // namespace
}  // namespace test
