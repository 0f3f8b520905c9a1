// Culling, depth, clears, viewport, orientation and presenting of the OpenGL device.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "support/GlTestContext.h"
#include "support/RequireAll.h"

namespace test {
namespace {

using namespace shared;

// A glowing material: emissive only, so no light is needed to see it.
D3DMATERIAL7 Glowing(float r, float g, float b) {
    // Emissive light needs neither normals nor lights, so a colour of 1 reads back as exactly 255.
    D3DMATERIAL7 m;
    m.emissive = {r, g, b, 1};
    return m;
}

D3DVECTOR Cross(const D3DVECTOR& a, const D3DVECTOR& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// One side of the quad under one cull mode; the name becomes the end of the test's name.
struct CullCase {
    const char* name;
    float eyeZ;  // the camera looks at the quad at z = 2 from this side
    std::uint32_t cullMode;
    bool drawn;
};

class CullTest : public DeviceTest, public testing::WithParamInterface<CullCase> {};

// The front side's corners run clockwise on screen, so culling clockwise faces (2) removes it and
// culling counter-clockwise faces (3) keeps it. Seen from behind, the same corners run the other
// way and the results swap.
TEST_P(CullTest, FrontSideIsDrawnWithThreeAndBackSideWithTwo) {
    const CullCase& c = GetParam();
    // Corners clockwise for a viewer on the -z side: the quad's normal points there.
    const std::array<Corner, 4> corners = {Corner{{-1, -1, 2}}, Corner{{-1, 1, 2}},
                                           Corner{{1, 1, 2}}, Corner{{1, -1, 2}}};
    const auto& p = corners[0].position;
    const auto& q = corners[1].position;
    const auto& r = corners[2].position;
    // The edges from the first corner are (0, 2, 0) and (2, 2, 0), so z is 0 * 2 - 2 * 2 = -4. The
    // check below guards the corner order on which the whole table rests.
    const D3DVECTOR normal =
        Cross({q.x - p.x, q.y - p.y, q.z - p.z}, {r.x - p.x, r.y - p.y, r.z - p.z});
    ASSERT_LT(normal.z, 0);  // the front side faces -z

    LookFrom({0, 0, c.eyeZ}, {0, 0, 2});
    ASSERT_TRUE(device->SetMaterial(Glowing(1, 1, 1)));
    ASSERT_TRUE(device->SetRenderState(D3DRENDERSTATE_CULLMODE, c.cullMode));
    Draw(PolyVertices(corners));
    const Pixel centre = Centre();
    EXPECT_EQ(centre.r, c.drawn ? 255 : 0);
}

// Eyes at z = -2 and z = 6 are both 4 away from the quad at z = 2, so the two sides fill the same
// part of the target.
INSTANTIATE_TEST_SUITE_P(CullModes, CullTest,
                         testing::Values(CullCase{"FrontNone", -2, D3DCULL_NONE, true},
                                         CullCase{"FrontCw", -2, D3DCULL_CW, false},
                                         CullCase{"FrontCcw", -2, D3DCULL_CCW, true},
                                         CullCase{"BackNone", 6, D3DCULL_NONE, true},
                                         CullCase{"BackCw", 6, D3DCULL_CW, true},
                                         CullCase{"BackCcw", 6, D3DCULL_CCW, false}),
                         [](const testing::TestParamInfo<CullCase>& testInfo) {
                             // GoogleTest wants these names unique and made of letters, digits and
                             // underscores.
                             return testInfo.param.name;
                         });

// No cull mode is set here, so this pins the device's starting state: a quad that shows from the
// front is gone from behind.
TEST_F(DeviceTest, DefaultCullModeHidesTheBackSide) {
    LookFrom({0, 0, 6}, {0, 0, 2});
    ASSERT_TRUE(device->SetMaterial(Glowing(1, 1, 1)));
    Draw(Square(-1, -1, 1, 1, 2));
    EXPECT_EQ(Centre().r, 0);
}

TEST_F(DeviceTest, UpIsTheTopRowAndRightIsTheRightColumn) {
    ASSERT_TRUE(device->SetMaterial(Glowing(1, 0, 0)));
    Draw(Square(0.2f, 0.2f, 1.8f, 1.8f, 2));  // upper right quarter
    const RgbaImage image = device->ReadPixels();
    // Image rows count from the top, so (48, 16) is up and to the right. The other three quarters
    // must stay black, which catches a flip along either axis.
    EXPECT_EQ(PixelAt(image, 48, 16).r, 255);
    EXPECT_EQ(PixelAt(image, 16, 16).r, 0);
    EXPECT_EQ(PixelAt(image, 48, 48).r, 0);
    EXPECT_EQ(PixelAt(image, 16, 48).r, 0);
}

TEST_F(DeviceTest, NearerQuadWinsWhateverTheDrawOrder) {
    const auto nearQuad = Square(-1, -1, 1, 1, 2);
    const auto farQuad = Square(-3, -3, 3, 3, 4);
    for (bool nearFirst : {true, false}) {
        SCOPED_TRACE(nearFirst ? "near first" : "far first");
        // Depth is cleared along with colour, or the second round would start from the first one's
        // picture and depths and could pass on leftovers.
        ASSERT_TRUE(device->Clear({0, 0, Size, Size}, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1));
        ASSERT_TRUE(device->BeginScene());
        for (int pass = 0; pass < 2; ++pass) {
            // With nearFirst true, pass 0 draws the near quad and pass 1 the far one; with it
            // false, pass 0 gives false == ... the far quad, and pass 1 the near one.
            const bool drawNear = (pass == 0) == nearFirst;
            ASSERT_TRUE(device->SetMaterial(drawNear ? Glowing(1, 0, 0) : Glowing(0, 1, 0)));
            const auto& quad = drawNear ? nearQuad : farQuad;
            ASSERT_TRUE(device->DrawPrimitive(D3DPT_TRIANGLELIST, quad.data(), 6));
        }
        ASSERT_TRUE(device->EndScene());
        EXPECT_PIXEL_NEAR(Centre(), 255, 0, 0, 0);
        // Pixel (10, 10) lies outside the near quad but inside the far one, so green there proves
        // that the far quad was drawn and lost only where it was covered.
        EXPECT_PIXEL_NEAR(PixelAt(device->ReadPixels(), 10, 10), 0, 255, 0, 0);
    }
}

// The near quad is drawn first, so a depth test still at work would keep the centre red.
TEST_F(DeviceTest, WithoutDepthTestTheLastDrawWins) {
    ASSERT_TRUE(device->SetRenderState(D3DRENDERSTATE_ZENABLE, D3DZB_FALSE));
    ASSERT_TRUE(device->BeginScene());
    ASSERT_TRUE(device->SetMaterial(Glowing(1, 0, 0)));
    const auto nearQuad = Square(-1, -1, 1, 1, 2);
    ASSERT_TRUE(device->DrawPrimitive(D3DPT_TRIANGLELIST, nearQuad.data(), 6));
    ASSERT_TRUE(device->SetMaterial(Glowing(0, 1, 0)));
    const auto farQuad = Square(-3, -3, 3, 3, 4);
    ASSERT_TRUE(device->DrawPrimitive(D3DPT_TRIANGLELIST, farQuad.data(), 6));
    ASSERT_TRUE(device->EndScene());
    EXPECT_PIXEL_NEAR(Centre(), 0, 255, 0, 0);
}

TEST_F(DeviceTest, DepthClearedToAValueHidesWhatLiesBehindIt) {
    // Depth of z = 4 with near 0.01 and far 1000 is about 0.9975; clear depth to 0.5.
    ASSERT_TRUE(device->Clear({0, 0, Size, Size}, D3DCLEAR_ZBUFFER, 0, 0.5f));
    ASSERT_TRUE(device->SetMaterial(Glowing(1, 1, 1)));
    // The quad's 0.9975 is farther than the stored 0.5 and fails the test; against a depth cleared
    // to 1 it would pass.
    Draw(Square(-3, -3, 3, 3, 4));
    EXPECT_EQ(Centre().r, 0);
}

// The blend factors are left at their starting values, which must act as one for the source and
// zero for the target: red replaces the blue in full even with alpha 0.
TEST_F(DeviceTest, AlphaBlendingAloneChangesNothing) {
    ASSERT_TRUE(device->Clear({0, 0, Size, Size}, D3DCLEAR_TARGET, 0x0000FF, 1));
    ASSERT_TRUE(device->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, D3DTRUE));
    D3DMATERIAL7 seeThrough = Glowing(1, 0, 0);
    seeThrough.diffuse.a = 0;  // alpha 0 everywhere
    ASSERT_TRUE(device->SetMaterial(seeThrough));
    Draw(Square(-1, -1, 1, 1, 2));
    EXPECT_PIXEL_NEAR(Centre(), 255, 0, 0, 0);
}

TEST_F(DeviceTest, BlendFactorsMixWithTheTarget) {
    ASSERT_TRUE(device->Clear({0, 0, Size, Size}, D3DCLEAR_TARGET, 0x0000FF, 1));
    ASSERT_TRUE(device->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, D3DTRUE));
    ASSERT_TRUE(device->SetRenderState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA));
    ASSERT_TRUE(device->SetRenderState(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA));
    D3DMATERIAL7 half = Glowing(1, 0, 0);
    // The alpha used for blending is the diffuse one, although the emissive colour carries an
    // alpha of 1. Red gives 0.5 * 255 = 127.5 and the blue target keeps as much, hence the
    // tolerance of 1.
    half.diffuse.a = 0.5f;
    ASSERT_TRUE(device->SetMaterial(half));
    Draw(Square(-1, -1, 1, 1, 2));
    EXPECT_PIXEL_NEAR(Centre(), 128, 0, 128, 1);
}

