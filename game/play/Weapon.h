// The weapon's state machine, pickup, firing with its shells and shot trace, the score
// rules of frags and the window bonus, and the spin of the weapon on the ground.
// Times in seconds from the round's FrameTime; shells move by fixed steps per frame.
#pragma once

#include <cstdint>

#include "game/play/Round.h"
#include "game/play/RoundObjects.h"

namespace bolto {

inline constexpr float RoundsPerPickup = 100;
inline constexpr float FireInterval = 1.0f / 15;
inline constexpr float RaiseTime = 0.4f;
inline constexpr float ShotHalfSide = 0.4f;
inline constexpr D3DVECTOR WeaponOffset{1.1f, -0.9f, 1.3f};
inline constexpr D3DVECTOR WindowPlaces[2]{{3.5f, 0, 12.5f}, {3.5f, 0, 57.5f}};
// A shot never takes more trace steps than this, whatever the field's size.
inline constexpr int MaxTraceSteps = 100000;

inline constexpr const char* FastFragText = "BOT FAST FRAG: + 150";
inline constexpr const char* FragText = "BOT FRAG: + 100";
inline constexpr const char* WindowText = "WINDOW SPECIAL: + 100";

// Pickup, raising, firing, lowering and the held weapon's place, once per frame.
void UpdateWeapon(Round& round, const D3DVECTOR& offset, const D3DVECTOR& dir, std::int32_t frame,
                  RoundObjects& objects, const Uniform& random);

// Mouse button 0 after the mouse look: fires while down, stops when up.
void FireButton(Round& round, bool down, RoundObjects& objects);

void UpdateShells(Round& round);

enum class Trace { GoOn = 0, Ends = 1, BotHit = 2 };
// One trace step at p; sets the window flags and gives the window bonus.
Trace TraceShot(Round& round, const D3DVECTOR& p, float r);
// Steps along dir from the eye until the shot ends, hits the bot, or has passed the
// field's diagonal plus 2 steps.
Trace TraceFromEye(Round& round, const D3DVECTOR& dir);
int TraceStepLimit(const Field& field);

void SpinPickup(Round& round, RoundObjects& objects);

}  // namespace bolto
