// The three starts of a level placed without clicking: the player where the author's
// eye is, moved into the field and to the nearest free place, looking the way the
// eye looks; the MG a few metres ahead of the player and the bot at least 15 m away
// where the field allows, both on free places by the game's own free-spot test.
#pragma once

#include <array>
#include <span>

#include "shared/rules/GameRules.h"

namespace shared {

inline constexpr float WeaponAhead = 4;      // metres ahead of the player
inline constexpr float BotAhead = 20;        // where the bot is looked for
inline constexpr float BotMinDistance = 15;  // and at least this far away

// The places tried: a grid at least CandidateSpacing apart with about
// MaxCandidatePlaces places at most.
inline constexpr double CandidateSpacing = 0.25;
inline constexpr double MaxCandidatePlaces = 40000;

struct StartPlaces {
    Starts starts;                    // player (y 0), MG (y WeaponStartHeight), bot (y 0)
    std::array<float, 2> headings{};  // player: the eye's; bot: towards the player
    bool free = false;                // every start is on a free place
};

// corners: the field's two opposite corners; eye: the author's eye (x, z used);
// heading: the view's heading in the game's sense (the look along (0, 0, 1) turned
// about y by it).
StartPlaces PlaceStarts(const std::array<D3DVECTOR, 2>& corners, std::span<const D3DVECTOR> points,
                        const D3DVECTOR& eye, float heading);

}  // namespace shared
