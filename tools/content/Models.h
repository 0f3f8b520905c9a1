// The game's own models, built with the editor's generators into a scene the caller
// owns: the machine gun (barrel along +x, light 0 its muzzle flash), the shell
// around its own origin, the bot's four key frames (the same polygons and keys in
// the same order, feet at y = 0, facing -z) and the blood stain. Metres, y up.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "editor/scene/CadModul.h"
#include "tools/content/Patterns.h"

namespace content {

struct BitmapSpec {
    const char* file;  // in Textures/
    int width, height;
    Bitmap (*make)(int width, int height);
};

struct Model {
    const char* object;       // object file name in Objects/
    const char* textureList;  // game texture list in Textures/
    void (*build)(quobix::CadModul& cad, const quobix::Services& svc);
};

// Every model file the game loads, in the order it loads them.
const std::vector<Model>& Models();

struct ModelTextureList {
    const char* name;  // in Textures/
    std::vector<BitmapSpec> bitmaps;
};
// The models' texture lists with their bitmaps in list order.
const std::vector<ModelTextureList>& ModelTextureLists();

enum class BotPose { Stand, StepRight, StepLeft, Died };
void BuildBot(quobix::CadModul& cad, const quobix::Services& svc, BotPose pose);

void BuildWeapon(quobix::CadModul& cad, const quobix::Services& svc);
void BuildBullet(quobix::CadModul& cad, const quobix::Services& svc);
void BuildBlood(quobix::CadModul& cad, const quobix::Services& svc);

// Weapon measures: barrel from x = WeaponBack to x = WeaponMuzzle.
constexpr float WeaponBack = -0.1f, WeaponMuzzle = 1.1f;

}  // namespace content
