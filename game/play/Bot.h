// The bot as a state machine over Round::bot: standing where it showed up, turning,
// walking straight lines, dying and lying dead; its mesh is a key frame or a blend.
// Headings in radians, not wrapped; speeds per second from the round's FrameTime.
#pragma once

#include "game/play/Round.h"
#include "game/play/RoundObjects.h"
#include "shared/math/RoundedConstants.h"
#include "shared/rules/GameRules.h"

namespace bolto {

inline constexpr float BotTurnSpeed = shared::FullTurn6_283 / 2;
inline constexpr float BotTurnAccuracy = 0.1745f;
using shared::BotHalfSide;

// target - heading brought into about -3.1415 .. 3.1415.
float AngleDiff(float heading, float target);
// One turning step towards d = AngleDiff(...): sign(d) * min(|d|, maxStep).
float TurnStep(float d, float maxStep);

// A bot held still never turns or walks off, and comes back where it died.
void UpdateBot(Round& round, RoundObjects& objects, const Uniform& random, bool still = false);

}  // namespace bolto
