/*
 * Decides which lists, texture, material and light drawn polygons get. GiveDrawLists has to run
 * before DrawTexture and DrawMaterial, because both return -1 while the scene names no list file.
 * Both prefer an index kept in cad.Results and otherwise read the list file and search it for the
 * name that goes with the kind. GiveDrawLight comes after the polygons are added, with the count
 * from before.
 */
#include "editor/modelling/DrawTextures.h"

#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "editor/surfaces/EditPolyLists.h"
#include "shared/files/Paths.h"
#include "shared/formats/ListFiles.h"

namespace quobix {

namespace {

const char* TextureFor(DrawnKind kind) {
    switch (kind) {
        case DrawnKind::Floor:
            return "grass.bmp";
        case DrawnKind::Wall:
            return "brick.bmp";
        case DrawnKind::Box:
            return "stone.bmp";
    }
    return "";
}

const char* MaterialFor(DrawnKind kind) {
    switch (kind) {
        case DrawnKind::Floor:
            return "ground";
        case DrawnKind::Wall:
            return "brick";
        case DrawnKind::Box:
            return "stone";
    }
    return "";
}

// The index of the entry named wanted (any case), else 0; -1 for an empty list.
template <class Names, class NameOf>
Integer Pick(const Names& names, std::string_view wanted, NameOf nameOf) {
    if (names.empty()) return -1;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (shared::EqualNoCase(nameOf(names[i]), wanted)) return static_cast<Integer>(i);
    return 0;
}

}  // namespace

void GiveDrawLists(SceneContent& scene, const std::filesystem::path& programFolder) {
    // One list already named is enough to leave both alone, so a scene's own choice is not mixed
    // with the shipped files.
    if (!scene.TexFile.empty() || !scene.MatFile.empty()) return;
    const auto tex = programFolder / shared::TexturesFolder / ShippedTexList;
    const auto mat = programFolder / shared::MaterialsFolder / ShippedMatList;
    // The error code keeps a failed lookup from throwing; it then counts as a missing file.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(tex, ec) || !std::filesystem::is_regular_file(mat, ec))
        return;
    scene.TexFile = tex.string();
    scene.MatFile = mat.string();
}

shared::D3DLIGHT7 DrawLight() {
    shared::D3DLIGHT7 light;
    light.dltType = shared::D3DLIGHT_DIRECTIONAL;
    light.dcvDiffuse = {0.8f, 0.8f, 0.8f, 0};
    light.dcvSpecular = {0, 0, 0, 0};
    light.dcvAmbient = {0.45f, 0.45f, 0.45f, 0};
    light.dvDirection = {0.3f, -1, -0.4f};  // lights the faces that look north and east
    // Direct3D does not apply range, falloff or attenuation to a directional light.
    light.dvRange = 100;
    light.dvFalloff = 1;
    light.dvAttenuation1 = 1;
    return light;
}

void GiveDrawLight(SceneContent& scene, Integer polysBefore) {
    // After a first floor of 6 quads polysBefore is 0 and PolyCnt is 6, so the light is added; a
    // later floor starts from 6 and brings none.
    if (scene.LightCnt != 0 || polysBefore != 0 || scene.PolyCnt == 0) return;
    scene.Lights[0] = DrawLight();
    scene.LightOn[0] = true;
    scene.LightCnt = 1;
}

Integer DrawTexture(const CadModul& cad, const std::filesystem::path& programFolder,
                    DrawnKind kind) {
    if (cad.Scene.TexFile.empty()) return -1;
    if (cad.Results.DrawTexIndex >= 0) return cad.Results.DrawTexIndex;
    const TexListRead read = ReadTexList(cad.Scene.TexFile, programFolder);
    // Compares the bare file name, so the folder of a bitmap does not matter. A list read without
    // entries gives -1.
    return Pick(read.paths, TextureFor(kind),
                [](const std::filesystem::path& p) { return p.filename().string(); });
}

Integer DrawMaterial(const CadModul& cad, DrawnKind kind) {
    if (cad.Scene.MatFile.empty()) return -1;
    if (cad.Results.DrawMatIndex >= 0) return cad.Results.DrawMatIndex;
    const MatListRead read = ReadMatList(cad.Scene.MatFile);
    return Pick(read.names, MaterialFor(kind), [](const std::string& n) { return n; });
}

}  // namespace quobix
