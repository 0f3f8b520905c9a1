/*
 * Turns held keys and mouse counts into changes of the round's position and view, and tests steps
 * against the field. MovePlayer takes a heading from KeyAngle, makes a step from FrameTime and
 * lets CheckMove judge each axis apart, so that a step blocked on one axis can become a slide
 * along the other. FreeSpot uses the same test for a standing position. FrameTime has to hold the
 * current frame's length before MovePlayer runs.
 */
#include "game/play/Movement.h"

#include <cmath>

#include "shared/Rotation.h"
#include "shared/RoundedConstants.h"

namespace bolto {

namespace {

D3DVECTOR Add(const D3DVECTOR& a, const D3DVECTOR& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

D3DVECTOR Scale(const D3DVECTOR& v, float s) {
    return {v.x * s, v.y * s, v.z * s};
}

// Unit length; a zero vector stays zero.
D3DVECTOR Normalised(const D3DVECTOR& v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length == 0) return {};
    return {v.x / length, v.y / length, v.z / length};
}

}  // namespace

float KeyAngle(const KeyState& keys) {
    // W, A, S and D walk as the arrow keys do, combined with them.
    const bool up = IsKeyDown(keys, KeyUp) || IsKeyDown(keys, KeyW);
    const bool down = IsKeyDown(keys, KeyDown) || IsKeyDown(keys, KeyS);
    const bool left = IsKeyDown(keys, KeyLeft) || IsKeyDown(keys, KeyA);
    const bool right = IsKeyDown(keys, KeyRight) || IsKeyDown(keys, KeyD);
    // Diagonals are tested first and lie halfway between quarter turns: left and up give 1.57075 /
    // 2 = 0.785375.
    if (left && up) return 0.785375f;
    if (left && down) return 2.356125f;
    if (down && right) return 3.926875f;
    if (right && up) return 5.497625f;
    // Only reached without a diagonal pair. Later lines overwrite earlier ones, so down wins over
    // up and right over left.
    float angle = -1;
    if (up) angle = 0;
    if (left) angle = shared::QuarterTurn1_57075;
    if (down) angle = shared::HalfTurn3_1415;
    if (right) angle = shared::ThreeQuarterTurn4_71225;
    return angle;
}

bool InSquare(const D3DVECTOR& p, const D3DVECTOR& c, float r) {
    return c.x - r < p.x && p.x < c.x + r && c.z - r < p.z && p.z < c.z + r;
}

// Each axis is tried alone: testX takes the new x with the old z, testZ the reverse. With r 2 and
// a point at (10, 10), a step from (7, 9) to (9, 9.5) blocks x, as (9, 9) lies in the square, and
// leaves z free, as (7, 9.5) does not.
MoveMask CheckMove(const Round& round, const D3DVECTOR& old, const D3DVECTOR& now, float r,
                   bool withPlayer, bool withBot) {
    MoveMask m;
    const Field& f = round.field;
    if (now.x < f.MapMinX + r || now.x > f.MapMaxX - r) m.mx = false;
    if (now.z < f.MapMinZ + r || now.z > f.MapMaxZ - r) m.mz = false;
    if (!m.mx && !m.mz) return m;

    const D3DVECTOR testX{now.x, old.y, old.z};
    const D3DVECTOR testZ{old.x, old.y, now.z};
    for (const D3DVECTOR& c : f.CollPnts) {
        // A point counts only when its square holds the full step's end, even if a single-axis
        // test would hit it.
        if (!InSquare(now, c, r)) continue;
        if (m.mx && InSquare(testX, c, r)) m.mx = false;
        if (m.mz && InSquare(testZ, c, r)) m.mz = false;
        if (!m.mx && !m.mz) return m;
    }
    if (withPlayer) {
        if (InSquare(testX, round.PlayerPos, r)) m.mx = false;
        if (InSquare(testZ, round.PlayerPos, r)) m.mz = false;
    }
    // Only a dead bot stops blocking; a dying one still does.
    if ((m.mx || m.mz) && withBot && round.bot.BotState != BotDead) {
        if (InSquare(testX, round.bot.BotPos, r)) m.mx = false;
        if (InSquare(testZ, round.bot.BotPos, r)) m.mz = false;
    }
    return m;
}

bool MovePlayer(Round& round, const KeyState& keys, const D3DVECTOR& dir, RoundObjects& objects) {
    if (IsKeyDown(keys, KeyEscape)) return true;
    const float a = KeyAngle(keys);
    if (a == -1) return false;

    const float step = round.FrameTime * WalkSpeed;
    // The view's y is dropped before normalising, so looking up or down does not shorten the step.
    D3DVECTOR d = Scale(shared::RotateVector(Normalised({dir.x, 0, dir.z}), {0, a, 0}), step);
    const D3DVECTOR old = round.PlayerPos;
    round.PlayerPos = Add(old, d);
    const MoveMask m = CheckMove(round, old, round.PlayerPos, PlayerSize, false, true);
    int blocked = 0;
    if (!m.mx) {
        d.x = 0;
        // The whole position goes back, the free axis too; the slide below starts again from old.
        round.PlayerPos = old;
        ++blocked;
    }
    if (!m.mz) {
        d.z = 0;
        round.PlayerPos = old;
        ++blocked;
    }
    if (blocked == 1) {
        // Slide along the free axis at full speed, unless that step is blocked too.
        d = Scale(Normalised(d), step);
        const D3DVECTOR slid = Add(old, d);
        const MoveMask s = CheckMove(round, old, slid, PlayerSize, false, true);
        // Only the free axis decides, since the step no longer moves along the blocked one.
        if (m.mx ? s.mx : s.mz)
            round.PlayerPos = slid;
        else
            d = {};
    }
    // The eye and a held weapon move by the same d the player finally moved, which keeps their
    // offsets from the player.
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
    // One correction is enough while a call turns less than a full turn, which is 1024 counts at
    // sensitivity 1.
    if (v.y > shared::FullTurn6_283) v.y -= shared::FullTurn6_283;
    if (v.y < 0) v.y += shared::FullTurn6_283;
}

float RandomRange(const Uniform& random, float low, float high) {
    return low + random() * (high - low);
}

D3DVECTOR FreeSpot(const Round& round, const Uniform& random, const D3DVECTOR& previous) {
    for (int i = 0; i < FreeSpotTries; ++i) {
        const float x = RandomRange(random, 4, 54);
        const float z = RandomRange(random, 10, 60);
        const D3DVECTOR spot{x, 0, z};
        // Passing the spot as both old and new makes the two axis tests equal, so this checks a
        // place and not a step. The bot is left out.
        if (CheckMove(round, spot, spot, PlayerSize, true, false).Free()) return spot;
    }
    return previous;
}

}  // namespace bolto
