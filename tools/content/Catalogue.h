// The texture bitmaps of the default landscape and the materials of Global.mat, in
// list order: the texture list names the bitmaps by file name, the material list
// holds the materials by name. Polygons refer to them through the index constants
// below; the game's models use the same material list.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "shared/formats/ListFiles.h"
#include "tools/content/Patterns.h"

namespace content {

// Landscape texture list indices.
constexpr std::int16_t TexGrass = 0;
constexpr std::int16_t TexStone = 1;
constexpr std::int16_t TexWood = 2;
constexpr std::int16_t TexBrick = 3;
constexpr std::int16_t TexBark = 4;
constexpr std::int16_t TexLeaves = 5;

// Material list indices. Material 0 is also the game's blood stain material.
constexpr std::int16_t MatGround = 0;
constexpr std::int16_t MatStone = 1;
constexpr std::int16_t MatWood = 2;
constexpr std::int16_t MatBrick = 3;
constexpr std::int16_t MatLamp = 4;
constexpr std::int16_t MatFoliage = 5;
constexpr std::int16_t MatMetal = 6;
constexpr std::int16_t MatFigure = 7;

struct TextureSpec {
    const char* file;  // bitmap file name in Textures/
    int width, height;
    Bitmap (*make)(int width, int height);
    float tileU, tileV;  // metres covered by one repeat of the bitmap
};

const std::array<TextureSpec, 6>& Textures();

inline constexpr const char* TextureListName = "Landscape.tex";
inline constexpr const char* MaterialListName = "Global.mat";

// Editor texture list: the bitmap names with magenta as transparency colour, a colour
// none of the bitmaps holds.
std::vector<shared::EditorTexture> EditorTextures();

// Editor material list. All normals are zero, so a material shows through its
// emissive colour plus its ambient colour times the global ambient light and the
// lights' attenuated ambient colours; diffuse equals ambient as the material editor
// keeps it, specular is off. The ambient parts are kept low so that neither the
// editor's preview at full indirect light nor a lamp's pool saturates the bitmap,
// and the emissive parts keep every surface visible at the game's dim indirect light.
std::vector<shared::EditorMaterial> EditorMaterials();

// The same materials in the game layout, in the same order.
std::vector<shared::D3DMATERIAL7> GameMaterials();

}  // namespace content
