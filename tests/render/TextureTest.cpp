// Texture stage 0 of the OpenGL device: modulation with the lit colour, orientation,
// filters and colour keys.
#include <gtest/gtest.h>

#include <initializer_list>

#include "support/GlTestContext.h"

namespace test {
namespace {

using namespace shared;

// An image from rows of packed 0xRRGGBB texels, top row first.
RgbaImage Image(std::initializer_list<std::initializer_list<D3DCOLOR>> rows) {
    // Each texel adds four bytes, red first: 0xC86432 becomes 200, 100, 50, 0. Rows must be
    // equally long, since the width is taken anew from each row and the last one decides; with
    // uneven rows the byte count would no longer be width * height * 4.
    RgbaImage image;
    image.height = static_cast<std::int32_t>(rows.size());
    for (const auto& row : rows) {
        image.width = static_cast<std::int32_t>(row.size());
        for (D3DCOLOR texel : row) {
            image.pixels.push_back(static_cast<std::uint8_t>(texel >> 16));
            image.pixels.push_back(static_cast<std::uint8_t>(texel >> 8));
            image.pixels.push_back(static_cast<std::uint8_t>(texel));
            image.pixels.push_back(0);  // the image's alpha plays no part
        }
    }
    return image;
}

// Fixture that starts each test at half light over a blue background. The lit colour is then grey
// 128, so a textured pixel shows its texel scaled by Half, and blue means that nothing was drawn
// there.
class TextureTest : public DeviceTest {
  protected:
    void SetUp() override {
        DeviceTest::SetUp();
        // A skip or a fatal failure inside the base SetUp only returns from that function, so it
        // has to be asked for here before the device is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // Half light: global ambient 0x808080 on a white ambient material.
        ASSERT_TRUE(device->SetRenderState(D3DRENDERSTATE_AMBIENT, 0x808080));
        // White ambient passes the global ambient through unchanged: 0x80 of 0xFF, the factor kept
        // in Half.
        D3DMATERIAL7 m;
        m.ambient = {1, 1, 1, 1};
        ASSERT_TRUE(device->SetMaterial(m));
        ASSERT_TRUE(device->Clear({0, 0, Size, Size}, D3DCLEAR_TARGET, 0x0000FF, 1));
    }
    // Creates a texture, with a colour key if one is given, and binds it to stage 0. The checks
    // are EXPECT because ASSERT needs a function returning void. The handle comes back for tests
    // that release or rebind it.
    TextureHandle Use(const RgbaImage& image, std::optional<D3DCOLOR> key = std::nullopt) {
        const TextureHandle texture = device->CreateTexture(image, key);
        EXPECT_NE(texture, NoTexture);
        EXPECT_TRUE(device->SetTexture(0, texture));
        return texture;
    }
    // The divisor is a double: 128 / 255 in integers would be 0.
    static constexpr double Half = 128 / 255.0;
};

TEST_F(TextureTest, TextureModulatesTheLitColour) {
    // With linear filters a sample can blend neighbouring texels. The four texels of this image
    // are equal, so a blend gives the same colour and the test measures modulation alone.
    ASSERT_TRUE(device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTFG_LINEAR));
    ASSERT_TRUE(device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTFN_LINEAR));
    Use(Image({{0xC86432, 0xC86432}, {0xC86432, 0xC86432}}));
    Draw(Square(-1, -1, 1, 1, 2));
    // 200 / 255 times 128 / 255 is about 0.394, or 100 of 255; the other channels come to about 50
    // and 25. The tolerance of 1 takes up rounding.
    EXPECT_PIXEL_NEAR(Centre(), Byte(200 / 255.0 * Half), Byte(100 / 255.0 * Half),
                      Byte(50 / 255.0 * Half), 1);
}

TEST_F(TextureTest, TopRowOfTheImageIsAtTvZero) {
    // Point filtering (the default): upper half red, lower half green, left/right alike.
    Use(Image({{0xFF0000, 0xFF0000}, {0x00FF00, 0x00FF00}}));
    // Full ambient leaves the texels unscaled, so the colours can be compared exactly.
    ASSERT_TRUE(device->SetRenderState(D3DRENDERSTATE_AMBIENT, 0xFFFFFF));
    Draw(Square(-1, -1, 1, 1, 2));
    const RgbaImage image = device->ReadPixels();
    // Row 20 lies in the upper half of the square and row 44 in the lower. An image uploaded
    // upside down would swap the two colours.
    EXPECT_PIXEL_NEAR(PixelAt(image, 32, 20), 255, 0, 0, 0);
    EXPECT_PIXEL_NEAR(PixelAt(image, 32, 44), 0, 255, 0, 0);
}

