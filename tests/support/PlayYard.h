// A lit yard to play in the real game: a 30 x 30 m floor of one texture, 4 m brick walls
// round it, a 2.5 m wooden crate in the middle and a light from above, on the texture
// and material lists of the editor's program folder (Landscape.tex: 0 grass, 1 stone,
// 2 wood, 3 brick).
#pragma once

#include <filesystem>

#include "editor/scene/CadModul.h"

namespace test {

inline void BuildPlayYard(quobix::CadModul& cad, const quobix::Services& svc,
                          const std::filesystem::path& program, int floor) {
    cad.Scene.TexFile = (program / "Textures" / "Landscape.tex").string();
    cad.Scene.MatFile = (program / "Materials" / "Global.mat").string();
    quobix::AddPoly(cad, svc, {0, 0, 0}, {0, 0, 30}, {30, 0, 30}, {30, 0, 0}, true, 3);
    const auto box = [&](float x0, float z0, float x1, float z1, float h) {
        const auto wall = [&](float ax, float az, float bx, float bz) {
            quobix::AddPoly(cad, svc, {ax, 0, az}, {ax, h, az}, {bx, h, bz}, {bx, 0, bz}, true, 1);
        };
        wall(x0, z0, x1, z0);
        wall(x1, z0, x1, z1);
        wall(x1, z1, x0, z1);
        wall(x0, z1, x0, z0);
    };
    box(0, 0, 30, 30, 4);
    box(13, 20, 17, 24, 2.5f);
    for (int i = 0; i < cad.Scene.PolyCnt; ++i) {
        cad.Scene.Polys[i].TexIndex = i == 0 ? floor : i < 5 ? 3 : 2;  // brick walls, wood
        cad.Scene.Polys[i].MatIndex = 0;
    }
    cad.Scene.LightCnt = 1;
    quobix::D3DLIGHT7& light = cad.Scene.Lights[0];
    light.dltType = 3;
    light.dcvDiffuse = {1, 1, 1, 1};
    light.dcvAmbient = {0.4f, 0.4f, 0.4f, 1};
    light.dvDirection = {0.3f, -1, 0.4f};
    cad.Scene.LightOn[0] = true;
}

}  // namespace test
