/*
 * Keeps the landscape bitmap designs and the material values as fixed tables and derives the
 * editor and game lists from them. EditorTextures walks Textures() and GameMaterials walks
 * EditorMaterials(), so each derived list keeps its source's order. That order is data: the index
 * constants in the header are positions in these tables, and an entry inserted in the middle would
 * shift the meaning of the later ones.
 */
#include "tools/content/Catalogue.h"

#include "shared/math/Colour.h"

namespace content {
namespace {

struct Tone {
    float r, g, b;
};

shared::EditorMaterial Material(const char* name, Tone ambient, Tone emissive) {
    shared::EditorMaterial m;
    m.name = name;
    m.material.ambient = {ambient.r, ambient.g, ambient.b, 0};
    m.material.diffuse = m.material.ambient;
    m.material.emissive = {emissive.r, emissive.g, emissive.b, 0};
    m.material.specular = {0, 0, 0, 0};
    m.material.power = 0;
    return m;
}

}  // namespace

const std::array<TextureSpec, 6>& Textures() {
    // Tile sizes follow each bitmap's proportions so that texels stay square: Brick has 128 / 2 =
    // 64 texels per metre across and 64 / 1 = 64 down, Grass 128 / 4 = 32 both ways.
    static const std::array<TextureSpec, 6> textures = {{
        {"Grass.bmp", 128, 128, GrassPattern, 4, 4},
        {"Stone.bmp", 64, 64, StonePattern, 2, 2},
        {"Wood.bmp", 64, 64, WoodPattern, 2, 2},
        {"Brick.bmp", 128, 64, BrickPattern, 2, 1},
        {"Bark.bmp", 64, 128, BarkPattern, 1, 2},
        {"Leaves.bmp", 128, 128, LeavesPattern, 2, 2},
    }};
    return textures;
}

std::vector<shared::EditorTexture> EditorTextures() {
    std::vector<shared::EditorTexture> list;
    for (const TextureSpec& design : Textures())
        list.push_back({design.file, shared::PackColour(1, 0, 1)});
    return list;
}

std::vector<shared::EditorMaterial> EditorMaterials() {
    // With a global ambient light of 1, Ground's red comes to 0.16 + 0.24 * 1 = 0.40 before any
    // lamp adds to it.
    return {
        Material("Ground", {0.24f, 0.24f, 0.24f}, {0.16f, 0.16f, 0.15f}),
        Material("Stone", {0.24f, 0.24f, 0.24f}, {0.16f, 0.16f, 0.16f}),
        Material("Wood", {0.24f, 0.24f, 0.24f}, {0.17f, 0.16f, 0.14f}),
        Material("Brick", {0.24f, 0.24f, 0.24f}, {0.16f, 0.15f, 0.15f}),
        Material("Lamp", {0.24f, 0.24f, 0.24f}, {0.8f, 0.75f, 0.6f}),
        Material("Foliage", {0.24f, 0.24f, 0.24f}, {0.15f, 0.17f, 0.15f}),
        Material("Metal", {0.24f, 0.24f, 0.26f}, {0.2f, 0.2f, 0.21f}),
        Material("Figure", {0.26f, 0.26f, 0.26f}, {0.24f, 0.24f, 0.24f}),
    };
}

std::vector<shared::D3DMATERIAL7> GameMaterials() {
    std::vector<shared::D3DMATERIAL7> list;
    for (const shared::EditorMaterial& m : EditorMaterials())
        list.push_back(m.material);
    return list;
}

}  // namespace content
