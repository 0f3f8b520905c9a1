// RoundObjects for the rules' tests: keeps where each object is, how it was turned,
// which bot mesh shows and the stains added, and a scripted random source.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "game/play/Round.h"
#include "game/play/RoundObjects.h"

namespace test {

using bolto::D3DVECTOR;

struct BotMeshShown {
    std::int16_t from = 0, to = 0;
    float percent = 0;  // 0 for a plain key frame
};

class RecordingObjects final : public bolto::RoundObjects {
  public:
    D3DVECTOR pickupPos, heldPos, botPos;
    std::vector<D3DVECTOR> pickupTurns, heldTurns, botTurns;
    bool muzzleOn = false;
    D3DVECTOR muzzlePos;
    int muzzleSets = 0;
    BotMeshShown botMesh;
    bolto::StainRoom room{0, 6, 5400};
    std::vector<D3DVECTOR> stains;

    void PickupMoveTo(const D3DVECTOR& p) override { pickupPos = p; }
    void PickupRotate(const D3DVECTOR& a) override { pickupTurns.push_back(a); }
    void HeldMoveTo(const D3DVECTOR& p) override { heldPos = p; }
    void HeldRotate(const D3DVECTOR& a) override { heldTurns.push_back(a); }
    void MuzzleSet(const D3DVECTOR& p, bool on) override {
        muzzlePos = p;
        muzzleOn = on;
        ++muzzleSets;
    }
    void MuzzleOff() override { muzzleOn = false; }
    void BotMoveTo(const D3DVECTOR& p) override { botPos = p; }
    void BotRotate(const D3DVECTOR& a) override { botTurns.push_back(a); }
    void BotShowFrame(std::int16_t frame) override { botMesh = {frame, frame, 0}; }
    void BotShowBlend(std::int16_t from, std::int16_t to, float percent) override {
        botMesh = {from, to, percent};
    }
    bolto::StainRoom Stains() const override { return room; }
    void StainAdd(const D3DVECTOR& p) override {
        stains.push_back(p);
        room.EffectVcnt += room.FileVcnt;
    }
};

// Hands out the scripted numbers in turn, then `rest` forever.
struct ScriptedRandom {
    std::deque<float> next;
    float rest = 0.5f;
    int calls = 0;
    bolto::Uniform Source() {
        return [this] {
            ++calls;
            if (next.empty()) return rest;
            const float v = next.front();
            next.pop_front();
            return v;
        };
    }
};

// An open 60 x 70 field (x 0..60, z 0..70) with the player at (30, 0, 30) looking
// along +z and the bot far away at (50, 0, 60).
inline bolto::Round OpenRound() {
    bolto::Round r;
    r.field = {0, 60, 0, 70, {}};
    r.PlayerPos = {30, 0, 30};
    r.EyePos = {30, 2.8f, 30};
    r.bot.BotPos = {50, 0, 60};
    r.FrameTime = 0.02f;
    return r;
}

}  // namespace test
