#include "shared/rules/WallPoints.h"

#include <algorithm>
#include <cmath>

#include "shared/rules/PointGrid.h"

namespace shared {

namespace {

// Whether p lies nearer than WallPointMinGap to a point of the grid.
bool Near(const PointGrid& grid, const D3DVECTOR& p) {
    return grid.AnyAround(
        p, [&p](const D3DVECTOR& q) { return std::hypot(p.x - q.x, p.z - q.z) < WallPointMinGap; });
}

double FlatDistance(const D3DVECTOR& a, const D3DVECTOR& b) {
    return std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.z) - b.z);
}

bool Finite(const PolyCorners& corners) {
    return std::all_of(corners.begin(), corners.end(), [](const D3DVECTOR& c) {
        return std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.z);
    });
}

}  // namespace

bool IsStanding(const PolyCorners& c) {
    // The plane's normal from the corners' largest triangle, so that any order of the
    // corners gives the same plane.
    double nx = 0, ny = 0, nz = 0, best = 0;
    for (std::size_t skip = 0; skip < 4; ++skip) {
        std::array<const D3DVECTOR*, 3> t{};
        for (std::size_t i = 0, n = 0; i < 4; ++i)
            if (i != skip) t[n++] = &c[i];
        const double ux = static_cast<double>(t[1]->x) - t[0]->x,
                     uy = static_cast<double>(t[1]->y) - t[0]->y,
                     uz = static_cast<double>(t[1]->z) - t[0]->z;
        const double vx = static_cast<double>(t[2]->x) - t[0]->x,
                     vy = static_cast<double>(t[2]->y) - t[0]->y,
                     vz = static_cast<double>(t[2]->z) - t[0]->z;
        const double cx = uy * vz - uz * vy, cy = uz * vx - ux * vz, cz = ux * vy - uy * vx;
        const double size = cx * cx + cy * cy + cz * cz;
        if (size > best) best = size, nx = cx, ny = cy, nz = cz;
    }
    const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
    if (!(length > 0) || !std::isfinite(length)) return false;
    return std::fabs(ny) <= length * std::sin(WallMaxTiltDegrees * 3.14159265358979 / 180);
}

bool IsWall(const PolyCorners& c) {
    if (!Finite(c) || !IsStanding(c)) return false;
    const auto [low, high] = std::minmax({c[0].y, c[1].y, c[2].y, c[3].y});
    return low < WallFootBelow && high > WallTopAbove;
}

WallPoints GenerateWallPoints(std::span<const PolyCorners> polys, std::size_t cap) {
    WallPoints result;
    PointGrid cells(WallPointMinGap);
    for (const PolyCorners& c : polys) {
        if (!IsWall(c)) continue;
        std::size_t from = 0, to = 1;
        double length = -1;
        for (std::size_t i = 0; i < 4; ++i) {
            for (std::size_t j = i + 1; j < 4; ++j) {
                const double d = FlatDistance(c[i], c[j]);
                if (d > length) length = d, from = i, to = j;
            }
        }
        // The fewest steps of at most the spacing, within a micrometre.
        const auto steps =
            static_cast<std::size_t>(std::max(0.0, std::ceil((length - 1e-6) / WallPointSpacing)));
        for (std::size_t k = 0; k <= steps; ++k) {
            const double t = steps == 0 ? 0 : static_cast<double>(k) / static_cast<double>(steps);
            const D3DVECTOR p{static_cast<float>(c[from].x + (c[to].x - c[from].x) * t), 0,
                              static_cast<float>(c[from].z + (c[to].z - c[from].z) * t)};
            if (Near(cells, p)) continue;
            cells.Add(p);
            ++result.wanted;
            if (result.points.size() < cap)
                result.points.push_back(p);
            else
                result.cut = true;
        }
    }
    return result;
}

}  // namespace shared
