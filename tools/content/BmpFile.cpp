/*
 * Copies a Bitmap's packed pixels into a temporary SDL surface to save it as a .bmp, and loads a
 * .bmp into a surface to read its size.
 */
#include "tools/content/BmpFile.h"

#include <SDL.h>

#include <cstdint>

namespace content {

bool SaveBmp(const Bitmap& bitmap, const std::filesystem::path& path, std::string& error) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, bitmap.width, bitmap.height, 24, SDL_PIXELFORMAT_RGB24);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    for (int y = 0; y < bitmap.height; ++y) {
        // Rows are addressed by pitch because SDL may pad them: five pixels take 15 bytes, yet the
        // next row can start at byte 16.
        auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < bitmap.width; ++x) {
            const std::uint32_t p = bitmap.At(x, y);
            // A pixel packs red above green above blue, so 0x204060 becomes the bytes 0x20, 0x40,
            // 0x60.
            row[3 * x] = static_cast<std::uint8_t>(p >> 16);
            row[3 * x + 1] = static_cast<std::uint8_t>(p >> 8);
            row[3 * x + 2] = static_cast<std::uint8_t>(p);
        }
    }
    const bool saved = SDL_SaveBMP(surface, path.string().c_str()) == 0;
    if (!saved) error = SDL_GetError();
    SDL_FreeSurface(surface);
    return saved;
}

std::optional<BmpSize> ReadBmpSize(const std::filesystem::path& path) {
    SDL_Surface* surface = SDL_LoadBMP(path.string().c_str());
    if (!surface) return std::nullopt;
    const BmpSize size{surface->w, surface->h};
    SDL_FreeSurface(surface);
    return size;
}

}  // namespace content
