#include "shared/rules/WallPoints.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "shared/rules/PointGrid.h"

namespace shared {

namespace {

constexpr double HalfTurnExact = 3.14159265358979;
// Line keys: cells of the foot's direction (radians in [0, pi)) and of its distance from
// the origin (metres); a line near a cell border is found from the cells beside it.
constexpr double LineAngleCell = 2 * WallLineAngle;
constexpr double LineOffsetCell = 0.5;
const std::int64_t LineAngleCells =
    static_cast<std::int64_t>(std::ceil(HalfTurnExact / LineAngleCell));
// Of a stretch of more steps than this (a wall some 700 km long, a slip of the keyboard)
// no more are walked, nor any beyond the cap; the rest is counted as left out, so that
// it cannot hold the editor up.
constexpr double WallStepsWalkedAtMost = 1e6;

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

// A line in x-z: a point on it and its unit direction.
struct FootLine {
    double ox = 0, oz = 0, ux = 1, uz = 0;

    double Along(double x, double z) const { return (x - ox) * ux + (z - oz) * uz; }
    double Across(double x, double z) const { return (z - oz) * ux - (x - ox) * uz; }
};

// The foot of a standing polygon: the segment between its two corners farthest apart in
// x-z, as a line from the first of them; its length goes to `length`.
FootLine FootOf(const PolyCorners& c, double& length) {
    std::size_t from = 0, to = 1;
    length = -1;
    for (std::size_t i = 0; i < 4; ++i) {
        for (std::size_t j = i + 1; j < 4; ++j) {
            const double d = FlatDistance(c[i], c[j]);
            if (d > length) length = d, from = i, to = j;
        }
    }
    FootLine line{c[from].x, c[from].z, 1, 0};
    if (length > 0) {
        line.ux = (static_cast<double>(c[to].x) - c[from].x) / length;
        line.uz = (static_cast<double>(c[to].z) - c[from].z) / length;
    }
    return line;
}

// One polygon of a wall: its span along the wall's line and its heights.
struct WallPiece {
    double s0, s1;
    float y0, y1;
};

// Standing polygons over one foot line, the line taken from the first of them.
struct WallOnLine {
    FootLine line;
    std::vector<WallPiece> pieces;
};

// Whether the foot, `length` long from its point along its direction, lies on `line`.
bool FootOnLine(const FootLine& line, const FootLine& foot, double length) {
    const double cross = line.ux * foot.uz - line.uz * foot.ux;
    const double bx = foot.ox + foot.ux * length, bz = foot.oz + foot.uz * length;
    return std::fabs(cross) <= WallLineAngle &&
           std::fabs(line.Across(foot.ox, foot.oz)) <= WallLineTolerance &&
           std::fabs(line.Across(bx, bz)) <= WallLineTolerance;
}

// The walls of the polygons, in the order of their first polygon.
class WallSorter {
  public:
    void Add(const PolyCorners& c) {
        double length = 0;
        const FootLine foot = FootOf(c, length);
        // Direction in [0, pi) and distance from the origin along its normal.
        double angle = std::atan2(foot.uz, foot.ux);
        double nx = -foot.uz, nz = foot.ux;
        if (angle < 0) angle += HalfTurnExact, nx = -nx, nz = -nz;
        if (angle >= HalfTurnExact) angle -= HalfTurnExact, nx = -nx, nz = -nz;
        const double offset = foot.ox * nx + foot.oz * nz;
        const std::int64_t a = std::min(LineAngleCells - 1, Cell(angle, LineAngleCell));

        std::size_t wall = walls_.size();
        for (std::int64_t da = -1; da <= 1; ++da) {
            std::int64_t cell = a + da;
            double sign = 1;  // a direction across pi turns the line's normal round
            if (cell < 0) cell += LineAngleCells, sign = -1;
            if (cell >= LineAngleCells) cell -= LineAngleCells, sign = -1;
            const std::int64_t o = Cell(sign * offset, LineOffsetCell);
            for (std::int64_t d = o - 1; d <= o + 1; ++d) {
                const auto it = lines_.find(Key(cell, d));
                if (it == lines_.end()) continue;
                for (const std::size_t w : it->second)
                    if (w < wall && FootOnLine(walls_[w].line, foot, length)) wall = w;
            }
        }
        if (wall == walls_.size()) {
            walls_.push_back({foot, {}});
            lines_[Key(a, Cell(offset, LineOffsetCell))].push_back(wall);
        }
        const FootLine& line = walls_[wall].line;
        WallPiece piece{line.Along(c[0].x, c[0].z), 0, c[0].y, c[0].y};
        piece.s1 = piece.s0;
        for (const D3DVECTOR& p : c) {
            const double s = line.Along(p.x, p.z);
            piece.s0 = std::min(piece.s0, s), piece.s1 = std::max(piece.s1, s);
            piece.y0 = std::min(piece.y0, p.y), piece.y1 = std::max(piece.y1, p.y);
        }
        walls_[wall].pieces.push_back(piece);
    }

