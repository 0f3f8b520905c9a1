// Small game folders for runtime tests: object and light files written as text, game
// texture and material lists, bitmap files that a fake reader turns into 2 x 2 images,
// and a recording device behind an Rv3d.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/runtime/Rv3d.h"
#include "shared/TextValues.h"
#include "support/RecordingDevice.h"
#include "support/TempFolder.h"

namespace test {

// Any existing file reads as a 2 x 2 image whose red byte is the file's size.
class FakeBitmapReader final : public shared::BitmapReader {
  public:
    // Answers from the path alone and leaves `loaded` untouched, so the length of that list counts
    // Load calls and not size queries.
    std::optional<shared::BitmapSize> SizeOf(const std::filesystem::path& path) override {
        if (!std::filesystem::is_regular_file(path)) return std::nullopt;
        return shared::BitmapSize{2, 2};
    }
    std::optional<shared::RgbaImage> Load(const std::filesystem::path& path) override {
        // Recorded before the existence check, so an attempt on a missing file is in the list too.
        loaded.push_back(path);
        if (!std::filesystem::is_regular_file(path)) return std::nullopt;
        shared::RgbaImage image;
        image.width = image.height = 2;
        // The cast keeps the low 8 bits of the size: a 3-byte file gives red 3, and a 259-byte
        // file would give 3 as well. Test bitmaps must therefore differ in length below 256 to be
        // told apart.
        const auto red = static_cast<std::uint8_t>(std::filesystem::file_size(path));
        // 2 x 2 pixels of 4 bytes make 16. Green and blue stay 0; the loop steps from pixel to
        // pixel and fills only red and an opaque alpha.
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
    // Comes back as the cull value of the polygon's batch: 3 here is read as 3 from GetTOCCull and
    // from the recorded draw.
    std::int32_t visibility = 3;
    // Both indices count from 0 into the lists named in the object file. The default -1 lies
    // outside them, so such a polygon draws without texture and with the default material.
    std::int16_t tex = -1;
    std::int16_t mat = -1;
    std::array<shared::D3DVECTOR, 4> corners{};
};

// A unit square at height y whose lower-left corner is (x, z).
inline Quad FloorQuad(float x, float z, float y = 0, std::int16_t tex = -1, std::int16_t mat = -1,
                      std::int32_t visibility = 3) {
    // The corners run lower-left, upper-left, upper-right, lower-right. FloorQuad(4, 6, 1) gives
    // (4, 1, 6), (4, 1, 7), (5, 1, 7), (5, 1, 6).
    return {visibility, tex, mat, {{{x, y, z}, {x, y, z + 1}, {x + 1, y, z + 1}, {x + 1, y, z}}}};
}

// Writes the polygon count, the two list names, then three keys and six vertices per polygon. The
// count comes from `quads`, so tests that need a wrong count or a cut file must edit the text
// afterwards. Normals are not part of the format.
inline std::string ObjectText(const std::string& texList, const std::string& matList,
                              const std::vector<Quad>& quads) {
    shared::TextWriter out;
    out.WriteInteger(static_cast<std::int32_t>(quads.size()));
    out.WriteString(texList);
    out.WriteString(matList);
    for (const Quad& q : quads) {
        out.WriteInteger(q.visibility);
        out.WriteInteger(q.tex);
        out.WriteInteger(q.mat);
        const int order[6] = {0, 1, 2, 2, 3, 0};
        // Both tables are indexed by corner number, not by place in `order`. File vertex 3 is
        // corner 2 again and so repeats (1, 0), the coordinates of file vertex 2.
        const float tu[4] = {0, 0, 1, 1}, tv[4] = {1, 0, 0, 1};
        for (const int c : order) {
            out.WriteSingle(q.corners[c].x);
            out.WriteSingle(q.corners[c].y);
            out.WriteSingle(q.corners[c].z);
            out.WriteSingle(tu[c]);
            out.WriteSingle(tv[c]);
        }
    }
    return out.Text();
}

// The light's type stands in the middle of its values, after the direction, not first as in
// D3DLIGHT7. The sequence has to match the loader's, since the text carries no field names. An
// empty list leaves just the count 0.
inline std::string LightText(const std::vector<shared::D3DLIGHT7>& lights) {
    shared::TextWriter out;
    out.WriteInteger(static_cast<std::int32_t>(lights.size()));
    // Alpha is written first although the struct starts with red: {0.5, 0.5, 0.5, 0} goes out as
    // 0, 0.5, 0.5, 0.5.
    const auto colour = [&](const shared::D3DCOLORVALUE& c) {
        out.WriteSingle(c.a);
        out.WriteSingle(c.r);
        out.WriteSingle(c.g);
        out.WriteSingle(c.b);
    };
    const auto vector = [&](const shared::D3DVECTOR& v) {
        out.WriteSingle(v.x);
        out.WriteSingle(v.y);
        out.WriteSingle(v.z);
    };
    for (const shared::D3DLIGHT7& l : lights) {
        colour(l.dcvAmbient);
        out.WriteSingle(l.dvAttenuation0);
        out.WriteSingle(l.dvAttenuation1);
        out.WriteSingle(l.dvAttenuation2);
        colour(l.dcvDiffuse);
        vector(l.dvDirection);
        out.WriteInteger(l.dltType);
        out.WriteSingle(l.dvFalloff);
        out.WriteSingle(l.dvPhi);
        vector(l.dvPosition);
        out.WriteSingle(l.dvRange);
        colour(l.dcvSpecular);
        out.WriteSingle(l.dvTheta);
    }
    return out.Text();
}

// Only the position varies between calls, so tests recognise a light by its dvPosition.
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

// The place in `names` is the index a Quad's `tex` refers to: with A, B, C, index 2 means C.bmp.
inline std::string TextureListText(const std::vector<std::string>& names) {
    shared::TextWriter out;
    out.WriteInteger(static_cast<std::int32_t>(names.size()));
    for (const std::string& n : names)
        out.WriteString(n);
    return out.Text();
}

// Tests compare a whole material with Glow(...) to see which list entry was taken, so entries of
// one list should differ in colour.
inline shared::D3DMATERIAL7 Glow(float r, float g, float b) {
    shared::D3DMATERIAL7 m;
    m.emissive = {r, g, b, 1};
    m.diffuse = {r, g, b, 1};
    return m;
}

inline std::string MaterialListText(const std::vector<shared::D3DMATERIAL7>& materials) {
    shared::TextWriter out;
    out.WriteInteger(static_cast<std::int32_t>(materials.size()));
    const auto colour = [&](const shared::D3DCOLORVALUE& c) {
        out.WriteSingle(c.a);
        out.WriteSingle(c.r);
        out.WriteSingle(c.g);
        out.WriteSingle(c.b);
    };
    for (const shared::D3DMATERIAL7& m : materials) {
        colour(m.ambient);
        colour(m.diffuse);
        colour(m.emissive);
        // Power sits between the emissive and the specular colour, which makes 17 numbers per
        // material.
        out.WriteSingle(m.power);
        colour(m.specular);
    }
    return out.Text();
}

// A game folder with Textures/Test.tex (three bitmaps) and Materials/Global.mat (two
// materials), a recording device and an Rv3d over them.
class RuntimeTest : public testing::Test {
  protected:
    RuntimeTest() : rv3d(device, bitmaps, folder.Path()) {
        // The body runs after the members are built, so rv3d is constructed over a folder that
        // does not hold these files yet.
        WriteText(folder / "Textures/Test.tex", TextureListText({"A.bmp", "B.bmp", "C.bmp"}));
        // Texts of one, two and three characters make FakeBitmapReader return red 1, 2 and 3, so
        // texture k has red k + 1.
        WriteText(folder / "Textures/A.bmp", "a");
        WriteText(folder / "Textures/B.bmp", "bb");
        WriteText(folder / "Textures/C.bmp", "ccc");
        WriteText(folder / "Materials/Global.mat",
                  MaterialListText({Glow(1, 0, 0), Glow(0, 1, 0)}));
    }

    // Objects/<name>.obj and its .lig; the path as CreateFromFile takes it.
    std::string WriteObject(const std::string& name, const std::vector<Quad>& quads,
                            const std::vector<shared::D3DLIGHT7>& lights = {},
                            const std::string& texList = "Test.tex",
                            const std::string& matList = "Global.mat") {
        const std::filesystem::path path = folder / ("Objects/" + name + ".obj");
        WriteText(path, ObjectText(texList, matList, quads));
        // Written even without lights, as a file holding the count 0, because CreateFromFile fails
        // when the .lig is missing.
        WriteText(folder / ("Objects/" + name + ".lig"), LightText(lights));
        return path.string();
    }

    // The order of these four members matters: rv3d is built last because its constructor takes
    // the other three, and it is destroyed first, while they still exist.
    TempFolder folder;
    RecordingDevice device;
    FakeBitmapReader bitmaps;
    bolto::Rv3d rv3d;
};

}  // namespace test
