// Game folders for the game benchmarks: copies of the shipped game folder (made by the
// content generator at build time), one with the landscape as shipped and one with its
// polygons halved until it has the game's limit of 5 461 (same surfaces, same keys).
#pragma once

#include <unistd.h>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>

#include "shared/formats/ObjectFormat.h"

namespace bench {

namespace fs = std::filesystem;

// The polygon (a, b, c, c, d, a) of four corners.
inline shared::PolyRecord WithCorners(const shared::PolyRecord& keys, const shared::D3DVERTEX& a,
                                      const shared::D3DVERTEX& b, const shared::D3DVERTEX& c,
                                      const shared::D3DVERTEX& d) {
    shared::PolyRecord p = keys;
    const shared::D3DVERTEX order[6] = {a, b, c, c, d, a};
    for (int k = 0; k < 6; ++k)
        p.Vertex[k] = order[k];
    return p;
}

inline shared::D3DVERTEX Middle(const shared::D3DVERTEX& a, const shared::D3DVERTEX& b) {
    shared::D3DVERTEX m;
    m.x = (a.x + b.x) / 2;
    m.y = (a.y + b.y) / 2;
    m.z = (a.z + b.z) / 2;
    m.tu = (a.tu + b.tu) / 2;
    m.tv = (a.tv + b.tv) / 2;
    return m;
}

inline float Distance(const shared::D3DVERTEX& a, const shared::D3DVERTEX& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

// Halves polygons, first come first halved, across their longer pair of opposite edges
// until there are `count`; winding, texture, material and visibility stay.
inline void Densify(shared::ObjectRecords& object, std::size_t count) {
    std::deque<shared::PolyRecord> polys(object.Polys.begin(), object.Polys.end());
    while (polys.size() < count && !polys.empty()) {
        const shared::PolyRecord p = polys.front();
        polys.pop_front();
        const auto &a = p.Vertex[0], &b = p.Vertex[1], &c = p.Vertex[2], &d = p.Vertex[4];
        if (Distance(a, b) + Distance(c, d) >= Distance(b, c) + Distance(d, a)) {
            const auto ab = Middle(a, b), dc = Middle(d, c);
            polys.push_back(WithCorners(p, a, ab, dc, d));
            polys.push_back(WithCorners(p, ab, b, c, dc));
        } else {
            const auto bc = Middle(b, c), ad = Middle(a, d);
            polys.push_back(WithCorners(p, a, b, bc, ad));
            polys.push_back(WithCorners(p, ad, bc, c, d));
        }
    }
    object.Polys.assign(polys.begin(), polys.end());
}

// A copy of the shipped game folder under the temporary folder; with `polygons` above
// the shipped landscape's count the landscape is densified to it. Empty on failure.
inline fs::path LevelFolder(const fs::path& shipped, const std::string& name,
                            std::size_t polygons) {
    const fs::path folder =
        fs::temp_directory_path() / ("bolto_bench_" + std::to_string(getpid()) + "_" + name);
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    for (const char* sub : {"Objects", "Textures", "Materials", "Data"})
        fs::copy(shipped / sub, folder / sub, fs::copy_options::recursive, ec);
    if (ec) return {};
    const fs::path landscape = folder / "Objects" / "Landscape.obj";
    shared::ObjectRecords object;
    if (!shared::ReadObjectFileStrict(landscape, object)) return {};
    if (polygons > object.Polys.size()) {
        Densify(object, polygons);
        std::ofstream out(landscape, std::ios::binary | std::ios::trunc);
        out << shared::WriteObjectText(object);
        if (!out) return {};
    }
    return folder;
}

}  // namespace bench
