// The effect list: the centred effect file copied to places, squares, single vertices.
#include <gtest/gtest.h>

#include "game/runtime/Rv3dEffectObject.h"
#include "support/RuntimeFixture.h"

namespace test {
namespace {

using bolto::Rv3dEffectObject;
using shared::D3DVECTOR;

// The effect starts without room: Initsialize sets the capacity, the add calls append behind
// EffectVcnt, and EffectVcnt says how many vertices are in use.
class Rv3dEffectObjectTest : public RuntimeTest {
  protected:
    // Sets x alone, as a label that lets a test follow one vertex while the list shifts.
    shared::D3DVERTEX Vertex(float x) {
        shared::D3DVERTEX v;
        v.x = x;
        return v;
    }
    Rv3dEffectObject effect{rv3d};
};

TEST_F(Rv3dEffectObjectTest, OnePolygonFileIsCentredAndAddedAtAPlace) {
    // A square from (4, 1, 6) to (5, 1, 7): centred it spans -0.5 ... 0.5 in x and z.
    WriteObject("Blood", {FloorQuad(4, 6, 1, 3, 1)});
    ASSERT_TRUE(effect.EffectFileLoad(folder / "Objects/Blood.obj"));
    EXPECT_EQ(effect.FileVcnt, 6);
    const auto file = effect.GetFileVertex();
    ASSERT_EQ(file.size(), 6u);
    // The middle of 4 and 5 is 4.5, so corner 0 lands at 4 - 4.5 = -0.5. The flat square's y of 1
    // becomes 0 the same way.
    EXPECT_EQ(file[0].x, -0.5f);
    EXPECT_EQ(file[0].y, 0);
    EXPECT_EQ(file[0].z, -0.5f);
    EXPECT_EQ(file[1].z, 0.5f);  // corner 1: (-0.5, 0, 0.5)

    effect.Initsialize(12);
    effect.EffectFileAdd({10, 0.1f, 20});
    EXPECT_EQ(effect.EffectVcnt, 6);
    const auto verts = effect.GetEffectVertex();
    // Place plus centred corner: 10 - 0.5 = 9.5 in x and 20 + 0.5 = 20.5 in z.
    EXPECT_FLOAT_EQ(verts[1].x, 9.5f);
    EXPECT_FLOAT_EQ(verts[1].y, 0.1f);
    EXPECT_FLOAT_EQ(verts[1].z, 20.5f);
    EXPECT_EQ(verts[1].tu, file[1].tu);
    // The returned list spans the whole capacity, not just the 6 vertices in use, so its size must
    // not be taken for EffectVcnt.
    EXPECT_EQ(verts.size(), 12u);
}

TEST_F(Rv3dEffectObjectTest, AddsNothingBeyondTheCapacity) {
    WriteObject("Blood", {FloorQuad(0, 0)});
    ASSERT_TRUE(effect.EffectFileLoad(folder / "Objects/Blood.obj"));
    effect.Initsialize(10);
    effect.EffectFileAdd({0, 0, 0});
    // Would need 12 places where 10 exist. The copy is refused as a whole instead of being cut
    // after four vertices.
    effect.EffectFileAdd({0, 0, 0});
    EXPECT_EQ(effect.EffectVcnt, 6);
    effect.EffectFloorAdd({0, 0, 0}, 1);
    EXPECT_EQ(effect.EffectVcnt, 6);
    // Single vertices still fit one by one: four fill places 6 to 9 and the fifth is dropped.
    for (int k = 0; k < 5; ++k)
        effect.EffectVertexAdd(Vertex(1));
    EXPECT_EQ(effect.EffectVcnt, 10);
}

TEST_F(Rv3dEffectObjectTest, FloorSquareCorners) {
    effect.Initsialize(6);
    // The 2 is half the side length: x runs from 8 to 12 and z from 18 to 22, at the height of the
    // given place.
    effect.EffectFloorAdd({10, 0.5f, 20}, 2);
    const auto v = effect.GetEffectVertex();
    // The tables list two triangles that share the diagonal from (12, 18) to (8, 22). tu grows
    // with x, while tv falls as z grows.
    const float xs[6] = {8, 12, 12, 12, 8, 8};
    const float zs[6] = {22, 22, 18, 18, 18, 22};
    const float tus[6] = {0, 1, 1, 1, 0, 0};
    const float tvs[6] = {0, 0, 1, 1, 1, 0};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(v[k].x, xs[k]) << k;
        EXPECT_EQ(v[k].y, 0.5f) << k;
        EXPECT_EQ(v[k].z, zs[k]) << k;
        EXPECT_EQ(v[k].tu, tus[k]) << k;
        EXPECT_EQ(v[k].tv, tvs[k]) << k;
    }
}

TEST_F(Rv3dEffectObjectTest, VertexSetAndDelete) {
    effect.Initsialize(6);
    for (float x : {1.0f, 2.0f, 3.0f})
        effect.EffectVertexAdd(Vertex(x));
    // The later vertices move down one place, so 1, 2, 3 becomes 2, 3.
    effect.EffectVertexDelete(0);
    EXPECT_EQ(effect.EffectVcnt, 2);
    EXPECT_EQ(effect.GetEffectVertex()[0].x, 2);
    EXPECT_EQ(effect.GetEffectVertex()[1].x, 3);
    // Deleting the last vertex only lowers the count.
    effect.EffectVertexDelete(1);
    EXPECT_EQ(effect.EffectVcnt, 1);
    EXPECT_EQ(effect.GetEffectVertex()[1].x, 3);
    effect.EffectVertexSet(4, Vertex(9));
    EXPECT_EQ(effect.GetEffectVertex()[4].x, 9);
    // Setting place 4 raises the count by one, from 1 to 2, and not to 5, so the vertex just
    // written lies outside the range in use.
    EXPECT_EQ(effect.EffectVcnt, 2);
    effect.EffectVertexDelete(5);  // beyond the count: nothing
    EXPECT_EQ(effect.EffectVcnt, 2);
    // The buffer is emptied but the count survives, so EffectVcnt still says 2 afterwards.
    effect.Initsialize(8);
    EXPECT_EQ(effect.EffectVcnt, 2);
    EXPECT_EQ(effect.GetEffectVertex()[4], shared::D3DVERTEX{});
}

TEST_F(Rv3dEffectObjectTest, MaterialSetTakesTheIndexOrTheLast) {
    const auto path = folder / "Materials/Global.mat";
    ASSERT_TRUE(effect.MaterialSet(path, 0));
    EXPECT_EQ(effect.MaterialGet(), Glow(1, 0, 0));
    // The list has entries 0 and 1; index 9 falls back to the last, the green one.
    ASSERT_TRUE(effect.MaterialSet(path, 9));
    EXPECT_EQ(effect.MaterialGet(), Glow(0, 1, 0));
    // A list that announces no materials still counts as loaded and leaves a value-initialised
    // material, unlike a missing file, which gives false.
    WriteText(folder / "Materials/Empty.mat", "0\r\n");
    ASSERT_TRUE(effect.MaterialSet(folder / "Materials/Empty.mat", 0));
    EXPECT_EQ(effect.MaterialGet(), shared::D3DMATERIAL7{});
    EXPECT_FALSE(effect.MaterialSet(folder / "Materials/Missing.mat", 0));
}

TEST_F(Rv3dEffectObjectTest, FailedLoadsKeepWhatWasThere) {
    WriteText(folder / "Textures/Blood.bmp", "b");
    ASSERT_TRUE(effect.TextureSet(folder / "Textures/Blood.bmp"));
    // The handle is kept to show that the failed call below neither clears nor replaces it.
    const shared::TextureHandle texture = effect.EffectTex;
    EXPECT_FALSE(effect.TextureSet(folder / "Textures/Missing.bmp"));
    EXPECT_EQ(effect.EffectTex, texture);
    EXPECT_FALSE(effect.EffectFileLoad(folder / "Objects/Missing.obj"));
    // Nothing had been loaded before, so the count is still 0 after the failure.
    EXPECT_EQ(effect.FileVcnt, 0);
}

}  // namespace
}  // namespace test
