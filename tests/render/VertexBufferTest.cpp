// Vertex buffers of the OpenGL device: drawn as DrawPrimitive draws the same vertices,
// filled anew in place, and refused outside their range or with another count.
#include <gtest/gtest.h>

#include "support/GlTestContext.h"

namespace test {
namespace {

// Fixture whose material glows by itself, so a drawn pixel has the same known colour whatever the
// lights are.
class VertexBufferTest : public DeviceTest {
  protected:
    void SetUp() override {
        DeviceTest::SetUp();
        // The base SetUp may end without a device; the material can only be set on an existing
        // one.
        if (!device) return;
        shared::D3DMATERIAL7 glow;
        // On the screen this is 255, 128, 64: 0.5 * 255 is 127.5 and 0.25 * 255 is 63.75, hence
        // the tolerance of 1 in the tests.
        glow.emissive = {1, 0.5f, 0.25f, 1};
        ASSERT_TRUE(device->SetMaterial(glow));
    }
    void ClearTarget() {
        ASSERT_TRUE(device->Clear({0, 0, Size, Size},
                                  shared::D3DCLEAR_TARGET | shared::D3DCLEAR_ZBUFFER, 0, 1));
    }
    // The draw is checked with EXPECT so that a refused one still reaches EndScene and leaves no
    // scene open for what follows.
    void DrawBuffer(shared::VertexBufferHandle buffer, std::int32_t start, std::int32_t count) {
        ASSERT_TRUE(device->BeginScene());
        EXPECT_TRUE(device->DrawPrimitiveVB(shared::D3DPT_TRIANGLELIST, buffer, start, count));
        ASSERT_TRUE(device->EndScene());
    }
    // Reads the whole target back on each call, so it shows what has been drawn up to that moment.
    Pixel At(int x, int y) const { return PixelAt(device->ReadPixels(), x, y); }
};

// Left and right halves of the view at depth 2.
const auto Left = Square(-2, -1, 0, 1, 2);
// The two squares meet at x = 0. Pixel 16 lies in the left one and pixel 48 in the right one,
// which is how the tests tell them apart.
const auto Right = Square(0, -1, 2, 1, 2);

TEST_F(VertexBufferTest, DrawsTheSamePixelsAsDrawPrimitive) {
    Draw(Left);
    const shared::RgbaImage direct = device->ReadPixels();
    // Without the clear, the picture of the direct draw would still be there and the comparison
    // would pass even if the buffer drew nothing.
    ClearTarget();
    const shared::VertexBufferHandle buffer = device->CreateVertexBuffer(Left.data(), 6);
    ASSERT_NE(buffer, shared::NoVertexBuffer);
    DrawBuffer(buffer, 0, 6);
    EXPECT_EQ(device->ReadPixels().pixels, direct.pixels);
    // Equal images could both be empty, so one pixel inside and one outside the square are checked
    // as well.
    EXPECT_PIXEL_NEAR(At(16, 32), 255, 128, 64, 1);
    EXPECT_PIXEL_NEAR(At(48, 32), 0, 0, 0, 0);
}

TEST_F(VertexBufferTest, AnUpdateReplacesTheVerticesAndLeavesEarlierDrawsAlone) {
    const shared::VertexBufferHandle buffer = device->CreateVertexBuffer(Left.data(), 6);
    ASSERT_NE(buffer, shared::NoVertexBuffer);
    // Both draws and the update share one scene with no clear between them, so the final picture
    // must hold both halves. An update that reached vertices of a draw still pending would lose
    // the left one.
    ASSERT_TRUE(device->BeginScene());
    EXPECT_TRUE(device->DrawPrimitiveVB(shared::D3DPT_TRIANGLELIST, buffer, 0, 6));
    EXPECT_TRUE(device->UpdateVertexBuffer(buffer, Right.data(), 6));
    EXPECT_TRUE(device->DrawPrimitiveVB(shared::D3DPT_TRIANGLELIST, buffer, 0, 6));
    ASSERT_TRUE(device->EndScene());
    // The draw before the update still shows the left half.
    EXPECT_PIXEL_NEAR(At(16, 32), 255, 128, 64, 1);
    EXPECT_PIXEL_NEAR(At(48, 32), 255, 128, 64, 1);

    // On an empty target the buffer now shows the right half alone: the old vertices are gone.
    ClearTarget();
    DrawBuffer(buffer, 0, 6);
    EXPECT_PIXEL_NEAR(At(16, 32), 0, 0, 0, 0);
    EXPECT_PIXEL_NEAR(At(48, 32), 255, 128, 64, 1);
}

TEST_F(VertexBufferTest, RefusesUnknownBuffersRangesOutsideAndOtherCounts) {
    const shared::VertexBufferHandle buffer = device->CreateVertexBuffer(Left.data(), 6);
    ASSERT_NE(buffer, shared::NoVertexBuffer);
    ASSERT_TRUE(device->BeginScene());
    // Start 3 plus 6 vertices ends at 9, past the 6 in the buffer.
    EXPECT_FALSE(device->DrawPrimitiveVB(shared::D3DPT_TRIANGLELIST, buffer, 3, 6));
    EXPECT_FALSE(device->DrawPrimitiveVB(shared::D3DPT_TRIANGLELIST, buffer + 1, 0, 6));
    ASSERT_TRUE(device->EndScene());
    // Three vertices would fit, but an update must bring the count the buffer was created with.
    EXPECT_FALSE(device->UpdateVertexBuffer(buffer, Right.data(), 3));
    EXPECT_FALSE(device->UpdateVertexBuffer(buffer + 1, Right.data(), 6));
    DrawBuffer(buffer, 0, 6);  // still the left half
    EXPECT_PIXEL_NEAR(At(16, 32), 255, 128, 64, 1);
    EXPECT_PIXEL_NEAR(At(48, 32), 0, 0, 0, 0);
    device->ReleaseVertexBuffer(buffer);
    EXPECT_FALSE(device->UpdateVertexBuffer(buffer, Right.data(), 6));
}

}  // namespace
}  // namespace test
