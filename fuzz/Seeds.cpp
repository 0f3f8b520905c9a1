// fuzz_seeds <corpus folder>: writes seeds made by the shared writers into the corpus
// folder of each target (level files, lists and object files of a few sizes), beside
// the content files ./run fuzz copies from the program folders.
#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "shared/formats/LevelFiles.h"
#include "shared/formats/ListFiles.h"
#include "shared/formats/ObjectFormat.h"

namespace {

// Binary mode keeps the line ends and NUL bytes of the seeds as given on each platform. A file of
// the same name is replaced, so names must differ within a target's folder.
void Seed(const std::filesystem::path& folder, const std::string& name, const std::string& text) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary) << text;
}

shared::ObjectRecords Object(int polys) {
    shared::ObjectRecords object;
    object.TexList = "Landscape.tex";
    object.MatList = "Global.mat";
    for (int i = 0; i < polys; ++i) {
        shared::PolyRecord poly;
        // Runs through -1, 0, 1 and again -1 for polygons 0 to 3, so a negative index is among the
        // seeds from the first polygon on.
        poly.TexIndex = static_cast<shared::Integer>(i % 3 - 1);
        poly.MatIndex = static_cast<shared::Integer>(i % 2);
        // Neighbouring polygons overlap in their first coordinate: polygon 2 runs from 2 to 4.5 in
        // steps of 0.5.
        for (int v = 0; v < 6; ++v)
            poly.Vertex[v] = {float(i) + 0.5f * float(v), -.25f, 1e-3f * float(v), 1, 0.5f};
        object.Polys.push_back(poly);
    }
    return object;
}

// The count must not be negative, as the cast to size_t would make it huge. Types cycle through 1,
// 2 and 3, Direct3D's point, spot and directional lights, and the ranges grow as 10.5, 21, 31.5.
std::vector<shared::D3DLIGHT7> Lights(int count) {
    std::vector<shared::D3DLIGHT7> lights(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        lights[std::size_t(i)].dltType = 1 + i % 3;
        lights[std::size_t(i)].dvRange = 10.5f * float(i + 1);
        lights[std::size_t(i)].dcvDiffuse = {1, 0.5f, 0.25f, 1};
    }
    return lights;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::filesystem::path root = argv[1];

    // 10 000 polygons: the editor's limit, for the long-input runs.
    for (int n : {0, 1, 3, 10000}) {
        const std::string name = "generated-" + std::to_string(n);
        const std::string object = shared::WriteObjectText(Object(n));
        // Lights match the polygon count up to 1000, so the largest seed pairs 10 000 polygons
        // with 1000 lights.
        const std::string lights = shared::WriteLightsText(Lights(std::min(n, 1000)));
        for (const char* target : {"object_lenient", "object_strict"}) {
            Seed(root / target, name + ".obj", object);
            // The object targets get the light text as well, under the same base name.
            Seed(root / target, name + ".lig", lights);
        }
        // The scene builder reads the light text after a NUL.
        Seed(root / "scene_open_paste", name + ".obj", object + std::string(1, '\0') + lights);
    }

    // The second name holds a comma, which a reader that splits at commas has to keep whole.
    std::vector<shared::EditorTexture> textures{{"Grass.bmp", 0x00FF8000}, {"Wood, old.bmp", 0}};
    // The list writers' results are dereferenced unchecked, so names used here must be ones the
    // writers accept.
    Seed(root / "texture_lists", "generated.tex", *shared::EditorTextureListText(textures));
    Seed(root / "texture_lists", "generated-game.tex",
         *shared::GameTextureListText(shared::GameTextureNames(textures)));
    shared::EditorMaterial material;
    material.name = "Stone, grey";
    material.material.diffuse = {0.5f, 0.5f, 0.5f, 1};
    material.material.power = 12.5f;
    Seed(root / "material_lists", "generated.mat", *shared::EditorMaterialListText({material}));
    Seed(root / "material_lists", "generated-game.mat",
         *shared::GameMaterialListText({material.material, material.material}));

    const shared::Starts start{shared::D3DVECTOR{10.5f, 0, -4.25f}, shared::D3DVECTOR{1, 0, 2},
                               shared::D3DVECTOR{-3, 0, 7.5f}};
    const std::array<float, 2> angles{1.57075f, -0.5f};
    const std::array<shared::D3DVECTOR, 2> corners{shared::D3DVECTOR{40, 0, 2},
                                                   shared::D3DVECTOR{-5, 0, 60}};
    const std::vector<shared::D3DVECTOR> points{{1, 0, 2}, {-3.5f, 0, 1e-5f}};
    Seed(root / "level_files", "Startup.dat", shared::StartupText(start, angles));
    Seed(root / "level_files", "Size.dat", shared::SizeText(corners));
    Seed(root / "level_files", "Collission.dat", shared::CollissionText(points));
    // An empty list is a seed of its own, beside the one with two points.
    Seed(root / "level_files", "Collission-empty.dat", shared::CollissionText({}));
    int k = 0;
    // Forms with and without a leading zero, sign or exponent, then values at the limits: 32767 is
    // the largest 16-bit integer, -32769 lies one below the smallest, 2147483648 one above the
    // largest 32-bit one, and 1.5e38 still fits a float. The last is quoted text, not a number.
    for (const char* number : {".5", "-.25", "0.5", "1E-03", "+2", "1e+02", "32767", "-32769",
                               "2147483648", "1.5e38", "\"Wood, dark\""})
        Seed(root / "numbers", "form-" + std::to_string(k++), number);

    // Created.dat as two exports write it, options and command lines as users type them.
    Seed(root / "created_record", "generated.dat",
         "2\r\n\"Textures/Castle.tex\"\r\n\"Data/Size.dat\"\r\n1\r\n\"Textures/Wall.bmp\"\r\n");
    // Both entries are ones the reader must refuse: the first climbs out with "..", the second
    // names a folder other than Data, Objects or Textures.
    Seed(root / "created_record", "generated-refused.dat",
         "2\r\n\"Textures/../Castle.tex\"\r\n\"Backup/x\"\r\n0\r\n");
    // Mixes both kinds of line end, both comment signs and spacing around the equals sign.
    Seed(root / "options_ini", "generated.ini",
         "# Bolto\nwindow = 1\nmouse_sensitivity = 2.5 ; fast\ninvert_mouse=0\r\n");
    using namespace std::string_literals;
    k = 0;
    // The s suffix keeps the text after a NUL, where a plain literal would end. The target splits
    // there, so the second line becomes three arguments. A digit right after \0 would be read as
    // part of the escape.
    for (const std::string& line : {"--play"s, "--folder\0/tmp\0--play"s, "--folder=/tmp"s, "-h"s,
                                    "--help"s, "--folder"s, "--folder=\0x"s})
        Seed(root / "command_line", "form-" + std::to_string(k++), line);
    return 0;
}
