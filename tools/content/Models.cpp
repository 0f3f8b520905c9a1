/*
 * Generates small textured models from boxes, tubes and a plate, and lists them with their bitmaps
 * in two tables. A builder appends polygons to the caller's scene and keeps the index where a part
 * began; that index is the handle for surfacing, turning or shifting the part. The surfacing calls
 * run from it to the end of the scene, so a part must be surfaced before the next one is added, or
 * the later part is overwritten too. The bot is surfaced standing and posed afterwards.
 */
#include "tools/content/Models.h"

#include <algorithm>

#include "editor/lights/LightTemplate.h"
#include "editor/modelling/PasteModul.h"
#include "shared/math/Rotation.h"
#include "tools/content/Catalogue.h"
#include "tools/content/Surfacing.h"

namespace content {
namespace {

using quobix::CadModul;
using quobix::D3DVECTOR;
using quobix::Integer;

// Bot.tex, Weapon.tex, Bullet.tex and Blood.tex indices.
constexpr Integer TexSuit = 0, TexSkin = 1, TexFace = 2;
// Numbering starts again at 0 for each texture list, so equal values here mean different bitmaps;
// they must follow the bitmap order in ModelTextureLists.
constexpr Integer TexMetal = 0, TexGrip = 1;
constexpr Integer TexBrass = 0;
constexpr Integer TexBlood = 0;

// A box of six single polygons, faces as AddCuboid orders them; returns the first.
Integer AddBox(CadModul& cad, const quobix::Services& svc, D3DVECTOR lo, D3DVECTOR hi) {
    const Integer first = cad.Scene.PolyCnt;
    quobix::AddCuboid(cad, svc, lo, hi, 1, 1);
    return first;
}

// Turns the vertices of polygons first .. end-1 by angles about pivot.
void Turn(quobix::SceneContent& scene, Integer first, Integer end, D3DVECTOR pivot,
          D3DVECTOR angles) {
    // Only x, y and z are written, so texture coordinates laid earlier stay fixed to the surface
    // while it turns.
    for (int i = first; i < end; ++i) {
        for (auto& v : scene.Polys[i].Vertex) {
            const D3DVECTOR p =
                shared::RotateVector({v.x - pivot.x, v.y - pivot.y, v.z - pivot.z}, angles);
            v.x = p.x + pivot.x;
            v.y = p.y + pivot.y;
            v.z = p.z + pivot.z;
        }
    }
}

// Has no end index: it moves everything from first to the end of the scene, so call it before
// unrelated polygons are appended.
void Shift(quobix::SceneContent& scene, Integer first, D3DVECTOR by) {
    for (int i = first; i < scene.PolyCnt; ++i) {
        for (auto& v : scene.Polys[i].Vertex) {
            v.x += by.x;
            v.y += by.y;
            v.z += by.z;
        }
    }
}

// A tube of `strips` polygons along +x from x0 to x1 around the line (y, z).
Integer AddTubeAlongX(CadModul& cad, const quobix::Services& svc, float x0, float x1, float y,
                      float z, float radius, Integer strips) {
    const Integer first = cad.Scene.PolyCnt;
    // Built standing on the origin, so that the turn about the origin leaves its near end at x = 0
    // and Shift can place it. For the gun barrel the height is 1.1 - 0.68 = 0.42, and the shift by
    // 0.68 brings the far end to 1.1.
    quobix::AddCylinder(cad, svc, {-radius, 0, -radius}, {radius, x1 - x0, radius}, strips, 1);
    // Upright to lying along +x: a quarter turn about z keeps the polygons' sides.
    Turn(cad.Scene, first, cad.Scene.PolyCnt, {0, 0, 0}, {0, 0, 1.5707963f});
    Shift(cad.Scene, first, {x0, y, z});
    return first;
}

// One limb of the bot: the box's polygons start at `first`, hinged at pivot.
struct Limb {
    Integer first;
    D3DVECTOR pivot;
};

}  // namespace

// The poses share one building sequence and differ only in the turns and the final shift, which
// keeps polygon order and texture coordinates equal between the key frames. Surfacing after the
// turns would break this, because LayBoxMapped derives its coordinates from the current positions.
void BuildBot(CadModul& cad, const quobix::Services& svc, BotPose pose) {
    const Surface suit{TexSuit, MatFigure}, skin{TexSkin, MatFigure};
    constexpr float tile = 1.0f;
    const Integer body = cad.Scene.PolyCnt;
    // Legs with their shoes, bot's right at -x (it faces -z).
    Limb legs[2];
    for (int side = 0; side < 2; ++side) {
        const float s = side == 0 ? -1.0f : 1.0f;
        const float inner = 0.06f * s, outer = 0.42f * s;
        // Mirroring swaps the order: side 0 gives inner -0.06 and outer -0.42, so min and max
        // restore the low and high corners that AddBox takes.
        const float x0 = std::min(inner, outer), x1 = std::max(inner, outer);
        legs[side].first = AddBox(cad, svc, {x0, 0.12f, -0.18f}, {x1, 1.4f, 0.18f});
        LayBoxMapped(cad.Scene, legs[side].first, suit, tile, tile);
        const Integer shoe = AddBox(cad, svc, {x0, 0, -0.26f}, {x1, 0.12f, 0.26f});
        LayBoxMapped(cad.Scene, shoe, skin, 0.5f, 0.5f);
        // The hinge is at the top of the leg. Its x can be 0 for both sides because limbs turn
        // about the x axis only, which leaves x unchanged.
        legs[side].pivot = {0, 1.4f, 0};
    }
    const Integer torso = AddBox(cad, svc, {-0.5f, 1.4f, -0.25f}, {0.5f, 2.45f, 0.25f});
    LayBoxMapped(cad.Scene, torso, suit, tile, tile);
    const Integer head = AddBox(cad, svc, {-0.26f, 2.45f, -0.26f}, {0.26f, 2.95f, 0.26f});
    LayWhole(cad.Scene, head, skin);
    // Must follow LayWhole, which would set the skin texture again. Only the texture index
    // changes; the material and the coordinates laid for the whole face remain.
    cad.Scene.Polys[head + 2].TexIndex = TexFace;  // the front, facing -z
    Limb arms[2];
    for (int side = 0; side < 2; ++side) {
        const float s = side == 0 ? -1.0f : 1.0f;
        const float x0 = std::min(0.52f * s, 0.78f * s), x1 = std::max(0.52f * s, 0.78f * s);
        arms[side].first = AddBox(cad, svc, {x0, 1.55f, -0.13f}, {x1, 2.4f, 0.13f});
        LayBoxMapped(cad.Scene, arms[side].first, suit, tile, tile);
        // The hand is 0.02 narrower than the arm on each side and starts where the arm ends, at y
        // = 1.55. It has to follow its arm directly, since the swing turns both as one range.
        const Integer hand =
            AddBox(cad, svc, {x0 + 0.02f, 1.32f, -0.11f}, {x1 - 0.02f, 1.55f, 0.11f});
        LayBoxMapped(cad.Scene, hand, skin, 0.5f, 0.5f);
        arms[side].pivot = {0, 2.35f, 0};
    }

    // Each limb (with its shoe or hand) ends where the next part begins.
    auto swing = [&cad](Integer first, Integer end, D3DVECTOR pivot, float angle) {
        Turn(cad.Scene, first, end, pivot, {angle, 0, 0});
    };
    // With six polygons to a box, leg and shoe take twelve: leg 0 starts at body, leg 1 at body +
    // 12 and the torso at body + 24. The last arm ends at the current polygon count, so nothing
    // may be added before this point that should not swing with it.
    const Integer legEnd[2] = {legs[1].first, torso};
    const Integer armEnd[2] = {arms[1].first, cad.Scene.PolyCnt};
    if (pose == BotPose::StepRight || pose == BotPose::StepLeft) {
        // A negative turn about x swings a limb forward, towards -z.
        const float step = pose == BotPose::StepRight ? 0.5f : -0.5f;
        swing(legs[0].first, legEnd[0], legs[0].pivot, -step);
        swing(legs[1].first, legEnd[1], legs[1].pivot, step);
        swing(arms[0].first, armEnd[0], arms[0].pivot, step * 0.8f);
        swing(arms[1].first, armEnd[1], arms[1].pivot, -step * 0.8f);
    } else if (pose == BotPose::Died) {
        // Fallen on its back, head towards +z.
        Turn(cad.Scene, body, cad.Scene.PolyCnt, {0, 0, 0}, {-1.5707963f, 0, 0});
    }
    // The lowest point touches the floor: a swung leg lifts the bot a little less.
    float lowest = 1e9f;
    // Measured after posing and from body on, so polygons already in the scene neither count nor
    // move. Standing gives 0 and no shift. In a step the lowest shoe edge is at 1.4 - (1.4 cos 0.5
    // + 0.26 sin 0.5), about 0.047, and the bot sinks by that; lying down it is at -0.26 and the
    // bot rises.
    for (int i = body; i < cad.Scene.PolyCnt; ++i)
        for (const auto& v : cad.Scene.Polys[i].Vertex)
            lowest = std::min(lowest, v.y);
    Shift(cad.Scene, body, {0, -lowest, 0});
}

void BuildWeapon(CadModul& cad, const quobix::Services& svc) {
    const Surface metal{TexMetal, MatMetal}, grip{TexGrip, MatWood};
    constexpr float tile = 0.4f;
    // The box is added while the arguments are evaluated, so its polygons are in the scene before
    // LayBoxMapped runs up to the polygon count.
    LayBoxMapped(cad.Scene, AddBox(cad, svc, {WeaponBack, -0.07f, -0.045f}, {0.2f, 0.1f, 0.045f}),
                 grip, tile, tile);
    LayBoxMapped(cad.Scene, AddBox(cad, svc, {0.2f, -0.02f, -0.06f}, {0.68f, 0.14f, 0.06f}), metal,
                 tile, tile);
    const Integer barrel = AddTubeAlongX(cad, svc, 0.68f, WeaponMuzzle, 0.07f, 0, 0.035f, 8);
    LayBoxMapped(cad.Scene, barrel, metal, tile, tile);
    LayBoxMapped(cad.Scene, AddBox(cad, svc, {0.24f, -0.2f, -0.035f}, {0.32f, -0.02f, 0.035f}),
                 grip, tile, tile);
    LayBoxMapped(cad.Scene, AddBox(cad, svc, {0.44f, -0.24f, -0.04f}, {0.52f, -0.02f, 0.04f}),
                 metal, tile, tile);
    quobix::DeselectAll(cad.Scene, cad.Sel);

    // Light 0: the muzzle flash, a warm point light just in front of the barrel.
    shared::D3DLIGHT7 flash = quobix::LightTemplate();
    flash.dcvAmbient = {255, 190, 90, 0};
    flash.dcvDiffuse = flash.dcvAmbient;
    flash.dcvSpecular = {0, 0, 0, 0};
    // Same height as the barrel's axis, 0.05 beyond its end; keep it in step with the tube's y and
    // z above.
    flash.dvPosition = {WeaponMuzzle + 0.05f, 0.07f, 0};
    flash.dvRange = 25;
    flash.dvAttenuation1 = 40;
    // Slot 0 and the count are set outright, not appended, so the flash is light 0 whatever the
    // scene held; lights counted before are no longer counted.
    cad.Scene.Lights[0] = flash;
    cad.Scene.LightOn[0] = true;
    cad.Scene.LightCnt = 1;
}

void BuildBullet(CadModul& cad, const quobix::Services& svc) {
    constexpr float radius = 0.018f, half = 0.04f;
    const Integer first = cad.Scene.PolyCnt;
    quobix::AddCylinder(cad, svc, {-radius, -half, -radius}, {radius, half, radius}, 6, 1);
    // The tile height equals the shell's length, 0.08, so tv runs from -0.5 at the top to 0.5 at
    // the bottom: one bitmap height.
    LayAround(cad.Scene, first, {TexBrass, MatMetal}, 0, 0, 1, 2 * half);
    quobix::DeselectAll(cad.Scene, cad.Sel);
}

void BuildBlood(CadModul& cad, const quobix::Services& svc) {
    constexpr float half = 0.75f;
    const Integer first = cad.Scene.PolyCnt;
    // Corners as the floor's: front side up.
    quobix::AddPlate(cad, svc, {-half, 0, half}, {half, 0, half}, {half, 0, -half},
                     {-half, 0, -half}, 1, 1, 3);
    quobix::Poly& poly = cad.Scene.Polys[first];
    poly.TexIndex = TexBlood;
    poly.MatIndex = MatGround;
    const float tu[4] = {0, 1, 1, 0}, tv[4] = {0, 0, 1, 1};
    // The polygon is two triangles sharing the diagonal from corner 0 to corner 2. Vertex 3, for
    // example, is corner 2 and gets (1, 1). Setting corners directly gives 0 to 1, where mapping
    // by position would run from -0.5 to 0.5 round the origin.
    const int vertexOf[6] = {0, 1, 2, 2, 3, 0};  // corner of each vertex
    for (int k = 0; k < 6; ++k) {
        poly.Vertex[k].tu = tu[vertexOf[k]];
        poly.Vertex[k].tv = tv[vertexOf[k]];
    }
    quobix::DeselectAll(cad.Scene, cad.Sel);
}

const std::vector<Model>& Models() {
    // Built on the first call and kept for the life of the program. The build pointer has no room
    // for a pose, so captureless lambdas, which convert to plain function pointers, supply it.
    static const std::vector<Model> models = {
        {"Weapon.obj", "Weapon.tex", BuildWeapon},
        {"Bullet.obj", "Bullet.tex", BuildBullet},
        {"Bot Stand.obj", "Bot.tex",
         [](CadModul& cad, const quobix::Services& svc) { BuildBot(cad, svc, BotPose::Stand); }},
        {"Bot StepRight.obj", "Bot.tex",
         [](CadModul& cad, const quobix::Services& svc) {
             BuildBot(cad, svc, BotPose::StepRight);
         }},
        {"Bot StepLeft.obj", "Bot.tex",
         [](CadModul& cad, const quobix::Services& svc) { BuildBot(cad, svc, BotPose::StepLeft); }},
        {"Bot Died.obj", "Bot.tex",
         [](CadModul& cad, const quobix::Services& svc) { BuildBot(cad, svc, BotPose::Died); }},
        {"Blood.obj", "Blood.tex", BuildBlood},
    };
    return models;
}

const std::vector<ModelTextureList>& ModelTextureLists() {
    // A bitmap's place in its list is the index the builders store in the polygons, so reordering
    // Suit, Skin and Face means changing the Tex constants as well.
    static const std::vector<ModelTextureList> lists = {
        {"Weapon.tex", {{"Metal.bmp", 64, 64, MetalPattern}, {"Grip.bmp", 64, 64, GripPattern}}},
        {"Bullet.tex", {{"Brass.bmp", 16, 16, BrassPattern}}},
        {"Bot.tex",
         {{"Suit.bmp", 64, 64, SuitPattern},
          {"Skin.bmp", 32, 32, SkinPattern},
          {"Face.bmp", 64, 64, FacePattern}}},
        {"Blood.tex", {{"Blood.bmp", 64, 64, BloodPattern}}},
    };
    return lists;
}

}  // namespace content
