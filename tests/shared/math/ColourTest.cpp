/*
 * Checks the conversion between float colour channels and 0xRRGGBB integers: rounding and clamping
 * of one channel, the place of each channel, and the round trip.
 */
#include "shared/math/Colour.h"

#include <gtest/gtest.h>

#include <cmath>

namespace shared {
namespace {

TEST(ColourTest, ChannelsRoundToTheNearestByteAndClamp) {
    // A channel is scaled by 255 and then rounded: 0.998 gives 254.49 and so 254, 0.5 gives 127.5
    // and so 128.
    const std::pair<float, int> cases[] = {
        {0.f, 0},    {1.f, 255},    {0.5f, 128}, {1.f / 255, 1}, {0.001f, 0},
        {0.003f, 1}, {0.998f, 254}, {-0.5f, 0},  {2.f, 255},     {NAN, 0},
    };
    for (const auto& [channel, byte] : cases) {
        SCOPED_TRACE(channel);
        EXPECT_EQ(ChannelToByte(channel), byte);
    }
}

TEST(ColourTest, PackPutsRedHighAndBlueLow) {
    EXPECT_EQ(PackColour(1, 0, 0), 0xFF0000u);
    EXPECT_EQ(PackColour(0, 0.5f, 1), 0x0080FFu);
    const Rgb rgb = UnpackColour(0x80FF00u);
    EXPECT_EQ(rgb, (Rgb{128 / 255.f, 1, 0}));
}

TEST(ColourTest, EveryByteSurvivesUnpackAndPack) {
    for (std::uint32_t byte = 0; byte < 256; ++byte) {
        // The three bytes differ from each other at every value, so swapped channels would show:
        // byte 0 packs to 0x00FF5A.
        const std::uint32_t packed = (byte << 16) | ((255 - byte) << 8) | (byte ^ 0x5A);
        const Rgb rgb = UnpackColour(packed);
        EXPECT_EQ(PackColour(rgb.r, rgb.g, rgb.b), packed) << byte;
    }
}

}  // namespace
}  // namespace shared