TEST_F(DeviceTest, ClearTakesRectanglesFromTheTopLeft) {
    // Right and bottom are exclusive: the rectangle covers columns 0 to 15 and rows 0 to 7, so
    // (15, 7) is coloured while (16, 7) and (15, 8) are not.
    ASSERT_TRUE(device->Clear({0, 0, 16, 8}, D3DCLEAR_TARGET, 0xFF8000, 1));
    const RgbaImage image = device->ReadPixels();
    EXPECT_PIXEL_NEAR(PixelAt(image, 0, 0), 255, 128, 0, 0);
    EXPECT_PIXEL_NEAR(PixelAt(image, 15, 7), 255, 128, 0, 0);
    EXPECT_PIXEL_NEAR(PixelAt(image, 16, 7), 0, 0, 0, 0);
    EXPECT_PIXEL_NEAR(PixelAt(image, 15, 8), 0, 0, 0, 0);
    // OpenGL itself counts rows from the bottom; without the conversion this corner would be
    // coloured.
    EXPECT_PIXEL_NEAR(PixelAt(image, 0, Size - 1), 0, 0, 0, 0);
    // Every fourth byte is alpha. It reads 255 in cleared and untouched pixels alike, though the
    // clear colour's top byte is 0.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4)
        ASSERT_EQ(image.pixels[i], 255);
}