TEST_F(TextureTest, ATextureOfManyRowsGoesUpWholeWithItsKey) {
    // 2048 texels a row: more rows than one upload band holds. Thirds red, green, blue
    // from the top; green is the key.
    RgbaImage tall;
    // A row takes 2048 * 4 = 8192 bytes, so the 384 rows make 3 MB.
    tall.width = 2048;
    tall.height = 384;
    for (std::int32_t y = 0; y < tall.height; ++y)
        for (std::int32_t x = 0; x < tall.width; ++x) {
            // Rows 0 to 127 give 0, rows 128 to 255 give 1 and rows 256 to 383 give 2, which
            // selects the one channel that is lit.
            const int third = y / 128;
            tall.pixels.insert(tall.pixels.end(),
                               {static_cast<std::uint8_t>(third == 0 ? 255 : 0),
                                static_cast<std::uint8_t>(third == 1 ? 255 : 0),
                                static_cast<std::uint8_t>(third == 2 ? 255 : 0), 7});
        }
    ASSERT_TRUE(device->SetRenderState(D3DRENDERSTATE_AMBIENT, 0xFFFFFF));
    ASSERT_TRUE(device->SetRenderState(D3DRENDERSTATE_COLORKEYENABLE, D3DTRUE));
    // Black replaces the blue of SetUp, because the lowest third is blue itself and could not be
    // told from the old background.
    ASSERT_TRUE(device->Clear({0, 0, Size, Size}, D3DCLEAR_TARGET, 0x000000, 1));
    Use(tall, 0x00FF00);
    Draw(Square(-1, -1, 1, 1, 2));
    const RgbaImage image = device->ReadPixels();
    // One row is read in each third, so a band that was lost, shifted or uploaded without its key
    // shows up as a wrong colour.
    EXPECT_PIXEL_NEAR(PixelAt(image, 32, 19), 255, 0, 0, 0);
    EXPECT_PIXEL_NEAR(PixelAt(image, 32, 32), 0, 0, 0, 0);  // keyed: the background
    EXPECT_PIXEL_NEAR(PixelAt(image, 32, 45), 0, 0, 255, 0);
}

// Keying needs both a key on the texture and the render state switched on. The last case shows
// that the top byte of a key is ignored: 0xFFFF00FF still drops texels of 0xFF00FF.
TEST_F(TextureTest, ColourKeyDropsKeyedTexelsOnlyWhileEnabled) {
    struct Case {
        const char* name;
        std::optional<D3DCOLOR> key;
        bool keyingOn;
        // Whether the left column, which has the key colour, is expected on the screen.
        bool leftDrawn;
    };
    const Case cases[] = {
        {"keyed and on", 0xFF00FF, true, false},
        {"keyed but off", 0xFF00FF, false, true},
        {"no key, on", std::nullopt, true, true},
        {"key with an alpha byte", 0xFFFF00FF, true, false},
    };
    // The key is given when a texture is created, while keying is a render state, so each case
    // makes a texture of its own and sets the state again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this clear the left column drawn by an earlier case would still be there when
        // the last case expects the background.
        ASSERT_TRUE(
            device->Clear({0, 0, Size, Size}, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0x0000FF, 1));
        ASSERT_TRUE(
            device->SetRenderState(D3DRENDERSTATE_COLORKEYENABLE, c.keyingOn ? D3DTRUE : D3DFALSE));
        // Left column the key colour, right column white.
        const TextureHandle texture =
            Use(Image({{0xFF00FF, 0xFFFFFF}, {0xFF00FF, 0xFFFFFF}}), c.key);
        Draw(Square(-1, -1, 1, 1, 2));
        const RgbaImage image = device->ReadPixels();
        if (c.leftDrawn)
            EXPECT_PIXEL_NEAR(PixelAt(image, 24, 32), Byte(Half), 0, Byte(Half), 1);
        else
            EXPECT_PIXEL_NEAR(PixelAt(image, 24, 32), 0, 0, 255, 0);  // the background
        // White never matches the key, so the right column is drawn in each case; this shows that
        // the draw itself worked where the left one is missing.
        EXPECT_PIXEL_NEAR(PixelAt(image, 40, 32), Byte(Half), Byte(Half), Byte(Half), 1);
        device->ReleaseTexture(texture);
    }
}

