// What the drawing tools paint their polygons with. A scene with neither list gets the
// program folder's shipped lists (Textures/Landscape.tex, Materials/Global.mat) when both
// are there, so that a drawn level plays textured at once. The texture is the one chosen
// last in the assignment dialog, else the list's bitmap named for the kind of polygon
// (Grass.bmp floors, Brick.bmp walls, Stone.bmp boxes), else the list's first; the
// material likewise (Ground, Brick, Stone). -1 where the scene has no such list. The first
// polygons drawn into an empty scene without lights bring a light from above with them
// (without one the game draws the level dark).
#pragma once

#include <filesystem>

#include "editor/scene/CadModul.h"

namespace quobix {

enum class DrawnKind { Floor, Wall, Box };

inline constexpr const char* ShippedTexList = "Landscape.tex";
inline constexpr const char* ShippedMatList = "Global.mat";

void GiveDrawLists(SceneContent& scene, const std::filesystem::path& programFolder);

Integer DrawTexture(const CadModul& cad, const std::filesystem::path& programFolder,
                    DrawnKind kind);
Integer DrawMaterial(const CadModul& cad, DrawnKind kind);

// A white directional light slanting down (direction 0.3, -1, -0.4; ambient 0.45), on.
shared::D3DLIGHT7 DrawLight();
// Adds DrawLight when the scene has no light and had no polygon before (polysBefore 0).
void GiveDrawLight(SceneContent& scene, Integer polysBefore);

}  // namespace quobix
