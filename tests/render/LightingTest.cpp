// The D3D7 lighting equation of the OpenGL device, checked at the centre pixel of a
// quad at z = 2 in front of a camera at the origin. The four corners lie at the same
// distance and angle from a light on the z axis, so all of them get the same colour.
#include <gtest/gtest.h>

#include <cmath>

#include "support/GlTestContext.h"

namespace test {
namespace {

using namespace shared;

// sqrt(1 + 1 + 4), about 2.449.
const double CornerDistance = std::sqrt(6.0);    // from the origin to (+-1, +-1, 2)
// About 0.816, an angle of 35.3 degrees.
const double CornerCosine = 2 / std::sqrt(6.0);  // angle between +z and a corner

// With ambient and diffuse at 1, the pixel shows the light's own sum unscaled.
D3DMATERIAL7 White() {
    D3DMATERIAL7 m;
    m.diffuse = {1, 1, 1, 1};
    m.ambient = {1, 1, 1, 1};
    return m;
}

// Only ambient is set, so the result doesn't depend on normals. A constant attenuation of 1
// divides by 1 at every distance; tests that need falloff set the terms themselves.
D3DLIGHT7 PointLight(D3DCOLORVALUE ambient, float range = 100) {
    D3DLIGHT7 light;
    light.dltType = D3DLIGHT_POINT;
    light.dcvAmbient = ambient;
    light.dvRange = range;
    light.dvAttenuation0 = 1;
    return light;
}

class LightingTest : public DeviceTest {
  protected:
    // Using an index again replaces the light there, which the loops below rely on.
    void AddLight(std::int32_t index, const D3DLIGHT7& light) {
        ASSERT_TRUE(device->SetLight(index, light));
        ASSERT_TRUE(device->LightEnable(index, true));
    }
    // The default normal is zero and so takes no diffuse or specular light. Nothing is cleared
    // here: tests that draw in a loop clear colour and depth themselves, so that an earlier quad
    // can't stand in for a new one.
    Pixel Lit(const D3DMATERIAL7& material, D3DVECTOR normal = {}) {
        EXPECT_TRUE(device->SetMaterial(material));
        Draw(Square(-1, -1, 1, 1, 2, normal));
        return Centre();
    }
};

TEST_F(LightingTest, PointLightInRangeAddsItsAmbientToTheGlobalOne) {
    ASSERT_TRUE(device->SetRenderState(D3DRENDERSTATE_AMBIENT, 0x202020));
    AddLight(0, PointLight({0.5f, 0.5f, 0.5f, 0}));
    // 32 / 255 + 0.5 is about 0.625, or 159.5 of 255; the tolerance of 1 covers either rounding.
    const int expected = Byte(1 * (32 / 255.0 + 0.5));
    EXPECT_PIXEL_NEAR(Lit(White()), expected, expected, expected, 1);
}

TEST_F(LightingTest, MaterialAmbientScalesEachChannel) {
    ASSERT_TRUE(device->SetRenderState(D3DRENDERSTATE_AMBIENT, 0x204060));
    AddLight(0, PointLight({0.5f, 0.25f, 0, 0}));
    D3DMATERIAL7 m = White();
    m.ambient = {0.5f, 1, 0.8f, 0};
    // In bytes about 80, 128 and 77. Blue gets nothing from the light and shows the global ambient
    // alone, scaled by 0.8.
    EXPECT_PIXEL_NEAR(Lit(m), Byte(0.5 * (32 / 255.0 + 0.5)), Byte(1 * (64 / 255.0 + 0.25)),
                      Byte(0.8 * (96 / 255.0)), 1);
}

TEST_F(LightingTest, LightBeyondItsRangeGivesNothingNotEvenAmbient) {
    ASSERT_TRUE(device->SetRenderState(D3DRENDERSTATE_AMBIENT, 0x202020));
    struct Case {
        float range;
        int expected;
    };
    // The quad's centre is only 2 away, within both ranges, yet range 2.4 leaves it at the global
    // 32: light is worked out at the corners and carried inwards.
    const Case cases[] = {{2.4f, 32}, {2.5f, Byte(32 / 255.0 + 0.5)}};  // corners at 2.449
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        AddLight(0, PointLight({0.5f, 0.5f, 0.5f, 0}, c.range));
        ASSERT_TRUE(device->Clear({0, 0, Size, Size}, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1));
        EXPECT_PIXEL_NEAR(Lit(White()), c.expected, c.expected, c.expected, 1);
    }
}

TEST_F(LightingTest, AttenuationDividesByTheDistanceTerms) {
    struct Case {
        float a0, a1, a2;
    };
    // At distance 2.449 the divisors are 2.449, 0.5 + 0.25 * 6 = 2, and 2, giving about 104, 128
    // and 128.
    const Case cases[] = {{0, 1, 0}, {0.5f, 0, 0.25f}, {2, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a0 << " " << c.a1 << " " << c.a2);
        D3DLIGHT7 light = PointLight({1, 1, 1, 0});
        light.dvAttenuation0 = c.a0;
        light.dvAttenuation1 = c.a1;
        light.dvAttenuation2 = c.a2;
        AddLight(0, light);
        const double d = CornerDistance;
        const int expected = Byte(1 / (c.a0 + c.a1 * d + c.a2 * d * d));
        ASSERT_TRUE(device->Clear({0, 0, Size, Size}, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1));
        EXPECT_PIXEL_NEAR(Lit(White()), expected, expected, expected, 1);
    }
}

TEST_F(LightingTest, EmissiveAdds) {
    ASSERT_TRUE(device->SetRenderState(D3DRENDERSTATE_AMBIENT, 0x202020));
    AddLight(0, PointLight({0.25f, 0.25f, 0.25f, 0}));
    D3DMATERIAL7 m = White();
    m.emissive = {0.5f, 0, 0.25f, 0};
    // Ambient comes to about 0.375, so red is 0.875, green 0.375 and blue 0.625, all below the
    // point where they would saturate.
    const double ambient = 32 / 255.0 + 0.25;
    EXPECT_PIXEL_NEAR(Lit(m), Byte(0.5 + ambient), Byte(ambient), Byte(0.25 + ambient), 1);
}

TEST_F(LightingTest, NoLightAndNoAmbientLeaveTheQuadBlack) {
    // Cleared to white, so that black proves the quad was drawn and not merely missing.
    ASSERT_TRUE(device->Clear({0, 0, Size, Size}, D3DCLEAR_TARGET, 0xFFFFFF, 1));
    EXPECT_PIXEL_NEAR(Lit(White()), 0, 0, 0, 0);
}

TEST_F(LightingTest, DisabledLightsGiveNothing) {
    AddLight(4, PointLight({0.5f, 0.5f, 0.5f, 0}));
    ASSERT_TRUE(device->LightEnable(4, false));
    EXPECT_PIXEL_NEAR(Lit(White()), 0, 0, 0, 0);
}

// The light shines straight at the quad at full strength, so the zero normal alone keeps it black.
TEST_F(LightingTest, ZeroNormalsGetNoDiffuseLight) {
    D3DLIGHT7 light;
    light.dltType = D3DLIGHT_DIRECTIONAL;
    light.dcvDiffuse = {1, 1, 1, 0};
    light.dvDirection = {0, 0, 1};
    AddLight(0, light);
    EXPECT_PIXEL_NEAR(Lit(White()), 0, 0, 0, 0);
}

TEST_F(LightingTest, DirectionalDiffuseFollowsTheAngleToTheNormal) {
    struct Case {
        const char* name;
        D3DVECTOR direction;
        double cosine;
    };
    // The direction is the way the light travels, so (0, 0, 1) meets the normal (0, 0, -1) head
    // on. (0, -3, 3) has length 4.243 and must be normalised: 3 / 4.243 = 0.707. From behind the
    // cosine would be -1 and is held at 0.
    const Case cases[] = {
        {"straight on", {0, 0, 1}, 1},
        {"at 45 degrees, not normalised", {0, -3, 3}, std::sqrt(0.5)},
        {"from behind", {0, 0, -1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        D3DLIGHT7 light;
        light.dltType = D3DLIGHT_DIRECTIONAL;
        light.dcvDiffuse = {0.8f, 0.4f, 0.2f, 0};
        light.dvDirection = c.direction;
        light.dvRange = 0;  // no range for directional lights
        AddLight(0, light);
        D3DMATERIAL7 m = White();
        m.diffuse = {1, 0.5f, 1, 1};
        ASSERT_TRUE(device->Clear({0, 0, Size, Size}, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1));
        // Light and material multiply per channel: head on that is 204, 51 and 51.
        EXPECT_PIXEL_NEAR(Lit(m, {0, 0, -1}), Byte(0.8 * c.cosine), Byte(0.5 * 0.4 * c.cosine),
                          Byte(0.2 * c.cosine), 1);
    }
}

TEST_F(LightingTest, SpotFactorInsideBetweenAndOutsideTheCone) {
    const double rho = CornerCosine;  // 35.3 degrees off the spot's axis
    struct Case {
        const char* name;
        float thetaDegrees, phiDegrees, falloff;
        double factor;
    };
    // Theta and phi are full cone angles, so half of each is used: dividing by 360 turns 40 into
    // 20 degrees and 120 into 60.
    const double cosTheta = std::cos(40 * M_PI / 360), cosPhi = std::cos(120 * M_PI / 360);
    // The corners are 35.3 degrees off the axis: within half of 90, beyond half of 60. Between the
    // cones the factor is (0.816 - 0.5) / (0.940 - 0.5), about 0.72, and falloff 2 squares it to
    // about 0.52.
    const Case cases[] = {
        {"inside the inner cone", 90, 120, 1, 1},
        {"outside the outer cone", 30, 60, 1, 0},
        {"between, falloff 2", 40, 120, 2, std::pow((rho - cosPhi) / (cosTheta - cosPhi), 2)},
        {"between, falloff 1", 40, 120, 1, (rho - cosPhi) / (cosTheta - cosPhi)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        D3DLIGHT7 light = PointLight({1, 1, 1, 0});
        light.dltType = D3DLIGHT_SPOT;
        light.dvDirection = {0, 0, 1};
        light.dvTheta = static_cast<float>(c.thetaDegrees * M_PI / 180);
        light.dvPhi = static_cast<float>(c.phiDegrees * M_PI / 180);
        light.dvFalloff = c.falloff;
        AddLight(0, light);
        ASSERT_TRUE(device->Clear({0, 0, Size, Size}, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1));
        const int expected = Byte(c.factor);
        EXPECT_PIXEL_NEAR(Lit(White()), expected, expected, expected, 1);
    }
}

TEST_F(LightingTest, SumSaturatesAtOnePerChannel) {
    // Light colours in 0..255 units, as the light editor hands them over.
    AddLight(0, PointLight({255, 255, 255, 0}));
    D3DMATERIAL7 m = White();
    // Green tells when the limit applies: 0.5 * 255 is far above 1 and saturates, whereas a light
    // colour cut to 1 beforehand would give only half. Blue stays 0 whatever the light's strength.
    m.ambient = {1, 0.5f, 0, 0};
    EXPECT_PIXEL_NEAR(Lit(m), 255, 255, 0, 0);
}

TEST_F(LightingTest, LightsAddUpBeforeSaturating) {
    AddLight(0, PointLight({0.3f, 0.6f, 0.1f, 0}));
    AddLight(9, PointLight({0.3f, 0.6f, 0.1f, 0}));
    // Red is 0.6 and blue 0.2, while green reaches 1.2 and is cut to 1.
    EXPECT_PIXEL_NEAR(Lit(White()), Byte(0.6), 255, Byte(0.2), 1);
}

TEST_F(LightingTest, SpecularOnlyWhenEnabled) {
    // A light at the eye: for each corner H is the direction to the eye, N.H = 2 / sqrt(6).
    D3DLIGHT7 light = PointLight({0, 0, 0, 0});
    light.dcvSpecular = {1, 1, 1, 0};
    AddLight(0, light);
    D3DMATERIAL7 m;
    m.specular = {1, 0.5f, 0, 0};
    m.power = 2;
    // The square of 2 / sqrt(6) is 4 / 6, so red is 170 and green 85. The first draw comes before
    // the state is switched on and must show no highlight.
    const double highlight = std::pow(CornerCosine, 2);
    EXPECT_PIXEL_NEAR(Lit(m, {0, 0, -1}), 0, 0, 0, 0);
    ASSERT_TRUE(device->SetRenderState(D3DRENDERSTATE_SPECULARENABLE, D3DTRUE));
    EXPECT_PIXEL_NEAR(Lit(m, {0, 0, -1}), Byte(highlight), Byte(0.5 * highlight), 0, 1);
    EXPECT_PIXEL_NEAR(Lit(m, {0, 0, 0}), 0, 0, 0, 0);  // zero normals: no highlight
}

TEST_F(LightingTest, SixteenLightsAtOnceTheLowestIndicesWin) {
    // Sixteen lights of 0.05 each, then a bright one at a higher index that is left out.
    for (int i = 0; i < 16; ++i)
        AddLight(i * 7, PointLight({0.05f, 0.05f, 0.05f, 0}));
    AddLight(1000, PointLight({1, 1, 1, 0}));
    // 16 * 0.05 = 0.8, or 204; if the light at index 1000 counted too, the sum would saturate at
    // 255. The sixteen indices run from 0 to 105 with gaps, so they needn't be consecutive.
    const int expected = Byte(16 * 0.05);
    EXPECT_PIXEL_NEAR(Lit(White()), expected, expected, expected, 1);
}

TEST_F(LightingTest, LightsStayInTheWorldWhenTheCameraMoves) {
    // The light sits 10 m behind the quad with range 9: out of reach from the corners
    // whatever the camera does.
    AddLight(0, [] {
        D3DLIGHT7 light = PointLight({1, 1, 1, 0}, 9);
        light.dvPosition = {0, 0, 12};
        return light;
    }());
    // A light that wrongly moved with the camera would end up at z = 9, about 7.1 from the corners
    // and within its range of 9, and the quad would light up.
    LookFrom({0, 0, -3}, {0, 0, 2});
    EXPECT_PIXEL_NEAR(Lit(White()), 0, 0, 0, 0);
    ASSERT_TRUE(device->Clear({0, 0, Size, Size}, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1));
    // The corners are sqrt(1 + 1 + 100), about 10.1, from the light, so range 11 reaches them
    // where 9 did not.
    D3DLIGHT7 reaching = PointLight({1, 1, 1, 0}, 11);
    reaching.dvPosition = {0, 0, 12};
    AddLight(0, reaching);
    EXPECT_PIXEL_NEAR(Lit(White()), 255, 255, 255, 0);
}

TEST_F(LightingTest, WithLightingOffTheQuadIsWhite) {
    ASSERT_TRUE(device->SetRenderState(D3DRENDERSTATE_LIGHTING, D3DFALSE));
    // An empty material and no light would give black with lighting on; with it off neither plays
    // a part.
    EXPECT_PIXEL_NEAR(Lit(D3DMATERIAL7{}), 255, 255, 255, 0);
}

}  // namespace
}  // namespace test
