// The state of one 90-second round in one struct, reset by StartLevel: the player,
// the weapon and its shells, the bot, the field and the round's clock. Metres,
// radians and seconds; the rules in Movement, Weapon and Bot work on it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "shared/formats/LevelFiles.h"
#include "shared/math/Records.h"
#include "shared/rules/GameRules.h"

namespace bolto {

using shared::D3DVECTOR;

// A uniform random number in [0, 1).
using Uniform = std::function<float()>;

// Weapon states.
inline constexpr std::int32_t WeaponNone = 0;
inline constexpr std::int32_t WeaponRaising = 1;
inline constexpr std::int32_t WeaponReady = 2;
inline constexpr std::int32_t WeaponFiring = 3;
inline constexpr std::int32_t WeaponLowering = 4;

// Bot states.
inline constexpr std::int32_t BotStanding = 0;
inline constexpr std::int32_t BotDead = 1;
inline constexpr std::int32_t BotTurning = 2;
inline constexpr std::int32_t BotWalking = 3;
inline constexpr std::int32_t BotDying = 4;

inline constexpr int MaxShells = 15;

// The playing field of Size.dat and the points of Collission.dat.
using Field = shared::GameField;

struct ShellMove {
    D3DVECTOR Side;  // sideways speed per frame, y 0
    float Fall = 0;  // fall speed per frame
};

struct Weapon {
    std::int32_t WeaponState = WeaponNone;
    float WeaponTimer = 0;
    float FireTimer = 0;
    float Ammo = 0;
    D3DVECTOR WeaponPos;
    D3DVECTOR OldViewAngles;
};

struct Shells {
    std::int16_t ShellCnt = 0;  // shells 0 .. ShellCnt - 1 fly
    std::array<D3DVECTOR, MaxShells> ShellPos{};
    std::array<ShellMove, MaxShells> ShellMoves{};
};

struct Bot {
    std::int32_t BotState = BotStanding;
    D3DVECTOR BotPos;
    D3DVECTOR BotRot;
    float BotTarget = 0;
    float BotWalkLen = 0;
    float BotWalked = 0;
    D3DVECTOR BotWalkDir;
    float BotAnimTimer = 0;
    float BotStateTimer = 0;
    float BotHitTime = 0;
};

struct Round {
    D3DVECTOR PlayerPos;
    D3DVECTOR EyePos;
    D3DVECTOR ViewAngles;  // pitch, yaw, roll 0
    D3DVECTOR PickupPos;
    D3DVECTOR PickupRot;
    float PickupTimer = 20;
    Field field;
    // The level's three starts as Startup.dat gave them.
    shared::StartupData LevelStart;

    Weapon weapon;
    Shells shells;
    Bot bot;
    std::array<bool, 2> WindowHit{};

    std::int32_t Frames = 0;
    float GameTime = 0;
    float FrameTime = 0;
    float Score = 0;

    bool MsgShow = false;
    std::string MsgText;
    float MsgTimer = 0;
};

// Sets the centred message line: shown for 2 seconds from now.
void ShowMessage(Round& round, std::string text);

}  // namespace bolto