TEST_F(DeviceTest, ViewportPlacesAndClipsTheScene) {
    // The left half of the target: the scene is squeezed into it, nothing leaks right.
    ASSERT_TRUE(device->SetViewport({0, 0, Size / 2, Size, 0, 1}));
    // The viewport is set before this clear on purpose: the rectangle names the whole target, and
    // white at (48, 32) would show that the clear had ignored the viewport.
    ASSERT_TRUE(device->Clear({0, 0, Size, Size}, D3DCLEAR_TARGET, 0xFFFFFF, 1));
    ASSERT_TRUE(device->SetMaterial(Glowing(1, 0, 0)));
    Draw(Square(-3, -3, 3, 3, 2));  // wider than the view
    const RgbaImage image = device->ReadPixels();
    EXPECT_PIXEL_NEAR(PixelAt(image, 16, 32), 255, 0, 0, 0);
    EXPECT_PIXEL_NEAR(PixelAt(image, 48, 32), 0, 0, 0, 0);  // the clear kept to the viewport
}

TEST_F(DeviceTest, DrawsOnlyInsideAScene) {
    ASSERT_TRUE(device->SetMaterial(Glowing(1, 1, 1)));
    const auto quad = Square(-1, -1, 1, 1, 2);
    EXPECT_FALSE(device->DrawPrimitive(D3DPT_TRIANGLELIST, quad.data(), 6));
    EXPECT_EQ(Centre().r, 0);
    ASSERT_TRUE(device->BeginScene());
    // Too few vertices for a triangle is no error inside a scene: the call succeeds and draws
    // nothing. Outside a scene even a full quad is refused.
    EXPECT_TRUE(device->DrawPrimitive(D3DPT_TRIANGLELIST, quad.data(), 0));
    EXPECT_TRUE(device->DrawPrimitive(D3DPT_TRIANGLELIST, quad.data(), 2));  // no triangle
    ASSERT_TRUE(device->EndScene());
    EXPECT_EQ(Centre().r, 0);
}

