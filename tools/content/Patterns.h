// Procedural bitmaps for the shipped content: the surfaces of the landscape and the
// game's models, and the game's pictures. Pixels are packed 0x00RRGGBB, row 0 at the
// top. Every pattern is a pure function of its size, so the content is the same on
// every build.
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
Bitmap BarkPattern(int width, int height);   // furrows running down the bitmap
Bitmap LeavesPattern(int width, int height);
Bitmap MetalPattern(int width, int height);  // gun metal, brushed along the width
Bitmap GripPattern(int width, int height);   // dark wood of a gun stock, grain along the width
Bitmap BrassPattern(int width, int height);
Bitmap SuitPattern(int width, int height);  // the bot's overall: coarse cloth with seams
Bitmap SkinPattern(int width, int height);
Bitmap FacePattern(int width, int height);   // skin with eyes, brows and a mouth, upright
Bitmap BloodPattern(int width, int height);  // a pool of blood filling the bitmap

// Pictures, any size: the menu background (light, so black menu texts read on it)
// and the start screen's title, the word BOLTO on a blue ground.
Bitmap BackgroundPicture(int width, int height);
Bitmap TitlePicture(int width, int height);

}  // namespace content
