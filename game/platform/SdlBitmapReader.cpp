#include "game/platform/SdlBitmapReader.h"

#include <SDL.h>

#include <cstring>
#include <memory>

namespace bolto {
namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

}  // namespace

std::optional<shared::BitmapSize> SdlBitmapReader::SizeOf(const std::filesystem::path& path) {
    const auto image = Load(path);
    if (!image) return std::nullopt;
    return shared::BitmapSize{image->width, image->height};
}

std::optional<shared::RgbaImage> SdlBitmapReader::Load(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error) || !shared::IsCompleteBmpFile(path))
        return std::nullopt;
    const Surface loaded(SDL_LoadBMP(path.string().c_str()));
    if (!loaded) return std::nullopt;
    // ABGR8888 is the bytes R, G, B, A in memory on a little-endian machine.
    const Surface rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ABGR8888, 0));
    if (!rgba || rgba->w <= 0 || rgba->h <= 0) return std::nullopt;
    shared::RgbaImage image;
    image.width = rgba->w;
    image.height = rgba->h;
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    image.pixels.resize(row * static_cast<std::size_t>(rgba->h));
    if (SDL_LockSurface(rgba.get()) != 0) return std::nullopt;
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.pixels.data() + row * static_cast<std::size_t>(y),
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<std::size_t>(rgba->pitch) * static_cast<std::size_t>(y),
                    row);
    SDL_UnlockSurface(rgba.get());
    return image;
}

}  // namespace bolto
