// Reading the size of a bitmap file for the texture list editor, so the editor's
// logic never loads images itself. Sizes in pixels; the Qt host supplies the reader,
// tests a table of sizes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace quobix {

struct BitmapSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend bool operator==(const BitmapSize&, const BitmapSize&) = default;
};

struct BitmapInfo {
    // nullopt when the file is missing or is not a readable Windows bitmap.
    virtual std::optional<BitmapSize> SizeOf(const std::filesystem::path& bitmap) = 0;
    virtual ~BitmapInfo() = default;
};

}  // namespace quobix
