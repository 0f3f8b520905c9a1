// The texture bitmaps and materials the default landscape uses, in list order: the
// texture list names the bitmaps by file name, the material list holds the materials
// by name. Polygons refer to them through the index constants below.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "shared/ListFiles.h"
#include "tools/content/Patterns.h"

namespace content {

// Texture list indices.
constexpr std::int16_t TexGrass = 0;
constexpr std::int16_t TexStone = 1;
constexpr std::int16_t TexWood = 2;
constexpr std::int16_t TexBrick = 3;

// Material list indices.
constexpr std::int16_t MatGround = 0;
constexpr std::int16_t MatStone = 1;
constexpr std::int16_t MatWood = 2;
constexpr std::int16_t MatBrick = 3;
constexpr std::int16_t MatLamp = 4;

struct TextureSpec {
    const char* file;  // bitmap file name in Textures/
    int width, height;
    Bitmap (*make)(int width, int height);
    float tileU, tileV;  // metres covered by one repeat of the bitmap
};

const std::array<TextureSpec, 4>& Textures();

inline constexpr const char* TextureListName = "Landscape.tex";
inline constexpr const char* MaterialListName = "Global.mat";

// Editor texture list: the bitmap names with magenta as transparency colour, a colour
// none of the bitmaps holds.
std::vector<shared::EditorTexture> EditorTextures();

// Editor material list. All normals are zero, so a material shows through its
// ambient colour (times the global and the lights' ambient light) and its emissive
// colour; diffuse equals ambient as the material editor keeps it, specular is off.
std::vector<shared::EditorMaterial> EditorMaterials();

}  // namespace content
