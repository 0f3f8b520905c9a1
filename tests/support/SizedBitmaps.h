// A bitmap reader that knows bitmaps only by their sizes, looked up by file name; a
// name not in the table cannot be read, and nothing is ever loaded. Records what it
// was asked for.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "shared/formats/BitmapReader.h"

namespace quobix::test {

class SizedBitmaps : public shared::BitmapReader {
  public:
    std::map<std::string, shared::BitmapSize> sizes;
    std::vector<std::filesystem::path> asked;
    shared::TextureLimits limits;

    std::optional<shared::BitmapSize> SizeOf(const std::filesystem::path& bitmap) override {
        asked.push_back(bitmap);
        const auto it = sizes.find(bitmap.filename().string());
        if (it == sizes.end()) return std::nullopt;
        return it->second;
    }
    std::optional<shared::RgbaImage> Load(const std::filesystem::path&) override {
        return std::nullopt;
    }
    shared::TextureLimits Limits() override { return limits; }
};

}  // namespace quobix::test
