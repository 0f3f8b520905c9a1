// Procedural texture bitmaps for the shipped content: grass, flagstones, crate planks
// and bricks. Pixels are packed 0x00RRGGBB, row 0 at the top. Every pattern is a
// pure function of its size, so the content is the same on every build.
#pragma once

#include <cstdint>
#include <vector>

namespace content {

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // width * height, row by row

    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Each tiles seamlessly with itself; width and height are powers of two.
Bitmap GrassPattern(int width, int height);
Bitmap StonePattern(int width, int height);  // square flagstones, four across
Bitmap WoodPattern(int width, int height);   // a crate face: frame, planks, one brace
Bitmap BrickPattern(int width, int height);  // bricks 16 x 8 pixels in running bond

}  // namespace content
