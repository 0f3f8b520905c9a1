/*
 * Converts colours between float channels and one packed integer; packing sends each channel
 * through ChannelToByte, so an out-of-range value cannot spill into its neighbour.
 */
#include "shared/math/Colour.h"

#include <cmath>

namespace shared {

std::uint8_t ChannelToByte(float channel) {
    if (!(channel > 0)) return 0;  // also NaN
    if (channel >= 1) return 255;
    // lround takes halves away from zero: 0.5 gives 127.5 and so 128.
    return static_cast<std::uint8_t>(std::lround(channel * 255.0));
}

std::uint32_t PackColour(float r, float g, float b) {
    return (std::uint32_t{ChannelToByte(r)} << 16) | (std::uint32_t{ChannelToByte(g)} << 8) |
           std::uint32_t{ChannelToByte(b)};
}

Rgb UnpackColour(std::uint32_t packed) {
    return {static_cast<float>((packed >> 16) & 0xFF) / 255.0f,
            static_cast<float>((packed >> 8) & 0xFF) / 255.0f,
            static_cast<float>(packed & 0xFF) / 255.0f};
}

}  // namespace shared
