// One bitmap reader for the editor and the game: the size from a Windows bitmap's
// header and its pixels as RGBA, top row first. Each toolkit decodes (Qt now, SDL in
// the game); all accept only Windows bitmaps, whatever the file's name, and refuse one
// whose pixel data is shorter than its header declares. Sizes in pixels.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "shared/Device.h"

namespace shared {

struct BitmapSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend bool operator==(const BitmapSize&, const BitmapSize&) = default;
};

// The largest bitmap a texture can be made of: each side at most maxSide and the
// decoded image (4 bytes a pixel) at most maxBytes.
struct TextureLimits {
    std::int32_t maxSide = 16384;
    std::uint64_t maxBytes = UINT64_MAX;
};

class BitmapReader {
  public:
    virtual ~BitmapReader() = default;
    // What this reader and the device behind it can make into a texture.
    virtual TextureLimits Limits() { return {}; }
    // From the header; nullopt when the file is missing or not a whole Windows bitmap.
    virtual std::optional<BitmapSize> SizeOf(const std::filesystem::path& bitmap) = 0;
    // RGBA bytes, top row first; nullopt as for SizeOf or when decoding fails.
    virtual std::optional<RgbaImage> Load(const std::filesystem::path& bitmap) = 0;
};

// Both sides powers of two, 1 ... 16384 (IsPow2 of the list files).
bool IsPow2Size(const BitmapSize& size);
// True when a bitmap of this size can be decoded and made into a texture within limits.
bool FitsTextureLimits(const BitmapSize& size, const TextureLimits& limits);

// Bytes of the file headers a completeness check looks at.
inline constexpr std::size_t BmpHeaderBytes = 54;
// Checks a Windows bitmap's headers (the first bytes of the file, at least
// BmpHeaderBytes when there are that many) against the file's size: "BM", an info
// header of a known size, and pixel data of offset + stride x height bytes (the
// declared image size for compressed data) inside the file. Decoding is not done here.
bool IsCompleteBmp(std::string_view header, std::uintmax_t fileSize);
// The same for a file; false when it cannot be read.
bool IsCompleteBmpFile(const std::filesystem::path& bitmap);

}  // namespace shared
