// The weapon's state machine, pickup, firing with its shells and shot trace, the score
// rules of frags and the window bonus, and the spin of the weapon on the ground.
// Times in seconds from the round's FrameTime; shells move by fixed steps per frame.
#pragma once

#include <cstdint>

#include "game/play/Round.h"
#include "game/play/RoundObjects.h"
#include "shared/rules/ShotTrace.h"

namespace bolto {

inline constexpr float RoundsPerPickup = 100;
inline constexpr float FireInterval = 1.0f / 15;
inline constexpr float RaiseTime = 0.4f;
inline constexpr D3DVECTOR WeaponOffset{1.1f, -0.9f, 1.3f};

inline constexpr const char* FastFragText = "BOT FAST FRAG: + 150";
inline constexpr const char* FragText = "BOT FRAG: + 100";
inline constexpr const char* WindowText = "WINDOW SPECIAL: + 100";

// Pickup, raising, firing, lowering and the held weapon's place, once per frame.
void UpdateWeapon(Round& round, const D3DVECTOR& offset, const D3DVECTOR& dir, std::int32_t frame,
                  RoundObjects& objects, const Uniform& random);

// Mouse button 0 after the mouse look: fires while down, stops when up.
void FireButton(Round& round, bool down, RoundObjects& objects);

void UpdateShells(Round& round);

enum class Trace { Ends = 1, BotHit = 2 };
// The shot from `from` along dir, traced exactly (shared::TraceShot) against the bot
// when it can be hit; sets the window flags of the bonus places it passed and gives
// the window bonus.
Trace TraceShot(Round& round, const D3DVECTOR& from, const D3DVECTOR& dir);

void SpinPickup(Round& round, RoundObjects& objects);

}  // namespace bolto
