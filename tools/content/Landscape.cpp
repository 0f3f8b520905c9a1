#include "tools/content/Landscape.h"

#include <algorithm>
#include <cmath>

#include "editor/lights/LightTemplate.h"
#include "editor/modelling/PasteModul.h"
#include "editor/scene/Geometry.h"
#include "tools/content/Catalogue.h"
#include "tools/content/Surfacing.h"

namespace content {
namespace {

using quobix::AddPlate;

struct Builder {
    CadModul& cad;
    const quobix::Services& svc;
    std::vector<Part> parts;

    void Close(Part::Kind kind, Integer first, D3DVECTOR centre) {
        parts.push_back({kind, first, static_cast<Integer>(cad.Scene.PolyCnt - first), centre});
    }

    // A cuboid between lo and hi made of plates with their own counts along x, y and
    // z; faces in the order and with the visibilities of AddCuboid. A footed block's
    // bottom is split in four, so the middle of its foot is a corner a user can click.
    Integer AddBlock(D3DVECTOR lo, D3DVECTOR hi, Integer nx, Integer ny, Integer nz,
                     bool footed = false) {
        const Integer first = cad.Scene.PolyCnt;
        const float x0 = lo.x, y0 = lo.y, z0 = lo.z, x1 = hi.x, y1 = hi.y, z1 = hi.z;
        const Integer fx = footed ? 2 : nx, fz = footed ? 2 : nz;
        AddPlate(cad, svc, {x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}, fx, fz, 3);
        AddPlate(cad, svc, {x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}, {x0, y1, z1}, nx, nz, 2);
        AddPlate(cad, svc, {x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0}, nx, ny, 2);
        AddPlate(cad, svc, {x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, nx, ny, 3);
        AddPlate(cad, svc, {x0, y0, z0}, {x0, y1, z0}, {x0, y1, z1}, {x0, y0, z1}, ny, nz, 2);
        AddPlate(cad, svc, {x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}, ny, nz, 3);
        Close(Part::Kind::Block, first, {(x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2});
        return first;
    }

    // A low brick wall between lo and hi, in pieces of 2.5 m along its long side, so
    // that collision points on its corners stand close enough to stop the bot.
    void AddBrickWall(D3DVECTOR lo, D3DVECTOR hi) {
        auto pieces = [](float length) {
            return static_cast<Integer>(std::max(1.0f, std::ceil(length / 2.5f)));
        };
        const Integer first = AddBlock(lo, hi, pieces(hi.x - lo.x), 1, pieces(hi.z - lo.z));
        const auto& brick = Textures()[TexBrick];
        LayBoxMapped(cad.Scene, first, {TexBrick, MatBrick}, brick.tileU, brick.tileV);
    }

    void AddFloor() {
        const Integer first = cad.Scene.PolyCnt;
        // Corners as the floor dialog orders them: front side up.
        AddPlate(cad, svc, {FloorMinX, 0, FloorMaxZ}, {FloorMaxX, 0, FloorMaxZ},
                 {FloorMaxX, 0, FloorMinZ}, {FloorMinX, 0, FloorMinZ}, FloorCells, FloorCells, 3);
        Close(Part::Kind::Floor, first,
              {(FloorMinX + FloorMaxX) / 2, 0, (FloorMinZ + FloorMaxZ) / 2});
        const auto& grass = Textures()[TexGrass];
        LayBoxMapped(cad.Scene, first, {TexGrass, MatGround}, grass.tileU, grass.tileV);
    }

    // A crate of 2 m from its lower corner (x, y, z).
    void AddCrate(float x, float y, float z) {
        constexpr float size = 2;
        const Integer first = AddBlock({x, y, z}, {x + size, y + size, z + size}, 1, 1, 1, true);
        LayWhole(cad.Scene, first, {TexWood, MatWood});
    }

    // A stone tube on a footed plinth with a lamp block on top.
    void AddPillar(float cx, float cz) {
        constexpr float radius = 0.7f, height = 4.5f, cap = 0.9f, capHeight = 0.4f;
        constexpr float plinth = 0.8f, plinthHeight = 0.3f;
        const Integer foot = AddBlock({cx - plinth, 0, cz - plinth},
                                      {cx + plinth, plinthHeight, cz + plinth}, 1, 1, 1, true);
        LayBoxMapped(cad.Scene, foot, {TexStone, MatStone}, 1.6f, 1.6f);
        const Integer first = cad.Scene.PolyCnt;
        quobix::AddCylinder(cad, svc, {cx - radius, plinthHeight, cz - radius},
                            {cx + radius, height, cz + radius}, 12, 3);
        Close(Part::Kind::Tube, first, {cx, height / 2, cz});
        LayAround(cad.Scene, first, {TexStone, MatStone}, cx, cz, 2, Textures()[TexStone].tileV);
        const Integer top = AddBlock({cx - cap, height, cz - cap},
                                     {cx + cap, height + capHeight, cz + cap}, 1, 1, 1);
        LayBoxMapped(cad.Scene, top, {TexStone, MatLamp}, 1.8f, 1.8f);
    }

    // A spruce: a bark trunk under a pyramid of leaves whose tip is its collision corner.
    void AddTree(float cx, float cz) {
        constexpr float trunk = 0.3f, trunkHeight = 2.2f, crown = 1.2f, crownBottom = 1.6f;
        constexpr float tip = 6.5f;
        const Integer first = cad.Scene.PolyCnt;
        quobix::AddCylinder(cad, svc, {cx - trunk, 0, cz - trunk},
                            {cx + trunk, trunkHeight, cz + trunk}, 8, 1);
        Close(Part::Kind::Tube, first, {cx, trunkHeight / 2, cz});
        LayAround(cad.Scene, first, {TexBark, MatWood}, cx, cz, 1, Textures()[TexBark].tileV);
        const Integer leaves = cad.Scene.PolyCnt;
        quobix::AddPyramid(cad, svc, {cx - crown, crownBottom, cz - crown},
                           {cx + crown, crownBottom, cz - crown},
                           {cx + crown, crownBottom, cz + crown},
                           {cx - crown, crownBottom, cz + crown}, {cx, tip, cz}, 1, 1);
        Close(Part::Kind::Block, leaves, {cx, crownBottom + (tip - crownBottom) / 4, cz});
        const auto& foliage = Textures()[TexLeaves];
        LayBoxMapped(cad.Scene, leaves, {TexLeaves, MatFoliage}, foliage.tileU, foliage.tileV);
    }

    // An upright plate from (x0, z0) to (x1, z1), drawn only on the side that faces
    // the middle of the field: from outside the field one looks through it.
    void AddFieldWall(float x0, float z0, float x1, float z1, float y0, float y1) {
        const Integer first = cad.Scene.PolyCnt;
        const D3DVECTOR p0{x0, y0, z0}, p1{x1, y0, z1}, p2{x1, y1, z1}, p3{x0, y1, z0};
        const D3DVECTOR n = quobix::TriNormal(p0, p1, p2);
        const D3DVECTOR mid{(FloorMinX + FloorMaxX) / 2, y0, (FloorMinZ + FloorMaxZ) / 2};
        const float facing = n.x * (mid.x - x0) + n.z * (mid.z - z0);
        const float length = std::hypot(x1 - x0, z1 - z0);
        const auto pieces = static_cast<Integer>(std::max(1.0f, std::round(length / 4.5f)));
        AddPlate(cad, svc, p0, p1, p2, p3, pieces, 1, facing > 0 ? 3 : 2);
        Close(Part::Kind::Wall, first, mid);
        const auto& stone = Textures()[TexStone];
        LayBoxMapped(cad.Scene, first, {TexStone, MatStone}, stone.tileU, stone.tileV);
    }

    // Walls round the floor; the west wall has a window at each bonus place.
    void AddOuterWalls() {
        AddFieldWall(FloorMinX, FloorMinZ, FloorMaxX, FloorMinZ, 0, WallHeight);
        AddFieldWall(FloorMaxX, FloorMinZ, FloorMaxX, FloorMaxZ, 0, WallHeight);
        AddFieldWall(FloorMaxX, FloorMaxZ, FloorMinX, FloorMaxZ, 0, WallHeight);
        float z = FloorMaxZ;
        for (int k = 1; k >= 0; --k) {
            const float w1 = BonusPlaces[k].z + WindowHalfWidth;
            const float w0 = BonusPlaces[k].z - WindowHalfWidth;
            AddFieldWall(FloorMinX, z, FloorMinX, w1, 0, WallHeight);
            AddFieldWall(FloorMinX, w1, FloorMinX, w0, 0, WindowBottom);
            AddFieldWall(FloorMinX, w1, FloorMinX, w0, WindowTop, WallHeight);
            z = w0;
        }
        AddFieldWall(FloorMinX, z, FloorMinX, FloorMinZ, 0, WallHeight);
    }

    void AddInnerWalls() {
        constexpr float h = 2.2f;
        AddBrickWall({8, 0, 30}, {18, h, 30 + WallThickness});
        AddBrickWall({38, 0, 36}, {38 + WallThickness, h, 46});
        AddBrickWall({22, 0, 52}, {32, h, 52 + WallThickness});
    }

    // A point light whose colour, in the light editor's 0-255 units, reaches the
    // device as stored and fades with the square of the distance.
    void AddLight(D3DVECTOR at, float r, float g, float b) {
        if (cad.Scene.LightCnt >= quobix::MaxLights) return;
        shared::D3DLIGHT7 light = quobix::LightTemplate();
        light.dcvAmbient = {r, g, b, 0};
        light.dcvDiffuse = light.dcvAmbient;
        light.dcvSpecular = {0, 0, 0, 0};
        light.dvPosition = at;
        light.dvAttenuation0 = LampAttenuation0;
        light.dvAttenuation1 = 0;
        light.dvAttenuation2 = LampAttenuation2;
        const auto index = static_cast<std::size_t>(cad.Scene.LightCnt);
        cad.Scene.Lights[index] = light;
        cad.Scene.LightOn[index] = true;
        ++cad.Scene.LightCnt;
    }
};

}  // namespace

std::vector<Part> BuildLandscape(CadModul& cad, const quobix::Services& svc) {
    Builder b{cad, svc, {}};
    b.AddFloor();
    b.AddOuterWalls();
    b.AddInnerWalls();
    b.AddCrate(7, 0, 16);
    b.AddCrate(9.5f, 0, 16);
    b.AddCrate(8.25f, 2, 16);
    b.AddCrate(46, 0, 54);
    b.AddCrate(48.5f, 0, 52.5f);
    b.AddCrate(33, 0, 40);
    b.AddPillar(20, 46);
    b.AddPillar(44, 22);
    b.AddTree(20, 18);
    b.AddTree(14, 48);
    b.AddTree(48, 32);
    b.AddTree(50, 14);
    quobix::DeselectAll(cad.Scene, cad.Sel);

    // Warm lamps above both pillars, a cool light over the middle and a warm one over
    // the crates in the south-west: pools of light between darker stretches.
    b.AddLight({20, 5.5f, 46}, 255, 220, 160);
    b.AddLight({44, 5.5f, 22}, 255, 220, 160);
    b.AddLight({30, 7, 32}, 170, 190, 255);
    b.AddLight({15, 7, 25}, 255, 200, 140);
    return b.parts;
}

}  // namespace content
