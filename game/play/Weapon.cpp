/*
 * Runs the held weapon through raising, ready, firing and lowering by timers kept in Round, and
 * tells RoundObjects where to show it. FireButton only switches between ready and firing;
 * UpdateWeapon times the other steps and, while firing, calls Fire, which spends ammunition,
 * throws out shells and traces the shot. Running dry lowers the weapon until WeaponNone, the one
 * state in which a pickup is taken.
 */
#include "game/play/Weapon.h"

#include <cmath>
#include <optional>

#include "game/play/Movement.h"
#include "shared/math/Rotation.h"
#include "shared/math/RoundedConstants.h"
#include "shared/math/Vectors.h"
#include "shared/rules/GameRules.h"

namespace bolto {

using shared::Add;

namespace {

// A dying bot is left out, so shots at it add no hit time and cannot score a second frag.
bool BotTraceable(std::int32_t state) {
    return state == BotStanding || state == BotTurning || state == BotWalking;
}

void Frag(Round& round) {
    if (round.bot.BotState == BotStanding) {
        round.Score += 150;
        ShowMessage(round, FastFragText);
    } else {
        round.Score += 100;
        ShowMessage(round, FragText);
    }
    round.bot.BotState = BotDying;
    round.bot.BotStateTimer = 0;
}

void Fire(Round& round, const D3DVECTOR& dir, std::int32_t frame, RoundObjects& objects,
          const Uniform& random) {
    Weapon& w = round.weapon;
    const bool flash = frame % 2 == 0;
    round.EyePos.y = flash ? shared::FiringEyeHeight : shared::EyeHeight;
    objects.MuzzleSet(w.WeaponPos, flash);
    if (std::floor(w.Ammo) == 0) return;

    w.Ammo -= round.FrameTime * 10;
    if (std::floor(w.Ammo) > 0) {
        Shells& s = round.shells;
        // UpdateWeapon sets FireTimer to 0 when it passes FireInterval, which spaces the shells:
        // at 0.02 s a frame it goes 0.02, 0.04, 0.06, 0, so one frame in four throws a shell.
        if (s.ShellCnt < MaxShells && w.FireTimer == 0) {
            s.ShellPos[s.ShellCnt] =
                Add(w.WeaponPos, shared::RotateVector({-0.05f, 0, 0.3f}, round.ViewAngles));
            s.ShellMoves[s.ShellCnt] = {
                {RandomRange(random, -0.025f, 0.025f), 0, RandomRange(random, -0.025f, 0.025f)}, 0};
            ++s.ShellCnt;
        }
        round.Score -= round.FrameTime * 10;
        if (round.Score < 0) round.Score = 0;
    } else {
        w.WeaponState = WeaponLowering;
        w.WeaponTimer = 0;
        w.Ammo = 0;
    }
    // Hit time adds up over the frames that hit: from zero, at 0.03 s a frame, the 17th hit (0.51
    // s) frags.
    if (BotTraceable(round.bot.BotState) && TraceShot(round, round.EyePos, dir) == Trace::BotHit) {
        round.bot.BotHitTime += round.FrameTime;
        if (round.bot.BotHitTime > 0.5f) Frag(round);
    }
}

}  // namespace

void UpdateWeapon(Round& round, const D3DVECTOR& offset, const D3DVECTOR& dir, std::int32_t frame,
                  RoundObjects& objects, const Uniform& random) {
    Weapon& w = round.weapon;
    float dip = 0;
    if (w.WeaponState == WeaponNone) {
        // SpinPickup advances PickupTimer, so a taken weapon has to lie at its new spot for over
        // 20 s before it can be taken again.
        if (InSquare(round.PlayerPos, round.PickupPos, shared::PickupReach) &&
            round.PickupTimer > 20) {
            w.Ammo = RoundsPerPickup;
            round.PickupTimer = 0;
            w.WeaponTimer = 0;
            w.WeaponState = WeaponRaising;
            const D3DVECTOR spot = FreeSpot(round, random, round.PickupPos);
            round.PickupPos.x = spot.x;
            round.PickupPos.z = spot.z;
            objects.PickupMoveTo(round.PickupPos);
        }
        return;
    }
    w.WeaponTimer += round.FrameTime;
    w.FireTimer += round.FrameTime;
    if (w.FireTimer > FireInterval) w.FireTimer = 0;

    switch (w.WeaponState) {
        case WeaponRaising:
            // The weapon comes up from 1.2 below its place: 0.1 s into the 0.4 s the dip is 0.9.
            // Lowering runs the same distance down.
            if (w.WeaponTimer >= RaiseTime)
                w.WeaponState = WeaponReady;
            else
                dip = 1.2f - w.WeaponTimer / RaiseTime * 1.2f;
            break;
        case WeaponLowering:
            if (w.WeaponTimer >= RaiseTime) {
                w.WeaponState = WeaponNone;
                return;
            }
            dip = w.WeaponTimer / RaiseTime * 1.2f;
            break;
        case WeaponFiring:
            Fire(round, dir, frame, objects, random);
            break;
        default:
            break;
    }

    D3DVECTOR v = shared::RotateVector(offset, round.ViewAngles);
    v.y -= dip;
    w.WeaponPos = Add(round.EyePos, v);
    objects.HeldMoveTo(w.WeaponPos);
    // The object keeps its turns, so last frame's yaw and then pitch are taken back before the new
    // angles go on; OldViewAngles must hold exactly what was applied last.
    const D3DVECTOR old = w.OldViewAngles;
    objects.HeldRotate({0, -old.y, 0});
    objects.HeldRotate({-old.x, 0, 0});
    objects.HeldRotate({round.ViewAngles.x, round.ViewAngles.y, 0});
    w.OldViewAngles = round.ViewAngles;
}

void FireButton(Round& round, bool down, RoundObjects& objects) {
    Weapon& w = round.weapon;
    if (w.WeaponState != WeaponReady && w.WeaponState != WeaponFiring) return;
    if (!down) {
        w.WeaponState = WeaponReady;
        objects.MuzzleOff();
        round.EyePos.y = shared::EyeHeight;
    } else if (w.WeaponState == WeaponReady) {
        w.WeaponState = WeaponFiring;
    }
}

void UpdateShells(Round& round) {
    Shells& s = round.shells;
    int kept = 0;
    // Kept shells move down over dropped ones; kept never passes i, so no unread shell is
    // overwritten. Fall grows each frame: at 0.02 s the drops are 0.02, 0.04, 0.06.
    for (int i = 0; i < s.ShellCnt; ++i) {
        ShellMove move = s.ShellMoves[i];
        move.Fall += round.FrameTime * 1;
        D3DVECTOR pos = s.ShellPos[i];
        pos = {pos.x + move.Side.x, pos.y - move.Fall, pos.z + move.Side.z};
        if (pos.y < 0) continue;
        s.ShellPos[kept] = pos;
        s.ShellMoves[kept] = move;
        ++kept;
    }
    s.ShellCnt = static_cast<std::int16_t>(kept);
}

Trace TraceShot(Round& round, const D3DVECTOR& from, const D3DVECTOR& dir) {
    std::optional<D3DVECTOR> bot;
    if (BotTraceable(round.bot.BotState)) bot = round.bot.BotPos;
    const shared::ShotResult shot = shared::TraceShot(round.field, bot, from, dir);
    bool set = false;
    for (std::size_t i = 0; i < round.WindowHit.size(); ++i) {
        if (shot.bonus[i] && !round.WindowHit[i]) {
            round.WindowHit[i] = true;
            set = true;
        }
    }
    // Needs a flag newly set in this call, so further shots through the same windows do not pay
    // again. Windows hit at 4 s and 9 s pay 100; with the second at 11 s nothing is paid.
    if (set && round.WindowHit[0] && round.WindowHit[1] && round.GameTime < 10) {
        round.Score += 100;
        ShowMessage(round, WindowText);
    }
    return shot.end == shared::ShotEnd::BotHit ? Trace::BotHit : Trace::Ends;
}

void SpinPickup(Round& round, RoundObjects& objects) {
    round.PickupTimer += round.FrameTime;
    // A third of a turn per second; the object gets the step, PickupRot the running sum.
    const float a = round.FrameTime * shared::FullTurn6_283 / 3;
    objects.PickupRotate({0, a, 0});
    round.PickupRot.y += a;
}

}  // namespace bolto