// Keyed and plain textures take different programs: each draw sees the state of its
// moment, also state set while the other program drew last.
TEST_F(TextureTest, KeyedAndPlainDrawsTakeTheCurrentStateInTurn) {
    // Keying stays on throughout, so only the texture's key tells the two kinds of draw apart. The
    // white texel does not match the key, so both textures should give the same grey.
    ASSERT_TRUE(device->SetRenderState(D3DRENDERSTATE_COLORKEYENABLE, D3DTRUE));
    const TextureHandle keyed = device->CreateTexture(Image({{0xFFFFFF}}), 0xFF00FF);
    const TextureHandle plain = device->CreateTexture(Image({{0xFFFFFF}}), std::nullopt);
    struct Turn {
        TextureHandle texture;
        // Empty means that the ambient of the turn before stays in force.
        std::optional<D3DCOLOR> ambient;  // set before the draw
        int grey;                         // expected
    };
    // Each new ambient is followed by a draw with the other texture. In the fourth turn the keyed
    // texture must show 0x40, set while the plain one was drawing; a program still holding its
    // values from the first turn would give 0x80.
    const Turn turns[] = {{keyed, 0x808080, 0x80}, {plain, std::nullopt, 0x80},
                          {plain, 0x404040, 0x40}, {keyed, std::nullopt, 0x40},
                          {keyed, 0xC0C0C0, 0xC0}, {plain, std::nullopt, 0xC0}};
    for (const Turn& t : turns) {
        SCOPED_TRACE(t.grey);
        ASSERT_TRUE(
            device->Clear({0, 0, Size, Size}, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0x0000FF, 1));
        if (t.ambient) ASSERT_TRUE(device->SetRenderState(D3DRENDERSTATE_AMBIENT, *t.ambient));
        ASSERT_TRUE(device->SetTexture(0, t.texture));
        Draw(Square(-1, -1, 1, 1, 2));
        EXPECT_PIXEL_NEAR(Centre(), t.grey, t.grey, t.grey, 1);
    }
    device->ReleaseTexture(keyed);
    device->ReleaseTexture(plain);
}

// If keyed texels wrote depth, the invisible square at depth 2 would hide the one at depth 3 and
// the centre would stay blue.
TEST_F(TextureTest, KeyedTexelsWriteNoDepth) {
    ASSERT_TRUE(device->SetRenderState(D3DRENDERSTATE_COLORKEYENABLE, D3DTRUE));
    // Black is a valid key and differs from having none, which is an empty optional. The single
    // texel matches it, so the whole square is dropped.
    const TextureHandle keyed = Use(Image({{0x000000}}), 0x000000);
    Draw(Square(-1, -1, 1, 1, 2));  // fully keyed, near
    // With no texture bound, the second square shows the plain lit colour, and keying has no
    // texels to act on.
    ASSERT_TRUE(device->SetTexture(0, NoTexture));
    Draw(Square(-2, -2, 2, 2, 3));  // behind it, untextured
    EXPECT_PIXEL_NEAR(Centre(), Byte(Half), Byte(Half), Byte(Half), 1);
    device->ReleaseTexture(keyed);
}

TEST_F(TextureTest, ReleasingTheTextureInUseDrawsUntextured) {
    const TextureHandle texture = Use(Image({{0x00FF00}}));
    // Releasing a bound texture must also unbind it. The draw below then gives the lit grey
    // instead of green, and the refused SetTexture does not change that.
    device->ReleaseTexture(texture);
    EXPECT_FALSE(device->SetTexture(0, texture));
    Draw(Square(-1, -1, 1, 1, 2));
    EXPECT_PIXEL_NEAR(Centre(), Byte(Half), Byte(Half), Byte(Half), 1);
}

TEST_F(TextureTest, RefusesImagesThatDoNotHoldTheirPixels) {
    RgbaImage shortImage = Image({{0xFFFFFF, 0xFFFFFF}});
    // Two texels need 8 bytes; one fewer must be refused, or an upload would read past the end of
    // the pixels.
    shortImage.pixels.pop_back();
    EXPECT_EQ(device->CreateTexture(shortImage, std::nullopt), NoTexture);
    EXPECT_EQ(device->CreateTexture(RgbaImage{}, std::nullopt), NoTexture);
    // The buffer holds exactly the 4 MB that 1048576 texels need, so the refusal comes from the
    // width and not from missing pixels.
    RgbaImage huge;
    huge.width = 1 << 20;
    huge.height = 1;
    huge.pixels.resize(4u << 20);
    EXPECT_EQ(device->CreateTexture(huge, std::nullopt), NoTexture);
    // Stage 1 is refused even when asked to hold no texture.
    EXPECT_FALSE(device->SetTexture(1, NoTexture));
}

// OpenGL may give out the name of a deleted texture again. A device handle must not come back like
// that, or a stale one would silently select a newer texture.
TEST_F(TextureTest, HandlesAreNotReused) {
    const TextureHandle first = device->CreateTexture(Image({{0}}), std::nullopt);
    device->ReleaseTexture(first);
    const TextureHandle second = device->CreateTexture(Image({{0}}), std::nullopt);
    EXPECT_NE(first, second);
    // The old handle is tried while the second texture exists, the moment when reuse would let it
    // through.
    EXPECT_FALSE(device->SetTexture(0, first));
    EXPECT_TRUE(device->SetTexture(0, second));
}

}  // namespace
}  // namespace test
