// Temporary stand-in for the strict object/light reader and the bitmap reader interface
// that shared/ is getting; removed once they are there.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/Device.h"
#include "shared/Records.h"

namespace shared {

using Integer = std::int16_t;
using Long = std::int32_t;

struct PolyRecord {
    Long Visibility = 3;
    Integer TexIndex = -1;
    Integer MatIndex = -1;
    D3DVERTEX Vertex[6];
};

struct ObjectRecords {
    std::string TexList;
    std::string MatList;
    std::vector<PolyRecord> Polys;
};

inline constexpr int GamePolyLimit = 5461;

bool ReadObjectStrict(std::string_view text, ObjectRecords& out);
bool ReadLightsStrict(std::string_view text, std::vector<D3DLIGHT7>& out);
std::string LightFilePath(const std::string& objectPath);

struct BitmapSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

class BitmapReader {
  public:
    virtual ~BitmapReader() = default;
    virtual std::optional<BitmapSize> SizeOf(const std::filesystem::path& path) = 0;
    virtual std::optional<RgbaImage> Load(const std::filesystem::path& path) = 0;
};

}  // namespace shared