    const std::vector<WallOnLine>& Walls() const { return walls_; }

  private:
    static std::int64_t Cell(double v, double size) {
        return static_cast<std::int64_t>(std::clamp(std::floor(v / size), -1e15, 1e15));
    }
    static std::uint64_t Key(std::int64_t angle, std::int64_t offset) {
        return (static_cast<std::uint64_t>(angle) << 40) ^ static_cast<std::uint64_t>(offset);
    }

    std::vector<WallOnLine> walls_;
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> lines_;
};

// The height ranges of a column, merged where they touch or overlap, reach from below
// the foot height to above the top height.
bool ColumnStands(std::vector<std::pair<float, float>>& ranges) {
    std::sort(ranges.begin(), ranges.end());
    for (std::size_t i = 0; i < ranges.size();) {
        const float low = ranges[i].first;
        float high = ranges[i].second;
        for (++i; i < ranges.size() && ranges[i].first <= high + WallJoinTolerance; ++i)
            high = std::max(high, ranges[i].second);
        if (low < WallFootBelow && high > WallTopAbove) return true;
    }
    return false;
}

// The stretches along the wall's line where its columns stand, in order along it.
std::vector<std::pair<double, double>> StandingStretches(const WallOnLine& wall) {
    // The ends of the pieces, those nearer than the tolerance to the one before taken
    // as one; each piece covers the columns between its two ends.
    std::vector<double> ends;
    for (const WallPiece& p : wall.pieces)
        ends.push_back(p.s0), ends.push_back(p.s1);
    std::sort(ends.begin(), ends.end());
    std::vector<double> marks;
    for (const double s : ends)
        if (marks.empty() || s - marks.back() > WallJoinTolerance) marks.push_back(s);
    const auto mark = [&marks](double s) {
        return static_cast<std::size_t>(std::upper_bound(marks.begin(), marks.end(), s) -
                                        marks.begin()) -
               1;
    };
    std::vector<std::vector<std::size_t>> starting(marks.size());
    std::vector<std::size_t> last(wall.pieces.size());
    for (std::size_t i = 0; i < wall.pieces.size(); ++i) {
        const std::size_t from = mark(wall.pieces[i].s0), to = mark(wall.pieces[i].s1);
        if (from == to) continue;
        starting[from].push_back(i);
        last[i] = to;
    }

    std::vector<std::pair<double, double>> stretches;
    std::vector<std::size_t> active;
    std::vector<std::pair<float, float>> ranges;
    bool standing = false;
    for (std::size_t k = 0; k + 1 < marks.size(); ++k) {
        std::erase_if(active, [&](std::size_t i) { return last[i] <= k; });
        active.insert(active.end(), starting[k].begin(), starting[k].end());
        ranges.clear();
        for (const std::size_t i : active)
            ranges.emplace_back(wall.pieces[i].y0, wall.pieces[i].y1);
        const bool stands = ColumnStands(ranges);
        if (stands && standing)
            stretches.back().second = marks[k + 1];
        else if (stands)
            stretches.emplace_back(marks[k], marks[k + 1]);
        standing = stands;
    }
    return stretches;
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
    return std::fabs(ny) <= length * std::sin(WallMaxTiltDegrees * HalfTurnExact / 180);
}

bool IsWall(const PolyCorners& c) {
    if (!Finite(c) || !IsStanding(c)) return false;
    const auto [low, high] = std::minmax({c[0].y, c[1].y, c[2].y, c[3].y});
    return low < WallFootBelow && high > WallTopAbove;
}

WallPoints GenerateWallPoints(std::span<const PolyCorners> polys, std::size_t cap) {
    WallSorter sorter;
    for (const PolyCorners& c : polys)
        if (Finite(c) && IsStanding(c)) sorter.Add(c);

    WallPoints result;
    PointGrid cells(WallPointMinGap);
    for (const WallOnLine& wall : sorter.Walls()) {
        const FootLine& line = wall.line;
        for (const auto& [from, to] : StandingStretches(wall)) {
            // The fewest steps of at most the spacing, within a micrometre.
            const double steps =
                std::min(std::max(0.0, std::ceil((to - from - 1e-6) / WallPointSpacing)), 1e15);
            for (double k = 0; k <= steps; ++k) {
                if (steps > WallStepsWalkedAtMost &&
                    (k > WallStepsWalkedAtMost || result.points.size() >= cap)) {
                    // The rest of a stretch too long to walk is counted only.
                    result.wanted += static_cast<std::size_t>(steps - k + 1);
                    result.cut = true;
                    break;
                }
                const double t = steps == 0 ? 0 : k / steps;
                const double s = from + (to - from) * t;
                const D3DVECTOR p{static_cast<float>(line.ox + line.ux * s), 0,
                                  static_cast<float>(line.oz + line.uz * s)};
                if (Near(cells, p)) continue;
                cells.Add(p);
                ++result.wanted;
                if (result.points.size() < cap)
                    result.points.push_back(p);
                else
                    result.cut = true;
            }
        }
    }
    return result;
}

}  // namespace shared
