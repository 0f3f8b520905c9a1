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
    std::vector<Part> parts;

    void Close(Part::Kind kind, Integer first, D3DVECTOR centre) {
        parts.push_back({kind, first, static_cast<Integer>(cad.PolyCnt - first), centre});
    }

    // A cuboid between lo and hi made of plates with their own counts along x, y and
    // z; faces in the order and with the visibilities of AddCuboid.
    Integer AddBlock(D3DVECTOR lo, D3DVECTOR hi, Integer nx, Integer ny, Integer nz) {
        const Integer first = cad.PolyCnt;
        const float x0 = lo.x, y0 = lo.y, z0 = lo.z, x1 = hi.x, y1 = hi.y, z1 = hi.z;
        AddPlate(cad, {x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}, nx, nz, 3);
        AddPlate(cad, {x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}, {x0, y1, z1}, nx, nz, 2);
        AddPlate(cad, {x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0}, nx, ny, 2);
        AddPlate(cad, {x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, nx, ny, 3);
        AddPlate(cad, {x0, y0, z0}, {x0, y1, z0}, {x0, y1, z1}, {x0, y0, z1}, ny, nz, 2);
        AddPlate(cad, {x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}, ny, nz, 3);
        Close(Part::Kind::Block, first, {(x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2});
        return first;
    }

    // A low brick wall between lo and hi, in pieces of about 3 m along its long side.
    void AddBrickWall(D3DVECTOR lo, D3DVECTOR hi) {
        auto pieces = [](float length) {
            return static_cast<Integer>(std::max(1.0f, std::round(length / 3)));
        };
        const Integer first = AddBlock(lo, hi, pieces(hi.x - lo.x), 1, pieces(hi.z - lo.z));
        const auto& brick = Textures()[TexBrick];
        LayBoxMapped(cad, first, {TexBrick, MatBrick}, brick.tileU, brick.tileV);
    }

    void AddFloor() {
        const Integer first = cad.PolyCnt;
        // Corners as the floor dialog orders them: front side up.
        AddPlate(cad, {FloorMinX, 0, FloorMaxZ}, {FloorMaxX, 0, FloorMaxZ},
                 {FloorMaxX, 0, FloorMinZ}, {FloorMinX, 0, FloorMinZ}, FloorCells, FloorCells, 3);
        Close(Part::Kind::Floor, first,
              {(FloorMinX + FloorMaxX) / 2, 0, (FloorMinZ + FloorMaxZ) / 2});
        const auto& grass = Textures()[TexGrass];
        LayBoxMapped(cad, first, {TexGrass, MatGround}, grass.tileU, grass.tileV);
    }

    void AddCrate(float x, float y, float z) {
        constexpr float size = 2;
        const Integer first = cad.PolyCnt;
        quobix::AddCuboid(cad, {x, y, z}, {x + size, y + size, z + size}, 1, 1);
        Close(Part::Kind::Block, first, {x + size / 2, y + size / 2, z + size / 2});
        LayWhole(cad, first, {TexWood, MatWood});
    }

    // A stone tube with a lamp block on top.
    void AddPillar(float cx, float cz) {
        constexpr float radius = 0.7f, height = 4.5f, cap = 0.9f, capHeight = 0.4f;
        const Integer first = cad.PolyCnt;
        quobix::AddCylinder(cad, {cx - radius, 0, cz - radius}, {cx + radius, height, cz + radius},
                            12, 3);
        Close(Part::Kind::Tube, first, {cx, height / 2, cz});
        LayAround(cad, first, {TexStone, MatStone}, cx, cz, 2, Textures()[TexStone].tileV);
        const Integer top = AddBlock({cx - cap, height, cz - cap},
                                     {cx + cap, height + capHeight, cz + cap}, 1, 1, 1);
        LayBoxMapped(cad, top, {TexStone, MatLamp}, 1.8f, 1.8f);
    }

    // An upright plate from (x0, z0) to (x1, z1), drawn only on the side that faces
    // the middle of the field: from outside the field one looks through it.
    void AddFieldWall(float x0, float z0, float x1, float z1, float y0, float y1) {
        const Integer first = cad.PolyCnt;
        const D3DVECTOR p0{x0, y0, z0}, p1{x1, y0, z1}, p2{x1, y1, z1}, p3{x0, y1, z0};
        const D3DVECTOR n = quobix::TriNormal(p0, p1, p2);
        const D3DVECTOR mid{(FloorMinX + FloorMaxX) / 2, y0, (FloorMinZ + FloorMaxZ) / 2};
        const float facing = n.x * (mid.x - x0) + n.z * (mid.z - z0);
        const float length = std::hypot(x1 - x0, z1 - z0);
        const auto pieces = static_cast<Integer>(std::max(1.0f, std::round(length / 4.5f)));
        AddPlate(cad, p0, p1, p2, p3, pieces, 1, facing > 0 ? 3 : 2);
        Close(Part::Kind::Wall, first, mid);
        const auto& stone = Textures()[TexStone];
        LayBoxMapped(cad, first, {TexStone, MatStone}, stone.tileU, stone.tileV);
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
        AddBrickWall({14, 0, 30}, {26, h, 30 + WallThickness});
        AddBrickWall({36, 0, 36}, {36 + WallThickness, h, 48});
        AddBrickWall({24, 0, 54}, {34, h, 54 + WallThickness});
    }

    void AddLight(float x, float y, float z, float r, float g, float b) {
        if (cad.LightCnt >= quobix::MaxLights) return;
        shared::D3DLIGHT7 light = quobix::LightTemplate();
        light.dcvAmbient = {r, g, b, 0};
        light.dcvDiffuse = light.dcvAmbient;
        light.dcvSpecular = {0, 0, 0, 0};
        light.dvPosition = {x, y, z};
        const auto index = static_cast<std::size_t>(cad.LightCnt);
        cad.Lights[index] = light;
        cad.LightOn[index] = true;
        ++cad.LightCnt;
    }
};

}  // namespace

std::vector<Part> BuildLandscape(CadModul& cad) {
    Builder b{cad, {}};
    b.AddFloor();
    b.AddOuterWalls();
    b.AddInnerWalls();
    b.AddCrate(7, 0, 16);
    b.AddCrate(9.2f, 0, 16);
    b.AddCrate(8, 2, 16);
    b.AddCrate(46, 0, 54);
    b.AddCrate(48.5f, 0, 52.5f);
    b.AddCrate(28, 0, 38);
    b.AddPillar(20, 46);
    b.AddPillar(44, 22);
    quobix::DeselectAll(cad);

    // Lamps of the light editor's kind (point lights, range 100, reduction 1): their
    // ambient colour lights every polygon within range, fading with the distance.
    b.AddLight(16, 6, 22, 10, 9.5f, 8.5f);
    b.AddLight(42, 6, 26, 10, 9.5f, 8.5f);
    b.AddLight(29, 6, 50, 8.5f, 9, 10);
    return b.parts;
}

}  // namespace content
