// Windows bitmaps for platform tests, written with SDL_SaveBMP from RGB pixels given
// top row first.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace test {

struct RgbPixel {
    std::uint8_t r, g, b;
};

// pixels must hold at least width * height entries, since pixel (x, y) is read at y * width + x.
inline bool SaveBitmap(const std::filesystem::path& path, int width, int height,
                       const std::vector<RgbPixel>& pixels) {
    std::filesystem::create_directories(path.parent_path());
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
    if (!surface) return false;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Rows lie pitch bytes apart, not width * 3: SDL pads them, so a width of 3 has 9
            // colour bytes in a row of 12.
            auto* p = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 3;
            const RgbPixel& c = pixels[static_cast<std::size_t>(y * width + x)];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
        }
    // The result is kept so that the surface is freed whether or not saving worked.
    const bool ok = SDL_SaveBMP(surface, path.string().c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace test
