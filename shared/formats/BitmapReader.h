// One bitmap reader for the editor and the game: the size from a Windows bitmap's
// header and its pixels as RGBA, top row first. Each toolkit decodes (Qt now, SDL in
// the game); all accept only Windows bitmaps, whatever the file's name, and refuse one
// whose pixel data is shorter than its header declares. Sizes in pixels.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "shared/formats/RgbaImage.h"

namespace shared {

struct BitmapSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend bool operator==(const BitmapSize&, const BitmapSize&) = default;
};

// The most pixels a bitmap may have (4096 x 4096, any shape within that: 16384 x 1 is
// legal): a decoded 16384 x 16384 would take a gigabyte. Checked from the header
// before any reader decodes.
inline constexpr std::int64_t MaxBitmapPixels = std::int64_t(4096) * 4096;

// The largest bitmap a texture can be made of: each side at most maxSide and the
// decoded image (4 bytes a pixel) at most maxBytes (the readers' own pixel bound comes
// on top).
struct TextureLimits {
    std::int32_t maxSide = 16384;
    std::uint64_t maxBytes = UINT64_MAX;
};

class BitmapReader {
  public:
    virtual ~BitmapReader() = default;
    // What this reader and the device behind it can make into a texture.
    virtual TextureLimits Limits() { return {}; }
    // From the header; nullopt when the file is missing, not a whole Windows bitmap or
    // has more than MaxBitmapPixels pixels.
    virtual std::optional<BitmapSize> SizeOf(const std::filesystem::path& bitmap) = 0;
    // RGBA bytes, top row first; nullopt as for SizeOf or when decoding fails.
    virtual std::optional<RgbaImage> Load(const std::filesystem::path& bitmap) = 0;
};

enum class BmpStatus { Ok, Damaged, TooLarge };
struct BmpCheck {
    BmpStatus status = BmpStatus::Damaged;
    BitmapSize size;
    std::uint64_t bytes = 0;  // of the file a decoder needs: headers, palette and pixels
};
// Checks a Windows bitmap's headers (the first bytes of the file, at least
// BmpHeaderBytes when there are that many) against the file's size: "BM", an info
// header of a known size, a bit count the compression allows, sides above zero, pixel
// data of offset + stride x height bytes (for RLE the declared size, itself no larger
// than the worst encoding of that many pixels) inside the file, and at most
// MaxBitmapPixels pixels. Decoding is not done here.
BmpCheck CheckBmp(std::string_view header, std::uintmax_t fileSize);
// CheckBmp over a file's first bytes; Damaged when it cannot be read.
BmpCheck CheckBmpFile(const std::filesystem::path& bitmap);

// A reader whose every bitmap is read once into memory and checked (CheckBmp) before
// its decoder sees the bytes, so a refused header never reaches a decoder and no file
// can change between the check and the decoding. Sizes come from the header alone.
class CheckedBitmapReader : public BitmapReader {
  public:
    std::optional<BitmapSize> SizeOf(const std::filesystem::path& bitmap) final;
    std::optional<RgbaImage> Load(const std::filesystem::path& bitmap) final;
    // The same for a bitmap's bytes in memory.
    std::optional<RgbaImage> LoadBytes(std::string_view bytes);
    // The bytes of a bitmap file as far as a decoder needs them, after the check;
    // nullopt when the file is missing or refused.
    static std::optional<std::string> ReadChecked(const std::filesystem::path& bitmap,
                                                  BmpCheck* check = nullptr);

  protected:
    // Decodes checked bytes of a bitmap of `size` pixels into RGBA, top row first; the
    // bytes are the decoder's to free as soon as it has them decoded.
    virtual std::optional<RgbaImage> Decode(std::string bytes, BitmapSize size) = 0;
};

// Both sides powers of two, 1 ... 16384 (IsPow2 of the list files).
bool IsPow2Size(const BitmapSize& size);
// True when a bitmap of this size can be decoded and made into a texture within limits.
bool FitsTextureLimits(const BitmapSize& size, const TextureLimits& limits);

// Bytes of the file headers a completeness check looks at.
inline constexpr std::size_t BmpHeaderBytes = 54;
// CheckBmp without the pixel bound: the file holds what its header declares.
bool IsCompleteBmp(std::string_view header, std::uintmax_t fileSize);
// The same for a file; false when it cannot be read.
bool IsCompleteBmpFile(const std::filesystem::path& bitmap);

}  // namespace shared
