// The angle constants of both programs, each named after the rounded value it holds.
// The programs use these values, not the exact pi; shapes, rotations and look angles
// depend on them, so a value is never swapped for a more exact one.
#pragma once

namespace shared {

// Radians per degree of the editor's rotation buttons and the rotate dialog.
inline constexpr double DegToRadRounded = 0.017453;
// Pi of the light editor, the typed look angles, the generators and the game.
inline constexpr double Pi3_1415 = 3.1415;
// Radians per degree with that pi (the light editor's angles).
inline constexpr double DegToRadPi3_1415 = Pi3_1415 / 180;

// The same turns in single precision, as the generators, lights and game keep them.
inline constexpr float QuarterTurn1_57075 = 1.57075f;
inline constexpr float HalfTurn3_1415 = 3.1415f;
inline constexpr float ThreeQuarterTurn4_71225 = 4.71225f;
inline constexpr float FullTurn6_283 = 6.283f;
// A full turn to nine decimals (the content generator's texture wrap).
inline constexpr float FullTurn6_283185307 = 6.283185307f;

}  // namespace shared
