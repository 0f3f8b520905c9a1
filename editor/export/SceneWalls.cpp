/*
 * Translates the scene's polygon table into the plain corners and bounds that the level rules work
 * on. SceneWallPoints passes the output of SceneCorners to the shared generator with the remaining
 * room as its limit.
 */
#include "editor/export/SceneWalls.h"

#include <algorithm>

namespace quobix {

std::vector<shared::PolyCorners> SceneCorners(const SceneContent& scene) {
    std::vector<shared::PolyCorners> corners;
    // A negative count is raised to 0, as converting it to size_t would request an enormous
    // reservation.
    corners.reserve(static_cast<std::size_t>(std::max<int>(scene.PolyCnt, 0)));
    for (int i = 0; i < scene.PolyCnt; ++i) {
        const Poly& p = scene.Polys[i];
        const auto at = [&p](int v) {
            return D3DVECTOR{p.Vertex[v].x, p.Vertex[v].y, p.Vertex[v].z};
        };
        corners.push_back({at(0), at(1), at(2), at(4)});
    }
    return corners;
}

shared::WallPoints SceneWallPoints(const SceneContent& scene, std::size_t existing) {
    // The comparison comes first because the unsigned subtraction would wrap around when existing
    // exceeds the limit.
    const std::size_t room =
        existing < shared::MaxCollisionPoints ? shared::MaxCollisionPoints - existing : 0;
    return shared::GenerateWallPoints(SceneCorners(scene), room);
}

std::array<D3DVECTOR, 2> SceneFieldCorners(const SceneContent& scene) {
    if (scene.PolyCnt <= 0) return {};
    const D3DVERTEX& first = scene.Polys[0].Vertex[0];
    // Starting from a real vertex keeps the origin out of the bounds when the scene lies away from
    // it.
    D3DVECTOR lo{first.x, 0, first.z}, hi = lo;
    for (int i = 0; i < scene.PolyCnt; ++i) {
        for (const D3DVERTEX& v : scene.Polys[i].Vertex) {
            lo.x = std::min(lo.x, v.x), lo.z = std::min(lo.z, v.z);
            hi.x = std::max(hi.x, v.x), hi.z = std::max(hi.z, v.z);
        }
    }
    return {lo, hi};
}

}  // namespace quobix
