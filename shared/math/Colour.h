// Packed 32-bit colours, 8 bits per channel (0x00RRGGBB): channels 0..1 are
// packed by rounding to the nearest step of 1/255 and unpacked as byte / 255.
#pragma once

#include <cstdint>

namespace shared {

struct Rgb {
    float r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Channel 0..1 to a byte, rounded to nearest; values outside are clamped.
std::uint8_t ChannelToByte(float channel);
std::uint32_t PackColour(float r, float g, float b);
Rgb UnpackColour(std::uint32_t packed);

}  // namespace shared
