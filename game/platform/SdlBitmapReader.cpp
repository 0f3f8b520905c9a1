#include "game/platform/SdlBitmapReader.h"

#include <SDL.h>

#include <memory>

namespace bolto {
namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

}  // namespace

std::optional<shared::RgbaImage> SdlBitmapReader::Decode(std::string bytes,
                                                         shared::BitmapSize size) {
    SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!in) return std::nullopt;
    const Surface loaded(SDL_LoadBMP_RW(in, 1));
    std::string().swap(bytes);  // decoded: the file's bytes are not needed any more
    if (!loaded || loaded->w != size.width || loaded->h != size.height) return std::nullopt;
    shared::RgbaImage image;
    image.width = loaded->w;
    image.height = loaded->h;
    const std::size_t row = static_cast<std::size_t>(loaded->w) * 4;
    image.pixels.resize(row * static_cast<std::size_t>(loaded->h));
    // ABGR8888 is the bytes R, G, B, A in memory on a little-endian machine; the
    // decoded surface is copied straight into the result, without a converted copy.
    const Surface target(SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), loaded->w,
                                                            loaded->h, 32, static_cast<int>(row),
                                                            SDL_PIXELFORMAT_ABGR8888));
    if (!target) return std::nullopt;
    SDL_SetSurfaceBlendMode(loaded.get(), SDL_BLENDMODE_NONE);
    if (SDL_BlitSurface(loaded.get(), nullptr, target.get(), nullptr) != 0) return std::nullopt;
    return image;
}

}  // namespace bolto
