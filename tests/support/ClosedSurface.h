// Checks on a set of four-cornered faces (the scene's polygons or drawn quads): whether
// they close a solid without gaps, overlaps or corners in the middle of a neighbour's edge
// (every edge met once each way), and the volume they enclose (positive when every front
// side (q - p) x (r - p) looks out). Corners are compared to a tenth of a millimetre.
#pragma once

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <tuple>
#include <vector>

#include "editor/scene/CadModul.h"
#include "editor/scene/Geometry.h"

namespace quobix::test {

using Face = std::array<D3DVECTOR, 4>;

inline std::vector<Face> FacesOf(const SceneContent& scene, Integer from = 0) {
    std::vector<Face> faces;
    for (Integer i = from; i < scene.PolyCnt; ++i)
        faces.push_back({CornerPos(scene, i, 0), CornerPos(scene, i, 1), CornerPos(scene, i, 2),
                         CornerPos(scene, i, 3)});
    return faces;
}

using CornerKey = std::tuple<long, long, long>;

inline CornerKey KeyOf(const D3DVECTOR& p) {
    return {std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)};
}

// The directed edges that are not met by the same edge the other way, counted with
// multiplicity; 0 for a closed surface.
inline int OpenEdges(const std::vector<Face>& faces) {
    std::map<std::pair<CornerKey, CornerKey>, int> edges;
    for (const Face& f : faces)
        for (int k = 0; k < 4; ++k) {
            const CornerKey a = KeyOf(f[k]), b = KeyOf(f[(k + 1) % 4]);
            if (a != b) ++edges[{a, b}];
        }
    int open = 0;
    for (const auto& [edge, count] : edges) {
        const auto back = edges.find({edge.second, edge.first});
        const int other = back == edges.end() ? 0 : back->second;
        if (count != 1 || other != 1) {
            open += count;
            if (std::getenv("QB_SHOW_OPEN_EDGES"))
                std::printf("open %ld %ld %ld -> %ld %ld %ld (%d, %d)\n", std::get<0>(edge.first),
                            std::get<1>(edge.first), std::get<2>(edge.first),
                            std::get<0>(edge.second), std::get<1>(edge.second),
                            std::get<2>(edge.second), count, other);
        }
    }
    return open;
}

// Divergence theorem over both triangles of each face.
inline double Volume(const std::vector<Face>& faces) {
    const auto tri = [](const D3DVECTOR& a, const D3DVECTOR& b, const D3DVECTOR& c) {
        return (double(a.x) * (double(b.y) * c.z - double(b.z) * c.y) -
                double(a.y) * (double(b.x) * c.z - double(b.z) * c.x) +
                double(a.z) * (double(b.x) * c.y - double(b.y) * c.x)) /
               6;
    };
    double v = 0;
    for (const Face& f : faces)
        v += tri(f[0], f[1], f[2]) + tri(f[2], f[3], f[0]);
    return v;
}

}  // namespace quobix::test
