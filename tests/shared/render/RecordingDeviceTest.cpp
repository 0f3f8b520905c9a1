// The recording device that logic tests of the preview and the game draw into.
#include "support/RecordingDevice.h"

#include <gtest/gtest.h>

namespace test {
namespace {

using namespace shared;

// Each recorded draw keeps its own copy of the texture, material, cull mode and vertices, so later
// state changes do not alter draws already listed.
TEST(RecordingDeviceTest, RecordsEachDrawWithTheStateItWasDrawnIn) {
    RecordingDevice device;
    RgbaImage image{1, 1, {1, 2, 3, 255}};
    const TextureHandle texture = device.CreateTexture(image, 0x010203);
    ASSERT_NE(texture, NoTexture);
    D3DMATERIAL7 material;
    material.emissive = {1, 0, 0, 0};
    D3DVERTEX vertices[3];
    // Marks the last vertex, so the check on draws[0] proves that all three were copied.
    vertices[2].x = 5;

    ASSERT_TRUE(device.BeginScene());
    ASSERT_TRUE(device.SetTexture(0, texture));
    ASSERT_TRUE(device.SetMaterial(material));
    ASSERT_TRUE(device.SetRenderState(D3DRENDERSTATE_CULLMODE, D3DCULL_NONE));
    ASSERT_TRUE(device.DrawPrimitive(D3DPT_TRIANGLELIST, vertices, 3));
    ASSERT_TRUE(device.SetTexture(0, NoTexture));
    ASSERT_TRUE(device.DrawPrimitive(D3DPT_TRIANGLELIST, vertices, 3));
    ASSERT_TRUE(device.EndScene());

    ASSERT_EQ(device.DrawCount(), 2);
    EXPECT_EQ(device.draws[0].texture, texture);
    EXPECT_EQ(device.draws[0].material, material);
    EXPECT_EQ(device.draws[0].cullMode, D3DCULL_NONE);
    EXPECT_EQ(device.draws[0].vertices[2].x, 5);
    EXPECT_EQ(device.draws[1].texture, NoTexture);
    // Going back to NoTexture counts as a change as well: one to bind the texture, one to unbind
    // it.
    EXPECT_EQ(device.textureChanges, 2);
    EXPECT_EQ(device.materialChanges, 1);
    EXPECT_EQ(device.cullChanges, 1);
    EXPECT_EQ(device.scenes, 1);
    EXPECT_EQ(device.textures.at(texture).colourKey, 0x010203u);
}

TEST(RecordingDeviceTest, RefusesWhatTheRealDeviceRefuses) {
    RecordingDevice device;
    D3DVERTEX vertices[3];
    EXPECT_FALSE(device.DrawPrimitive(D3DPT_TRIANGLELIST, vertices, 3));  // no scene
    EXPECT_FALSE(device.SetRenderState(D3DRENDERSTATE_CULLMODE, 0));
    // No texture has been created, so 42 is an unknown handle.
    EXPECT_FALSE(device.SetTexture(0, 42));
    // Every refused call is counted once, while the change and draw counters below move only on
    // success.
    EXPECT_EQ(device.refusedCalls, 3);
    EXPECT_EQ(device.cullChanges, 0);
    EXPECT_EQ(device.textureChanges, 0);
    EXPECT_EQ(device.DrawCount(), 0);
}

TEST(RecordingDeviceTest, KeptVertexBuffersDrawAndFillAnewLikeTheRealDevice) {
    RecordingDevice device;
    D3DVERTEX vertices[6];
    vertices[3].x = 7;
    const VertexBufferHandle buffer = device.CreateVertexBuffer(vertices, 6);
    ASSERT_NE(buffer, NoVertexBuffer);
    D3DVERTEX moved[6];
    moved[3].x = 9;
    EXPECT_TRUE(device.UpdateVertexBuffer(buffer, moved, 6));
    // An update must bring exactly as many vertices as the buffer was created with, here 6.
    EXPECT_FALSE(device.UpdateVertexBuffer(buffer, moved, 3));
    EXPECT_FALSE(device.UpdateVertexBuffer(buffer + 1, moved, 6));
    // Creating the buffer is the first upload and the accepted update the second; the two refused
    // ones do not count.
    EXPECT_EQ(device.bufferUploads, 2);
    ASSERT_TRUE(device.BeginScene());
    // Start 3 and count 3 draw vertices 3 to 5, so the marked vertex comes first in the record,
    // with the updated x of 9 instead of 7.
    ASSERT_TRUE(device.DrawPrimitiveVB(D3DPT_TRIANGLELIST, buffer, 3, 3));
    // 4 + 3 = 7 reaches past the six vertices in the buffer.
    EXPECT_FALSE(device.DrawPrimitiveVB(D3DPT_TRIANGLELIST, buffer, 4, 3));
    ASSERT_EQ(device.DrawCount(), 1);
    EXPECT_EQ(device.draws[0].vertices[0].x, 9);
    D3DVIEWPORT7 viewport;
    ASSERT_TRUE(device.GetViewport(viewport));
    EXPECT_EQ(viewport, (D3DVIEWPORT7{0, 0, 640, 480, 0, 1}));
}

TEST(RecordingDeviceTest, RunsOutOfTextureMemoryWhenTold) {
    RecordingDevice device;
    // Limits how many more textures can be created; once it is used up, CreateTexture returns
    // NoTexture.
    device.texturesLeft = 1;
    const RgbaImage image{1, 1, {0, 0, 0, 255}};
    const TextureHandle first = device.CreateTexture(image, std::nullopt);
    EXPECT_NE(first, NoTexture);
    EXPECT_EQ(device.CreateTexture(image, std::nullopt), NoTexture);
    ASSERT_TRUE(device.SetTexture(0, first));
    // Releasing the texture that is still bound must also unbind it, or the device would go on
    // holding a dead handle.
    device.ReleaseTexture(first);
    EXPECT_EQ(device.texture, NoTexture);
    EXPECT_EQ(device.released, std::vector<TextureHandle>{first});
}

TEST(RecordingDeviceTest, KeepsLightsLikeTheRealDevice) {
    RecordingDevice device;
    D3DLIGHT7 light;
    light.dvRange = 10;
    ASSERT_TRUE(device.SetLight(5, light));
    ASSERT_TRUE(device.LightEnable(5, true));
    EXPECT_TRUE(device.LightEnabled(5));
    ASSERT_TRUE(device.LightEnable(5, false));
    EXPECT_FALSE(device.LightEnabled(5));
    // An index that was never set or enabled reads as off.
    EXPECT_FALSE(device.LightEnabled(6));
}

}  // namespace
}  // namespace test
