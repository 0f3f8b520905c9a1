#include "tools/content/Catalogue.h"

#include "shared/Colour.h"

namespace content {
namespace {

shared::EditorMaterial Material(const char* name, float ambient, float emissiveR, float emissiveG,
                                float emissiveB) {
    shared::EditorMaterial m;
    m.name = name;
    m.material.ambient = {ambient, ambient, ambient, 0};
    m.material.diffuse = m.material.ambient;
    m.material.emissive = {emissiveR, emissiveG, emissiveB, 0};
    m.material.specular = {0, 0, 0, 0};
    m.material.power = 0;
    return m;
}

}  // namespace

const std::array<TextureSpec, 4>& Textures() {
    static const std::array<TextureSpec, 4> textures = {{
        {"Grass.bmp", 64, 64, GrassPattern, 3, 3},
        {"Stone.bmp", 64, 64, StonePattern, 2, 2},
        {"Wood.bmp", 64, 64, WoodPattern, 2, 2},
        {"Brick.bmp", 128, 64, BrickPattern, 2, 1},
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
    return {
        Material("Ground", 0.3f, 0.05f, 0.05f, 0.04f), Material("Stone", 0.3f, 0.05f, 0.05f, 0.05f),
        Material("Wood", 0.3f, 0.06f, 0.05f, 0.03f),   Material("Brick", 0.3f, 0.05f, 0.04f, 0.04f),
        Material("Lamp", 0.3f, 0.7f, 0.65f, 0.5f),
    };
}

}  // namespace content
