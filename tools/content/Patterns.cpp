/*
 * Computes pictures pixel by pixel from formulas, with no stored state or random generator, so a
 * pattern asked for twice at one size comes out the same. A pattern function hands a lambda to
 * Make, which calls it for each pixel and stores the colour it returns. The lambdas add up
 * brightness from Hash (grain of single pixels or blocks) and ValueNoise (soft patches), tint it
 * and finish in Pack. Each layer of noise has its own seed; two layers sharing one would rise and
 * fall together instead of looking independent.
 */
#include "tools/content/Patterns.h"

#include <algorithm>
#include <cmath>

namespace content {
namespace {

// Integer hash of a lattice point and a seed, 0 .. 1.
float Hash(int x, int y, std::uint32_t seed) {
    // Negative coordinates are fine: the cast to unsigned wraps, and so do the products. The
    // shifts then carry high bits down into the low 24 that are used.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^
                      static_cast<std::uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // 24 bits fit a float exactly, so both 0 and 1 can be returned.
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

// The remainder in C++ keeps the sign of the dividend, so the period is added and the remainder
// taken again: Wrap(-1, 8) goes -1, 7, 7. The period must be above zero.
int Wrap(int value, int period) {
    return ((value % period) + period) % period;
}

// Smooth value noise on a lattice of `cell` pixels that repeats after width x height.
float ValueNoise(int x, int y, int cell, int width, int height, std::uint32_t seed) {
    // At least one cell each way, so Wrap never gets a zero period. With a cell wider than the
    // picture all corners along that axis coincide and the noise is constant there.
    const int cellsX = std::max(1, width / cell), cellsY = std::max(1, height / cell);
    const float fx = static_cast<float>(x) / cell, fy = static_cast<float>(y) / cell;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0, ty = fy - y0;
    // Eases the blend so that its slope is zero at lattice lines, which hides the grid; a quarter
    // of the way, 0.25, becomes 0.156.
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    // Wrapping the corner numbers closes the seam: with width 64 and cell 16, pixel 63 lies in
    // cell 3 and blends towards corner 4, which is corner 0 again. This needs sides that are
    // multiples of the cell.
    auto corner = [&](int cx, int cy) { return Hash(Wrap(cx, cellsX), Wrap(cy, cellsY), seed); };
    const float top = corner(x0, y0) + (corner(x0 + 1, y0) - corner(x0, y0)) * sx;
    const float bottom = corner(x0, y0 + 1) + (corner(x0 + 1, y0 + 1) - corner(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

// Gives 0x00RRGGBB. Patterns may overshoot 1, so channels are clamped first; otherwise a large one
// would spill into its neighbour. Adding 0.5 rounds: 0.5 becomes 128.
std::uint32_t Pack(float r, float g, float b) {
    auto byte = [](float c) {
        return static_cast<std::uint32_t>(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return byte(r) << 16 | byte(g) << 8 | byte(b);
}

// shade(x, y) returns a packed colour and is called row by row from y = 0. All calls are over when
// Make returns, so a lambda may refer to the caller's locals.
template <class Shade>
Bitmap Make(int width, int height, Shade shade) {
    Bitmap bitmap{width, height, {}};
    bitmap.pixels.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.pixels[static_cast<std::size_t>(y) * width + x] = shade(x, y);
    return bitmap;
}

}  // namespace

Bitmap GrassPattern(int width, int height) {
    return Make(width, height, [=](int x, int y) {
        const float patches = ValueNoise(x, y, 16, width, height, 1);
        const float tufts = ValueNoise(x, y, 4, width, height, 2);
        const float blade = Hash(x, y, 3);
        // Stays within 0.52 .. 1.05; the blade term is centred on zero, so it adds grain without
        // changing the mean.
        const float light = 0.6f + 0.25f * patches + 0.12f * tufts + 0.16f * (blade - 0.5f);
        return Pack(0.42f * light, 0.78f * light + 0.05f * patches, 0.26f * light);
    });
}

Bitmap StonePattern(int width, int height) {
    const int size = std::max(2, width / 4);
    return Make(width, height, [=](int x, int y) {
        // Every other row of flagstones is shifted by half a stone.
        const int row = y / size;
        // Wrapping at the full width keeps a stone cut by the picture's edge in one piece: at
        // width 64 (size 16), x = 60 in row 1 gives 68, then 4, which is column 0 like the pixels
        // from x = 56 on.
        const int sx = Wrap(x + (row % 2) * size / 2, width);
        const int col = sx / size;
        const bool joint = sx % size == 0 || y % size == 0;
        const float stone = 0.45f + 0.2f * Hash(col, row, 4);
        const float grain = 0.1f * ValueNoise(x, y, 4, width, height, 5) + 0.06f * Hash(x, y, 6);
        // The pixel line just after a joint is lighter, like a worn rim. Joint pixels ignore it.
        const float edge = (sx % size == 1 || y % size == 1) ? 0.08f : 0.0f;
        const float light = joint ? 0.22f + 0.05f * Hash(x, y, 7) : stone + grain + edge;
        return Pack(light, light * 0.97f, light * 0.92f);
    });
}

Bitmap WoodPattern(int width, int height) {
    const int frame = std::max(2, width / 10);
    const int plank = std::max(2, height / 4);
    return Make(width, height, [=](int x, int y) {
        // The upright boards stop short of the corners, which belong to the top and bottom boards.
        const bool vertical = (x < frame || x >= width - frame) && y >= frame && y < height - frame;
        const int along = vertical ? x : y;  // the grain runs along each board
        // The sine varies across a board, with x on upright ones and y elsewhere, so its stripes
        // run lengthwise; the noise bends them.
        const float grain =
            0.07f * std::sin(along * 1.3f + 4.0f * ValueNoise(x, y, 8, width, height, 8)) +
            0.05f * Hash(x, y, 9);
        const int inset = std::min({x, y, width - 1 - x, height - 1 - y});
        // The brace runs from the lower-left to the upper-right corner.
        const int diagonal = std::abs(x - (height - 1 - y) * width / height);
        float light;
        // The order of the tests is the order of the layers: frame over brace over planks. The
        // 0.38 lines outline the frame and the brace.
        if (inset < frame) {
            light = inset == 0 || inset == frame - 1 ? 0.38f : 0.74f + grain;
        } else if (diagonal < frame) {
            light = diagonal >= frame - 1 ? 0.38f : 0.7f + grain;
        } else if (y % plank == 0) {
            light = 0.3f;  // gap between planks
        } else {
            // Hashing only the plank's number gives each plank a single tone of its own.
            light = 0.56f + 0.08f * Hash(0, y / plank, 10) + grain;
        }
        return Pack(light, light * 0.72f, light * 0.42f);
    });
}

Bitmap BrickPattern(int width, int height) {
    constexpr int brickW = 16, brickH = 8;
    return Make(width, height, [=](int x, int y) {
        const int row = y / brickH;
        // Odd rows move by 8 pixels, half a brick. For the bond to continue from tile to tile,
        // both sides should be multiples of 16.
        const int bx = Wrap(x + (row % 2) * brickW / 2, width);
        const bool mortar = y % brickH == brickH - 1 || bx % brickW == brickW - 1;
        if (mortar) {
            const float m = 0.68f + 0.08f * Hash(x, y, 11);
            return Pack(m, m * 0.97f, m * 0.9f);
        }
        const float tone = 0.12f * Hash(bx / brickW, row, 12);
        const float grit = 0.08f * Hash(x, y, 13) + 0.05f * ValueNoise(x, y, 4, width, height, 14);
        const float light = 0.6f + tone + grit;
        return Pack(light * 0.95f, light * 0.42f, light * 0.3f);
    });
}

Bitmap BarkPattern(int width, int height) {
    return Make(width, height, [=](int x, int y) {
        // Furrows: a wavy column pattern, stretched along the trunk.
        const float wave = ValueNoise(x, y, 8, width, height, 20);
        // Six whole waves across the width, so the columns meet at the seam; the noise shifts them
        // sideways by up to 5 radians, nearly one wave.
        const float ridge = 0.5f + 0.5f * std::sin(x * 6.283185f * 6 / width + 5 * wave);
        // A hard threshold, not a fade: the bottom of each wave drops to 45% brightness and reads
        // as a crack.
        const float crack = ridge < 0.22f ? 0.45f : 1.0f;
        const float grain = 0.12f * ValueNoise(x, y, 2, width, height, 21) + 0.06f * Hash(x, y, 22);
        const float light = (0.42f + 0.22f * ridge + grain) * crack;
        return Pack(light * 0.62f, light * 0.45f, light * 0.3f);
    });
}

Bitmap LeavesPattern(int width, int height) {
    return Make(width, height, [=](int x, int y) {
        const float clumps = ValueNoise(x, y, 8, width, height, 23);
        const float leaves = ValueNoise(x, y, 2, width, height, 24);
        const float speck = Hash(x, y, 25);
        float light = 0.35f + 0.35f * clumps + 0.25f * leaves;
        // Hits about 7% of the pixels. It comes before the darkening, so a speck in a gap is
        // dimmed too.
        if (speck > 0.93f) light += 0.2f;    // a leaf catching the light
        if (leaves < 0.25f) light *= 0.55f;  // gaps between the leaves
        return Pack(0.18f * light, 0.5f * light + 0.04f, 0.16f * light);
    });
}

Bitmap MetalPattern(int width, int height) {
    return Make(width, height, [=](int x, int y) {
        // One value for a whole row makes long horizontal streaks; the second hash varies them in
        // runs of 8 pixels.
        const float brushed = 0.06f * Hash(0, y, 26) + 0.03f * Hash(x / 8, y, 27);
        const float wear = 0.08f * ValueNoise(x, y, 16, width, height, 28);
        // A 3 x 3 pixel rivet at 14 .. 16 of every 32 pixels, so four on a 64 x 64 bitmap.
        const bool rivet =
            Wrap(x, 32) >= 14 && Wrap(x, 32) < 17 && Wrap(y, 32) >= 14 && Wrap(y, 32) < 17;
        const float light = 0.34f + brushed + wear + (rivet ? 0.25f : 0.0f);
        return Pack(light * 0.92f, light * 0.96f, light);
    });
}

Bitmap GripPattern(int width, int height) {
    return Make(width, height, [=](int x, int y) {
        // A band is about 7 pixels high, and the noise bends it by up to 6 radians, almost a full
        // band.
        const float grain =
            0.5f + 0.5f * std::sin(y * 0.9f + 6 * ValueNoise(x, y, 16, width, height, 29));
        const float light = 0.28f + 0.12f * grain + 0.05f * Hash(x, y, 30);
        return Pack(light, light * 0.62f, light * 0.38f);
    });
}

Bitmap BrassPattern(int width, int height) {
    return Make(width, height, [=](int x, int y) {
        // One full wave over the width, so the last column leads back to the first. At width 16
        // the highlight is at x = 4 and the darkest column at x = 12.
        const float shine = 0.5f + 0.5f * std::sin(x * 6.283185f / width);
        const float light = 0.6f + 0.3f * shine + 0.06f * Hash(x, y, 31);
        return Pack(light, light * 0.78f, light * 0.32f);
    });
}

Bitmap SuitPattern(int width, int height) {
    return Make(width, height, [=](int x, int y) {
        const bool weave = (x + y) % 2 == 0;
        const float cloth = 0.1f * ValueNoise(x, y, 8, width, height, 32) + (weave ? 0.04f : 0.0f);
        // Seams at the edge and the middle, 0 and 32 at size 64. Both sides must be at least 2, or
        // the period would be zero.
        const bool seam = Wrap(x, width / 2) == 0 || Wrap(y, height / 2) == 0;
        const float light = seam ? 0.3f : 0.5f + cloth + 0.05f * Hash(x, y, 33);
        return Pack(light * 0.45f, light * 0.55f, light * 0.95f);
    });
}

Bitmap SkinPattern(int width, int height) {
    return Make(width, height, [=](int x, int y) {
        const float tone = 0.06f * ValueNoise(x, y, 8, width, height, 34) + 0.03f * Hash(x, y, 35);
        const float light = 0.8f + tone;
        return Pack(light, light * 0.7f, light * 0.55f);
    });
}

Bitmap FacePattern(int width, int height) {
    const Bitmap skin = SkinPattern(width, height);
    // skin is captured by reference to avoid copying its pixels into the lambda.
    return Make(width, height, [=, &skin](int x, int y) {
        const float u = (x + 0.5f) / width, v = (y + 0.5f) / height;  // v grows downwards
        auto ellipse = [&](float cu, float cv, float ru, float rv) {
            const float du = (u - cu) / ru, dv = (v - cv) / rv;
            return du * du + dv * dv <= 1;
        };
        // The first hit wins, so the pupil must be tested before the larger white of the eye
        // around it. The eyes lie evenly about u = 0.5.
        for (const float cu : {0.32f, 0.68f}) {
            if (ellipse(cu, 0.42f, 0.05f, 0.05f)) return Pack(0.08f, 0.1f, 0.2f);  // pupil
            if (ellipse(cu, 0.42f, 0.11f, 0.07f)) return Pack(0.95f, 0.95f, 0.92f);
            if (std::fabs(v - 0.3f) < 0.025f && std::fabs(u - cu) < 0.12f)
                return Pack(0.3f, 0.18f, 0.1f);  // brow
        }
        if (std::fabs(v - 0.74f) < 0.03f && std::fabs(u - 0.5f) < 0.18f)
            return Pack(0.55f, 0.18f, 0.16f);  // mouth
        if (std::fabs(u - 0.5f) < 0.03f && v > 0.45f && v < 0.62f)
            return Pack(0.68f, 0.45f, 0.35f);  // nose
        return skin.At(x, y);
    });
}

Bitmap BloodPattern(int width, int height) {
    return Make(width, height, [=](int x, int y) {
        const float u = (x + 0.5f) / width - 0.5f, v = (y + 0.5f) / height - 0.5f;
        const float radius = std::sqrt(u * u + v * v) * 2;  // 1 at the middle of an edge
        // The rim wavers between 0.75 and 1, so the pool can touch the middle of an edge but never
        // fills the corners, where radius nears 1.41.
        const float edge = 0.75f + 0.25f * ValueNoise(x, y, 8, width, height, 36);
        const float wet = 0.12f * ValueNoise(x, y, 4, width, height, 37);
        if (radius < edge) return Pack(0.5f + wet, 0.03f, 0.03f);
        // Round the pool: drying splashes on a dark ground.
        const float splash = Hash(x / 4, y / 4, 38);
        // Blocks of 4 x 4 pixels share one hash, and about a fifth of them become splashes.
        if (splash > 0.8f) return Pack(0.38f, 0.04f, 0.03f);
        return Pack(0.22f + wet, 0.06f, 0.04f);
    });
}

Bitmap BackgroundPicture(int width, int height) {
    // Spruces behind a field wall under a pale evening sky, all light enough for
    // black menu texts; positions as fractions of the picture.
    struct Spruce {
        // Axis, tip and half width at the top of the wall. The tip must lie above the wall's top,
        // since the spread is divided by that distance.
        float u, top, half;
    };
    const Spruce spruces[] = {{0.08f, 0.42f, 0.05f},
                              {0.2f, 0.5f, 0.035f},
                              {0.71f, 0.46f, 0.045f},
                              {0.86f, 0.38f, 0.06f},
                              {0.95f, 0.52f, 0.03f}};
    constexpr float wallTop = 0.6f, wallBottom = 0.68f;
    return Make(width, height, [=](int x, int y) {
        const float u = (x + 0.5f) / width, v = (y + 0.5f) / height;
        for (const Spruce& tree : spruces) {
            // Grows from 0 at the tip to half at the wall: for the first tree at v = 0.51 it is
            // 0.09 / 0.18 x 0.05 = 0.025. Trees are tested before the sky, and the wall cuts off
            // their feet.
            const float spread = (v - tree.top) / (wallTop - tree.top) * tree.half;
            if (v > tree.top && v < wallTop && std::fabs(u - tree.u) < spread) {
                const float shade = 0.62f + 0.08f * Hash(x / 3, y / 3, 43);
                return Pack(shade * 0.78f, shade * 0.9f, shade * 0.8f);
            }
        }
        if (v < wallTop) {
            const float clouds = ValueNoise(x, y, 64, width, height, 40);
            const float light = 0.8f + 0.14f * v / wallTop + 0.05f * clouds;
            return Pack(light * 0.9f, light * 0.93f, light);
        }
        if (v < wallBottom) {
            // Stones of the wall: rows of blocks with darker joints.
            const int rowHeight = std::max(2, height / 60), stoneWidth = 4 * rowHeight;
            const int row = y / rowHeight;
            const bool joint =
                y % rowHeight == 0 || Wrap(x + (row % 2) * stoneWidth / 2, stoneWidth) == 0;
            const float stone = 0.74f + 0.08f * Hash(x / stoneWidth, row, 44);
            const float light = joint ? 0.6f : stone;
            return Pack(light, light * 0.98f, light * 0.94f);
        }
        const float grass = 0.06f * ValueNoise(x, y, 8, width, height, 42);
        // Darkens the grass from 0 at the foot of the wall to 0.08 at the lower edge, with green
        // losing only half as much.
        const float nearer = 0.08f * (v - wallBottom) / (1 - wallBottom);
        return Pack(0.7f + grass - nearer, 0.84f + grass - nearer / 2, 0.62f + grass - nearer);
    });
}

namespace {

// Letters of the title on a 5 x 7 grid, one string per row, '#' set.
struct Glyph {
    // Each row needs five characters, because the title reads columns 0 .. 4 without checking the
    // length.
    const char* rows[7];
};
const Glyph TitleGlyphs[] = {
    {{"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},  // B
    {{".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},  // O
    {{"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},  // L
    {{"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},  // T
    {{".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},  // O
};

}  // namespace

Bitmap TitlePicture(int width, int height) {
    // Each letter takes five columns and a gap, without a gap after the last: 29 columns. The
    // letter count must match the glyph table.
    constexpr int letters = 5, columns = letters * 6 - 1, rows = 7;
    // The two extra columns and rows leave a margin of one cell: 640 x 100 gives min(20, 11) = 11
    // pixels per cell.
    const int cell = std::max(1, std::min(width / (columns + 2), height / (rows + 2)));
    const int left = (width - columns * cell) / 2, top = (height - rows * cell) / 2;
    auto set = [&](int gx, int gy) {
        // Must come before the table lookup: it rejects cells outside the grid and the gap
        // columns, which have no character.
        if (gx < 0 || gy < 0 || gx >= columns || gy >= rows || gx % 6 == 5) return false;
        return TitleGlyphs[gx / 6].rows[gy][gx % 6] == '#';
    };
    return Make(width, height, [=](int x, int y) {
        // Division rounds towards zero, so a pixel just left of the title would land in column 0;
        // the test sends it to -1, which set rejects.
        const int gx = x - left < 0 ? -1 : (x - left) / cell;
        const int gy = y - top < 0 ? -1 : (y - top) / cell;
        if (set(gx, gy)) {
            // Letters in orange, lighter towards their top.
            const float shade = 1.0f - 0.35f * static_cast<float>(y - top) / (rows * cell);
            return Pack(1.0f * shade + 0.1f, 0.55f * shade, 0.05f);
        }
        // A dark shadow down and to the right of every letter.
        const int sx = x - left - cell / 3 < 0 ? -1 : (x - left - cell / 3) / cell;
        const int sy = y - top - cell / 3 < 0 ? -1 : (y - top - cell / 3) / cell;
        // Reached only where no letter covers the pixel, so letters lie over their shadows.
        if (set(sx, sy)) return Pack(0.0f, 0.0f, 0.35f);
        const float band = 0.1f * std::sin(y * 6.283185f / height);
        return Pack(0.0f, 0.05f + band / 2, 0.85f + band);
    });
}

}  // namespace content
