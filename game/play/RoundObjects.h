// What the round's rules ask of the loaded objects: moving and turning the weapons
// and the bot, choosing the bot's mesh, the muzzle light and the blood stains. The
// game implements it over the runtime objects; tests record the calls.
#pragma once

#include <cstdint>

#include "shared/math/Records.h"

namespace bolto {

// Room in the blood effect list, in vertices.
struct StainRoom {
    std::int32_t EffectVcnt = 0;
    std::int32_t FileVcnt = 0;
    std::int32_t EffectVmax = 0;
};

// A stain fits while EffectVcnt + FileVcnt <= EffectVmax.
bool StainFits(const StainRoom& room);

class RoundObjects {
  public:
    virtual ~RoundObjects() = default;

    virtual void PickupMoveTo(const shared::D3DVECTOR& pos) = 0;
    virtual void PickupRotate(const shared::D3DVECTOR& angles) = 0;
    virtual void HeldMoveTo(const shared::D3DVECTOR& pos) = 0;
    virtual void HeldRotate(const shared::D3DVECTOR& angles) = 0;
    // Light 0 of the held weapon placed at pos, set as the muzzle light, on or off.
    virtual void MuzzleSet(const shared::D3DVECTOR& pos, bool on) = 0;
    virtual void MuzzleOff() = 0;

    // The bot: all key frames and the blended mesh together.
    virtual void BotMoveTo(const shared::D3DVECTOR& pos) = 0;
    virtual void BotRotate(const shared::D3DVECTOR& angles) = 0;
    // BotMesh = key frame `frame`, or the blend from -> to at `percent`.
    virtual void BotShowFrame(std::int16_t frame) = 0;
    virtual void BotShowBlend(std::int16_t from, std::int16_t to, float percent) = 0;

    virtual StainRoom Stains() const = 0;
    virtual void StainAdd(const shared::D3DVECTOR& pos) = 0;
};

}  // namespace bolto
