/*
 * Finds where a shot stops by turning each obstacle into an interval of the ray parameter t. Spans
 * in x, z and height are intersected into boxes, Entry gives the first t that counts, and
 * TraceShot keeps the smallest in one running stop. The order matters: the field's edge and the
 * collision points settle stop first, the bot is compared with that, and the bonus places are
 * tested last against the final value.
 */
#include "shared/rules/ShotTrace.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "shared/math/Vectors.h"

namespace shared {

namespace {

constexpr float Never = std::numeric_limits<float>::infinity();

// The open span of t where lo < from + t * d < hi; empty when first >= last.
struct Span {
    float first = -Never, last = Never;
    bool Empty() const { return !(first < last); }
    Span And(const Span& o) const { return {std::max(first, o.first), std::min(last, o.last)}; }
};

Span Between(float from, float d, float lo, float hi) {
    // A ray parallel to the borders never crosses them, so it is inside for every t or for none,
    // and there is nothing to divide by.
    if (d == 0) return lo < from && from < hi ? Span{} : Span{Never, -Never};
    const float a = (lo - from) / d, b = (hi - from) / d;
    return {std::min(a, b), std::max(a, b)};
}

Span Below(float from, float d, float top) {
    // With from 2, d -0.5 and top 1 the span is (2, Never): the ray is low enough only after t =
    // 2.
    return Between(from, d, -Never, top);
}

Span Square(const D3DVECTOR& from, const D3DVECTOR& dir, const D3DVECTOR& c, float r) {
    return Between(from.x, dir.x, c.x - r, c.x + r).And(Between(from.z, dir.z, c.z - r, c.z + r));
}

// The first t >= 0 at which the ray is inside the span, or Never.
float Entry(const Span& s) {
    if (s.Empty() || s.last <= 0) return Never;
    return std::max(s.first, 0.0f);
}

// The first t >= 0 at which from + t * d leaves [lo, hi]; 0 when it starts outside.
float Exit(float from, float d, float lo, float hi) {
    if (!(lo <= from && from <= hi)) return 0;
    if (d > 0) return (hi - from) / d;
    if (d < 0) return (lo - from) / d;
    return Never;
}

}  // namespace

float TraceBound(const XzRect& f) {
    const double dx = static_cast<double>(f.maxX) - f.minX;
    const double dz = static_cast<double>(f.maxZ) - f.minZ;
    const double dy = static_cast<double>(ShotBandTop) - ShotBandBottom;
    const double bound = std::sqrt(dx * dx + dz * dz + dy * dy) + 2;
    // Written as a negation so that a NaN bound also ends up at the cap.
    if (!(bound < MaxTraceLength)) return MaxTraceLength;
    return static_cast<float>(bound);
}

ShotResult TraceShot(const GameField& field, const std::optional<D3DVECTOR>& bot,
                     const D3DVECTOR& from, const D3DVECTOR& dir) {
    const float length = Length(dir);
    // The bound is in metres but t counts lengths of dir: a bound of 100 with a dir of length 2
    // gives 50. A zero dir gets 0 and ends where it starts.
    const float limit = length > 0 ? TraceBound(field) / length : 0;

    float stop = std::min({limit, Exit(from.x, dir.x, field.minX, field.maxX),
                           Exit(from.y, dir.y, ShotBandBottom, ShotBandTop),
                           Exit(from.z, dir.z, field.minZ, field.maxZ)});
    const Span low = Below(from.y, dir.y, CollisionPointTop);
    for (const D3DVECTOR& c : field.CollPnts)
        stop = std::min(stop, Entry(Square(from, dir, c, ShotHalfSide).And(low)));

    ShotResult result;
    if (bot) {
        const float hit =
            Entry(Square(from, dir, *bot, ShotHalfSide).And(Below(from.y, dir.y, BotTop)));
        if (hit <= stop) {
            result.end = ShotEnd::BotHit;
            stop = hit;
        }
    }
    result.distance = stop;
    for (std::size_t i = 0; i < BonusPlaces.size(); ++i)
        result.bonus[i] = Entry(Square(from, dir, BonusPlaces[i], BonusHalfSide)) <= stop;
    return result;
}

}  // namespace shared
