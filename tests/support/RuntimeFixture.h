// Small game folders for runtime tests: object and light files, game texture and
// material lists written by the shared writers, bitmap files that a fake reader turns into 2 x 2
// images, and a recording device behind an Rv3d.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/runtime/Rv3d.h"
#include "shared/formats/ListFiles.h"
#include "shared/formats/ObjectFormat.h"
#include "support/RecordingDevice.h"
#include "support/TempFolder.h"

namespace test {

// Any existing file reads as a 2 x 2 image whose red byte is the file's size.
class FakeBitmapReader final : public shared::BitmapReader {
  public:
    std::optional<shared::BitmapSize> SizeOf(const std::filesystem::path& path) override {
        if (!std::filesystem::is_regular_file(path)) return std::nullopt;
        return shared::BitmapSize{2, 2};
    }
    std::optional<shared::RgbaImage> Load(const std::filesystem::path& path) override {
        loaded.push_back(path);
        if (!std::filesystem::is_regular_file(path)) return std::nullopt;
        shared::RgbaImage image;
        image.width = image.height = 2;
        const auto red = static_cast<std::uint8_t>(std::filesystem::file_size(path));
        image.pixels.assign(16, 0);
        for (std::size_t k = 0; k < 16; k += 4) {
            image.pixels[k] = red;
            image.pixels[k + 3] = 255;
        }
        return image;
    }
    std::vector<std::filesystem::path> loaded;
};

// One polygon of an object file: keys and the four corners (c0, c1, c2, c2, c3, c0).
struct Quad {
    std::int32_t visibility = 3;
    std::int16_t tex = -1;
    std::int16_t mat = -1;
    std::array<shared::D3DVECTOR, 4> corners{};
};

// A unit square at height y whose lower-left corner is (x, z).
inline Quad FloorQuad(float x, float z, float y = 0, std::int16_t tex = -1, std::int16_t mat = -1,
                      std::int32_t visibility = 3) {
    return {visibility, tex, mat, {{{x, y, z}, {x, y, z + 1}, {x + 1, y, z + 1}, {x + 1, y, z}}}};
}

inline std::string ObjectText(const std::string& texList, const std::string& matList,
                              const std::vector<Quad>& quads) {
    shared::ObjectRecords object;
    object.TexList = texList;
    object.MatList = matList;
    const int order[6] = {0, 1, 2, 2, 3, 0};
    const float tu[4] = {0, 0, 1, 1}, tv[4] = {1, 0, 0, 1};
    for (const Quad& q : quads) {
        shared::PolyRecord poly;
        poly.Visibility = q.visibility;
        poly.TexIndex = q.tex;
        poly.MatIndex = q.mat;
        for (int k = 0; k < 6; ++k) {
            const int c = order[k];
            poly.Vertex[k].x = q.corners[c].x;
            poly.Vertex[k].y = q.corners[c].y;
            poly.Vertex[k].z = q.corners[c].z;
            poly.Vertex[k].tu = tu[c];
            poly.Vertex[k].tv = tv[c];
        }
        object.Polys.push_back(poly);
    }
    return shared::WriteObjectText(object);
}

inline std::string LightText(const std::vector<shared::D3DLIGHT7>& lights) {
    return shared::WriteLightsText(lights);
}

inline shared::D3DLIGHT7 PointLight(float x, float y, float z) {
    shared::D3DLIGHT7 l;
    l.dltType = shared::D3DLIGHT_POINT;
    l.dcvAmbient = {0.5f, 0.5f, 0.5f, 0};
    l.dcvDiffuse = {1, 1, 1, 0};
    l.dvPosition = {x, y, z};
    l.dvRange = 100;
    l.dvAttenuation0 = 1;
    return l;
}

inline shared::D3DMATERIAL7 Glow(float r, float g, float b) {
    shared::D3DMATERIAL7 m;
    m.emissive = {r, g, b, 1};
    m.diffuse = {r, g, b, 1};
    return m;
}

// A game folder with Textures/Test.tex (three bitmaps) and Materials/Global.mat (two
// materials), a recording device and an Rv3d over them.
class RuntimeTest : public testing::Test {
  protected:
    RuntimeTest() : rv3d(device, bitmaps, folder.Path()) {
        std::filesystem::create_directories(folder / "Textures");
        std::filesystem::create_directories(folder / "Materials");
        EXPECT_TRUE(shared::WriteGameTextureList(folder / "Textures/Test.tex",
                                                 {"A.bmp", "B.bmp", "C.bmp"}));
        WriteText(folder / "Textures/A.bmp", "a");
        WriteText(folder / "Textures/B.bmp", "bb");
        WriteText(folder / "Textures/C.bmp", "ccc");
        EXPECT_TRUE(shared::WriteGameMaterialList(folder / "Materials/Global.mat",
                                                  {Glow(1, 0, 0), Glow(0, 1, 0)}));
    }

    // Objects/<name>.obj and its .lig; the path as CreateFromFile takes it.
    std::string WriteObject(const std::string& name, const std::vector<Quad>& quads,
                            const std::vector<shared::D3DLIGHT7>& lights = {},
                            const std::string& texList = "Test.tex",
                            const std::string& matList = "Global.mat") {
        const std::filesystem::path path = folder / ("Objects/" + name + ".obj");
        WriteText(path, ObjectText(texList, matList, quads));
        WriteText(folder / ("Objects/" + name + ".lig"), LightText(lights));
        return path.string();
    }

    TempFolder folder;
    RecordingDevice device;
    FakeBitmapReader bitmaps;
    bolto::Rv3d rv3d;
};

}  // namespace test
