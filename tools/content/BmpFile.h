// Windows bitmap files of the content through SDL2: 24-bit writing of a Bitmap and
// the size of a file read back. SDL needs no display for either.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "tools/content/Patterns.h"

namespace content {

// Writes the bitmap as a 24-bit .bmp; false with a reason in `error`.
bool SaveBmp(const Bitmap& bitmap, const std::filesystem::path& path, std::string& error);

struct BmpSize {
    int width = 0;
    int height = 0;
};
// Width and height of a bitmap file SDL can read; nullopt otherwise.
std::optional<BmpSize> ReadBmpSize(const std::filesystem::path& path);

}  // namespace content
