#include "game/platform/SdlBitmapReader.h"

#include <SDL.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>

namespace bolto {
namespace {

std::uint32_t U32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// False when the header declares more uncompressed pixel data than the file holds,
// which SDL would otherwise fill in or read past. Compressed and unknown layouts are
// left to SDL.
bool PixelDataComplete(const std::filesystem::path& path) {
    std::error_code error;
    const std::uintmax_t fileSize = std::filesystem::file_size(path, error);
    if (error) return false;
    std::ifstream in(path, std::ios::binary);
    std::array<std::uint8_t, 34> header{};
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return false;
    if (header[0] != 'B' || header[1] != 'M') return false;
    const std::uint32_t offset = U32(&header[10]);
    const std::uint32_t infoSize = U32(&header[14]);
    std::int64_t width = 0, height = 0, bits = 0, compression = 0;
    if (infoSize == 12) {
        width = U16(&header[18]);
        height = U16(&header[20]);
        bits = U16(&header[24]);
    } else {
        width = static_cast<std::int32_t>(U32(&header[18]));
        height = static_cast<std::int32_t>(U32(&header[22]));
        bits = U16(&header[28]);
        compression = U32(&header[30]);
    }
    if (width <= 0 || height == 0 || bits <= 0) return false;
    const bool uncompressed = compression == 0 || compression == 3;
    if (!uncompressed) return true;
    const std::int64_t stride = (width * bits + 31) / 32 * 4;
    const std::int64_t needed = static_cast<std::int64_t>(offset) + stride * std::llabs(height);
    return static_cast<std::int64_t>(fileSize) >= needed;
}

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
    if (!std::filesystem::is_regular_file(path, error) || !PixelDataComplete(path))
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
