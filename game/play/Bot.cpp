/*
 * Moves the bot on by one frame. UpdateBot adds the frame time to two timers and runs the handler
 * of the current state, which may choose the next one: standing leads to turning, turning to
 * walking, and walking back to turning at a wall or at the end of its line. Dying leads to dead,
 * and dead to standing. The handlers keep position, heading and timers in Round::bot and show them
 * through RoundObjects.
 */
#include "game/play/Bot.h"

#include <cmath>

#include "game/play/Movement.h"
#include "shared/math/Rotation.h"
#include "shared/math/RoundedConstants.h"

namespace bolto {

namespace {

void NewLine(Bot& b, const Uniform& random) {
    b.BotWalkLen = random() * 30 + 5;
    b.BotWalked = 0;
}

void Stand(Bot& b, const Uniform& random) {
    if (b.BotStateTimer <= 2) return;
    b.BotState = BotTurning;
    b.BotTarget = random() * shared::FullTurn6_283;
    NewLine(b, random);
}

void Turn(Round& round, RoundObjects& objects) {
    Bot& b = round.bot;
    const float d = AngleDiff(b.BotRot.y, b.BotTarget);
    // Within the accuracy the rest of the turn is dropped, and the walk follows the heading
    // reached, not BotTarget.
    if (std::fabs(d) >= BotTurnAccuracy) {
        const float a = TurnStep(d, BotTurnSpeed * round.FrameTime);
        // Mesh and BotRot.y get the same step, or the picture would drift from the heading walked.
        objects.BotRotate({0, a, 0});
        b.BotRot.y += a;
        return;
    }
    b.BotState = BotWalking;
    b.BotAnimTimer = 0;
    b.BotWalkDir = shared::RotateVector({0, 0, -1}, b.BotRot);
}

// Step cycle: 0 -> 1 -> 0 -> 2 -> 0 over 0.5 seconds.
void ShowStep(float t, RoundObjects& objects) {
    // Each eighth of a second runs from 0 to 100 percent: t = 0.3 gives 800 * 0.3 - 200 = 40
    // percent of the way from frame 0 to frame 2.
    if (t < 0.125f)
        objects.BotShowBlend(0, 1, 800 * t);
    else if (t < 0.25f)
        objects.BotShowBlend(1, 0, 800 * t - 100);
    else if (t < 0.375f)
        objects.BotShowBlend(0, 2, 800 * t - 200);
    else
        objects.BotShowBlend(2, 0, 800 * t - 300);
}

void Walk(Round& round, RoundObjects& objects, const Uniform& random) {
    Bot& b = round.bot;
    const float s = round.FrameTime * WalkSpeed;
    b.BotWalked += s;
    const D3DVECTOR old = b.BotPos;
    b.BotPos = {old.x + b.BotWalkDir.x * s, old.y + b.BotWalkDir.y * s, old.z + b.BotWalkDir.z * s};
    const MoveMask m = CheckMove(round, old, b.BotPos, BotHalfSide, true, false);
    if (m.Free()) {
        if (b.BotWalked > b.BotWalkLen) {
            b.BotState = BotTurning;
            b.BotTarget = random() * shared::FullTurn6_283;
            NewLine(b, random);
            objects.BotShowFrame(0);
        } else {
            objects.BotMoveTo(b.BotPos);
            ShowStep(b.BotAnimTimer, objects);
        }
        return;
    }
    // Turn away from the blocking side.
    if (!m.mx && !m.mz)
        b.BotTarget = b.BotRot.y + shared::HalfTurn3_1415;
    else if (!m.mx)
        b.BotTarget = b.BotWalkDir.x > 0
                          ? RandomRange(random, shared::HalfTurn3_1415, shared::FullTurn6_283)
                          : RandomRange(random, 0, shared::HalfTurn3_1415);
    else
        b.BotTarget =
            b.BotWalkDir.z > 0
                ? RandomRange(random, -shared::QuarterTurn1_57075, shared::QuarterTurn1_57075)
                : RandomRange(random, shared::QuarterTurn1_57075, shared::ThreeQuarterTurn4_71225);
    // A blocked step is undone on both axes; the mesh was not moved yet, so it needs no
    // correction.
    b.BotPos = old;
    b.BotState = BotTurning;
    NewLine(b, random);
    objects.BotShowFrame(0);
}

void Die(Round& round, RoundObjects& objects) {
    Bot& b = round.bot;
    objects.BotShowBlend(0, 3, b.BotStateTimer * 100);
    // Past one second the blend would exceed 100 percent, so frame 3 replaces it. The timer has to
    // start at 0 when this state is entered.
    if (b.BotStateTimer <= 1) return;
    objects.BotShowFrame(3);
    b.BotState = BotDead;
    b.BotStateTimer = 0;
    if (StainFits(objects.Stains())) objects.StainAdd({b.BotPos.x, 0.1f, b.BotPos.z});
}

void LieDead(Round& round, RoundObjects& objects, const Uniform& random, bool still) {
    Bot& b = round.bot;
    if (b.BotStateTimer <= 2) return;
    objects.BotShowFrame(0);
    b.BotState = BotStanding;
    b.BotStateTimer = 0;
    b.BotHitTime = 0;
    if (!still) b.BotPos = FreeSpot(round, random, b.BotPos);
    objects.BotMoveTo(b.BotPos);
}

}  // namespace

// Corrects by one full turn where needed: heading 6 and target 0.5 give -5.5, then 0.783.
float AngleDiff(float heading, float target) {
    float d = target - heading;
    if (d > shared::HalfTurn3_1415) d -= shared::FullTurn6_283;
    if (d < -shared::HalfTurn3_1415) d += shared::FullTurn6_283;
    return d;
}

float TurnStep(float d, float maxStep) {
    const float size = std::fmin(std::fabs(d), maxStep);
    return d < 0 ? -size : size;
}

void UpdateBot(Round& round, RoundObjects& objects, const Uniform& random, bool still) {
    Bot& b = round.bot;
    b.BotAnimTimer += round.FrameTime;
    if (b.BotAnimTimer > 0.5f) b.BotAnimTimer = 0;
    b.BotStateTimer += round.FrameTime;
    switch (b.BotState) {
        case BotStanding:
            if (!still) Stand(b, random);
            break;
        case BotTurning:
            Turn(round, objects);
            break;
        case BotWalking:
            Walk(round, objects, random);
            break;
        case BotDying:
            Die(round, objects);
            break;
        case BotDead:
            LieDead(round, objects, random, still);
            break;
        default:
            break;
    }
}

// Summed in 64 bits so that large counts cannot overflow. An exact fit passes: with FileVcnt 6 and
// a limit of 100, 94 used vertices leave room and 95 do not.
bool StainFits(const StainRoom& room) {
    return static_cast<std::int64_t>(room.EffectVcnt) + room.FileVcnt <= room.EffectVmax;
}

}  // namespace bolto