TEST_F(DeviceTest, SurvivesOtherCodeChangingTheContextsState) {
    ASSERT_TRUE(device->SetMaterial(Glowing(1, 1, 1)));
    // These calls go round the device, so it can't know of them. A one-pixel scissor and viewport,
    // a closed colour mask or the window's framebuffer in place of the target would each spoil the
    // picture unless the device sets its own state again before drawing.
    glUseProgram(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glViewport(0, 0, 1, 1);
    glDisable(GL_DEPTH_TEST);
    Draw(Square(-1, -1, 1, 1, 2));
    EXPECT_PIXEL_NEAR(Centre(), 255, 255, 255, 0);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

TEST_F(DeviceTest, RendererKindFollowsTheRenderer) {
    // Under Xvfb and EGL offscreen the renderer is llvmpipe; a machine with a GPU may give
    // its hardware renderer instead, which must not be reported as software.
    const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // These are Mesa's software renderers. The name is searched rather than compared, as the
    // string can carry more, such as the LLVM version.
    const bool software = renderer.find("llvmpipe") != std::string::npos ||
                          renderer.find("softpipe") != std::string::npos ||
                          renderer.find("swrast") != std::string::npos;
    EXPECT_EQ(device->Kind(), software ? RendererKind::Software : RendererKind::Hardware)
        << renderer;
}

TEST_F(DeviceTest, RefusesAnImpossibleTarget) {
    std::string error;
    EXPECT_EQ(GlDevice::Create(0, 480, error), nullptr);
    EXPECT_FALSE(error.empty());
    // Emptied so that the second refusal has to write its own message and can't pass on the first
    // one's.
    error.clear();
    EXPECT_EQ(GlDevice::Create(1 << 20, 480, error), nullptr);
    EXPECT_FALSE(error.empty());
}

TEST_F(DeviceTest, PresentScalesTheTargetOverTheWindow) {
    std::string error;
    SDL_Window* window = GlTestContext::Get(error)->Window();
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    ASSERT_GT(width, 1);
    ASSERT_GT(height, 1);
    // Top half green, bottom half red.
    ASSERT_TRUE(device->Clear({0, 0, Size, Size / 2}, D3DCLEAR_TARGET, 0x00FF00, 1));
    ASSERT_TRUE(device->Clear({0, Size / 2, Size, Size}, D3DCLEAR_TARGET, 0xFF0000, 1));
    device->Present(width, height);
    std::vector<std::uint8_t> top(4), bottom(4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // glReadPixels counts rows from the bottom, so height - 2 is near the window's top and must be
    // green, while row 1 is near its bottom and must be red. A picture presented upside down would
    // swap them.
    glReadPixels(width / 2, height - 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, top.data());
    glReadPixels(width / 2, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, bottom.data());
    EXPECT_EQ(top[0], 0);
    EXPECT_EQ(top[1], 255);
    EXPECT_EQ(bottom[0], 255);
    EXPECT_EQ(bottom[1], 0);
}

}  // namespace
}  // namespace test
