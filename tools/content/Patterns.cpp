#include "tools/content/Patterns.h"

#include <algorithm>
#include <cmath>

namespace content {
namespace {

// Integer hash of a lattice point and a seed, 0 .. 1.
float Hash(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^
                      static_cast<std::uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

int Wrap(int value, int period) {
    return ((value % period) + period) % period;
}

// Smooth value noise on a lattice of `cell` pixels that repeats after width x height.
float ValueNoise(int x, int y, int cell, int width, int height, std::uint32_t seed) {
    const int cellsX = std::max(1, width / cell), cellsY = std::max(1, height / cell);
    const float fx = static_cast<float>(x) / cell, fy = static_cast<float>(y) / cell;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0, ty = fy - y0;
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    auto corner = [&](int cx, int cy) { return Hash(Wrap(cx, cellsX), Wrap(cy, cellsY), seed); };
    const float top = corner(x0, y0) + (corner(x0 + 1, y0) - corner(x0, y0)) * sx;
    const float bottom = corner(x0, y0 + 1) + (corner(x0 + 1, y0 + 1) - corner(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

std::uint32_t Pack(float r, float g, float b) {
    auto byte = [](float c) {
        return static_cast<std::uint32_t>(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return byte(r) << 16 | byte(g) << 8 | byte(b);
}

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
        const float light = 0.55f + 0.25f * patches + 0.12f * tufts + 0.16f * (blade - 0.5f);
        return Pack(0.30f * light, 0.62f * light + 0.05f * patches, 0.18f * light);
    });
}

Bitmap StonePattern(int width, int height) {
    const int size = std::max(2, width / 4);
    return Make(width, height, [=](int x, int y) {
        // Every other row of flagstones is shifted by half a stone.
        const int row = y / size;
        const int sx = Wrap(x + (row % 2) * size / 2, width);
        const int col = sx / size;
        const bool joint = sx % size == 0 || y % size == 0;
        const float stone = 0.45f + 0.2f * Hash(col, row, 4);
        const float grain = 0.1f * ValueNoise(x, y, 4, width, height, 5) + 0.06f * Hash(x, y, 6);
        const float edge = (sx % size == 1 || y % size == 1) ? 0.08f : 0.0f;
        const float light = joint ? 0.22f + 0.05f * Hash(x, y, 7) : stone + grain + edge;
        return Pack(light, light * 0.97f, light * 0.92f);
    });
}

Bitmap WoodPattern(int width, int height) {
    const int frame = std::max(2, width / 10);
    const int plank = std::max(2, height / 4);
    return Make(width, height, [=](int x, int y) {
        const bool vertical = (x < frame || x >= width - frame) && y >= frame && y < height - frame;
        const int along = vertical ? x : y;  // the grain runs along each board
        const float grain =
            0.07f * std::sin(along * 1.3f + 4.0f * ValueNoise(x, y, 8, width, height, 8)) +
            0.05f * Hash(x, y, 9);
        const int inset = std::min({x, y, width - 1 - x, height - 1 - y});
        // The brace runs from the lower-left to the upper-right corner.
        const int diagonal = std::abs(x - (height - 1 - y) * width / height);
        float light;
        if (inset < frame) {
            light = inset == 0 || inset == frame - 1 ? 0.38f : 0.74f + grain;
        } else if (diagonal < frame) {
            light = diagonal >= frame - 1 ? 0.38f : 0.7f + grain;
        } else if (y % plank == 0) {
            light = 0.3f;  // gap between planks
        } else {
            light = 0.56f + 0.08f * Hash(0, y / plank, 10) + grain;
        }
        return Pack(light, light * 0.72f, light * 0.42f);
    });
}

Bitmap BrickPattern(int width, int height) {
    constexpr int brickW = 16, brickH = 8;
    return Make(width, height, [=](int x, int y) {
        const int row = y / brickH;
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

}  // namespace content
