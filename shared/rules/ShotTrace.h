// The shot's exact trace: the view ray's segment against the squares of the bot, the
// collision points and the bonus places, taken in order of distance along the ray,
// within the field and the height band ShotBandBottom .. ShotBandTop. Metres; the ray's length is
// bounded.
#pragma once

#include <array>
#include <optional>

#include "shared/rules/GameRules.h"

namespace shared {

// A shot never runs farther than this, whatever the field's size.
inline constexpr float MaxTraceLength = 100000;

// The field's diagonal (with the height band) plus 2, at most MaxTraceLength.
float TraceBound(const XzRect& field);

enum class ShotEnd { Ends = 1, BotHit = 2 };

struct ShotResult {
    ShotEnd end = ShotEnd::Ends;
    float distance = 0;           // along the ray, in lengths of dir
    std::array<bool, 2> bonus{};  // BonusPlaces passed before the shot ended
    friend bool operator==(const ShotResult&, const ShotResult&) = default;
};

// The ray from `from` along dir until the field's edge, the height band, a collision
// point (below CollisionPointTop) or the bot (below BotTop, when given) stops it, or TraceBound is
// passed. At equal distances the bonus places come first, then the bot, then the rest.
ShotResult TraceShot(const GameField& field, const std::optional<D3DVECTOR>& bot,
                     const D3DVECTOR& from, const D3DVECTOR& dir);

}  // namespace shared
