/*
 * Pins down the default light and material that LightTemplate and MatTemplate return. The light
 * form starts new lights from this light and falls back on its values, so a change here also shows
 * in that form's tests.
 */
#include "editor/lights/LightTemplate.h"

#include <gtest/gtest.h>

namespace quobix {
namespace {

TEST(LightTemplateTest, IsAWhitePointLightOfRange100) {
    const shared::D3DLIGHT7& l = LightTemplate();
    EXPECT_EQ(l.dltType, shared::D3DLIGHT_POINT);
    const shared::D3DCOLORVALUE white{255, 255, 255, 0};
    EXPECT_EQ(l.dcvAmbient, white);
    EXPECT_EQ(l.dcvDiffuse, white);
    EXPECT_EQ(l.dcvSpecular, white);
    EXPECT_EQ(l.dvPosition, (shared::D3DVECTOR{0, 0, 0}));
    EXPECT_EQ(l.dvDirection, (shared::D3DVECTOR{0, 0, 0}));
    EXPECT_EQ(l.dvRange, 100);
    EXPECT_EQ(l.dvFalloff, 1);
    EXPECT_EQ(l.dvAttenuation0, 0);
    // Only the linear term is set, so in Direct3D brightness falls as 1 / distance.
    EXPECT_EQ(l.dvAttenuation1, 1);
    EXPECT_EQ(l.dvAttenuation2, 0);
    // Half of phi, using 3.1415 for pi, so the form shows 90 and 180 degrees.
    EXPECT_EQ(l.dvTheta, 1.57075f);
    EXPECT_EQ(l.dvPhi, 3.1415f);
}

TEST(LightTemplateTest, MaterialReflectsAmbientAndSpecularOnly) {
    const shared::D3DMATERIAL7& m = MatTemplate();
    EXPECT_EQ(m.diffuse, (shared::D3DCOLORVALUE{0, 0, 0, 0}));
    EXPECT_EQ(m.ambient, (shared::D3DCOLORVALUE{1, 1, 1, 0}));
    EXPECT_EQ(m.specular, (shared::D3DCOLORVALUE{1, 1, 1, 0}));
    EXPECT_EQ(m.emissive, (shared::D3DCOLORVALUE{0, 0, 0, 0}));
    EXPECT_EQ(m.power, 0);
}

}  // namespace
}  // namespace quobix
