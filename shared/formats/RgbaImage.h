// A decoded bitmap: what the bitmap readers give and the device makes textures of.
#pragma once

#include <cstdint>
#include <vector>

namespace shared {

// Pixels as bytes R, G, B, A, rows from the top; pixels.size() == 4 * width * height.
struct RgbaImage {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> pixels;
};

}  // namespace shared
