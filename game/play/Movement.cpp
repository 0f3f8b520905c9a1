/*
 * Turns key and mouse input into changes of the Round. MovePlayer takes a heading from KeyAngle,
 * tries the step against CheckMove and carries the eye and the held weapon along by the part of
 * the step that remained, while MouseLook changes only the view angles. FreeSpot draws places
 * through RandomRange until one is free. Nothing is kept here between calls; the state lives in
 * the Round.
 */
#include "game/play/Movement.h"

#include <array>
#include <cmath>
#include <span>

#include "shared/math/Rotation.h"
#include "shared/math/RoundedConstants.h"
#include "shared/math/Vectors.h"

namespace bolto {

using shared::Add;
using shared::NormalisedOrZero;
using shared::Scale;

float KeyAngle(const KeyState& keys) {
    // W, A, S and D walk as the arrow keys do, combined with them.
    const bool up = IsKeyDown(keys, KeyUp) || IsKeyDown(keys, KeyW);
    const bool down = IsKeyDown(keys, KeyDown) || IsKeyDown(keys, KeyS);
    const bool left = IsKeyDown(keys, KeyLeft) || IsKeyDown(keys, KeyA);
    const bool right = IsKeyDown(keys, KeyRight) || IsKeyDown(keys, KeyD);
    // Pairs are tested before single keys, so a diagonal wins. Each diagonal lies midway between
    // its neighbours: 1.57075 / 2 = 0.785375.
    if (left && up) return 0.785375f;
    if (left && down) return 2.356125f;
    if (down && right) return 3.926875f;
    if (right && up) return 5.497625f;
    // The last match wins here, so up with down gives the half turn and left with right gives the
    // angle of right. Real angles are never negative, which leaves -1 free to mean none.
    float angle = -1;
    if (up) angle = 0;
    if (left) angle = shared::QuarterTurn1_57075;
    if (down) angle = shared::HalfTurn3_1415;
    if (right) angle = shared::ThreeQuarterTurn4_71225;
    return angle;
}

MoveMask CheckMove(const Round& round, const D3DVECTOR& old, const D3DVECTOR& now, float r,
                   bool withPlayer, bool withBot) {
    std::array<D3DVECTOR, 2> movers;
    std::size_t count = 0;
    if (withPlayer) movers[count++] = round.PlayerPos;
    // A dying bot still blocks; its square goes only once the state is BotDead.
    if (withBot && round.bot.BotState != BotDead) movers[count++] = round.bot.BotPos;
    return shared::CheckMove(round.field, round.field.CollPnts, old, now, r,
                             std::span(movers.data(), count));
}

bool MovePlayer(Round& round, const KeyState& keys, const D3DVECTOR& dir, RoundObjects& objects) {
    if (IsKeyDown(keys, KeyEscape)) return true;
    const float a = KeyAngle(keys);
    if (a == -1) return false;

    const float step = round.FrameTime * WalkSpeed;
    // y is dropped before normalising, so looking up or down doesn't shorten the step. At 0.02 s
    // per frame the step is 0.02 * 6 = 0.12 m.
    D3DVECTOR d = Scale(shared::RotateVector(NormalisedOrZero({dir.x, 0, dir.z}), {0, a, 0}), step);
    const D3DVECTOR old = round.PlayerPos;
    round.PlayerPos = Add(old, d);
    // PlayerPos already holds the new place, so the player's own square is left out of the test.
    const MoveMask m = CheckMove(round, old, round.PlayerPos, PlayerHalfSide, false, true);
    int blocked = 0;
    if (!m.mx) {
        d.x = 0;
        round.PlayerPos = old;
        ++blocked;
    }
    if (!m.mz) {
        d.z = 0;
        round.PlayerPos = old;
        ++blocked;
    }
    // With z blocked and a step of 0.12, d = (0.072, 0, 0.096) is cut to (0.072, 0, 0) and then
    // stretched to (0.12, 0, 0). With both axes blocked the player stays at old.
    if (blocked == 1) {
        // Slide along the free axis at full speed, unless that step is blocked too.
        d = Scale(NormalisedOrZero(d), step);
        const D3DVECTOR slid = Add(old, d);
        const MoveMask s = CheckMove(round, old, slid, PlayerHalfSide, false, true);
        if (m.mx ? s.mx : s.mz)
            round.PlayerPos = slid;
        else
            d = {};
    }
    // The eye and the weapon must get the same d as the player, which is why d is cleared wherever
    // a step is refused; otherwise they would drift away from the body.
    round.EyePos = Add(round.EyePos, d);
    if (round.weapon.WeaponState != WeaponNone) {
        round.weapon.WeaponPos = Add(round.weapon.WeaponPos, d);
        objects.HeldMoveTo(round.weapon.WeaponPos);
    }
    return false;
}

void MouseLook(Round& round, std::int32_t dx, std::int32_t dy, const MouseFeel& feel) {
    D3DVECTOR& v = round.ViewAngles;
    const float turn = MouseTurn * feel.sensitivity;
    v.x -= static_cast<float>(feel.invert ? -dy : dy) * turn;
    v.y -= static_cast<float>(dx) * turn;
    if (v.x > 1)
        v.x = 1;
    else if (v.x < -1)
        v.x = -1;
    // One correction is enough for up to a full turn per call, which is 1024 counts at sensitivity
    // 1.
    if (v.y > shared::FullTurn6_283) v.y -= shared::FullTurn6_283;
    if (v.y < 0) v.y += shared::FullTurn6_283;
}

float RandomRange(const Uniform& random, float low, float high) {
    return low + random() * (high - low);
}

D3DVECTOR FreeSpot(const Round& round, const Uniform& random, const D3DVECTOR& previous) {
    const auto area = shared::FreeSpotArea(round.field);
    if (!area) return previous;
    for (int i = 0; i < FreeSpotTries; ++i) {
        const float x = RandomRange(random, area->minX, area->maxX);
        const float z = RandomRange(random, area->minZ, area->maxZ);
        const D3DVECTOR spot{x, 0, z};
        // Only the player's square is kept clear, not the bot's.
        const D3DVECTOR player[1] = {round.PlayerPos};
        if (shared::IsFreeSpot(round.field, round.field.CollPnts, spot, player)) return spot;
    }
    return previous;
}

}  // namespace bolto
