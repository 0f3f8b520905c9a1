// Floors of the game's figures that run through none of the game's readers: a raw load
// of every file a first game reads (each opened once, read whole, every value parsed
// with from_chars, every bitmap decoded by SDL and turned into RGBA), and the scene file
// the independent frame floor (bench/FrameFloor.cpp) draws from.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "FileFloors.h"

namespace bench {

// The names of a game texture list (count, then one quoted name per line).
inline std::vector<std::string> RawTextureList(const std::filesystem::path& path) {
    const std::string text = RawRead(path);
    RawLines in(text);
    int count = 0;
    in.Value(count);
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back(in.Quoted());
    return names;
}

// The materials of a game material list: count, then 17 values each.
inline std::vector<float> RawMaterialList(const std::filesystem::path& path) {
    const std::string text = RawRead(path);
    RawLines in(text);
    int count = 0;
    in.Value(count);
    std::vector<float> values(std::size_t(count) * 17);
    for (float& v : values)
        in.Value(v);
    return values;
}

inline const char* const GameObjectNames[] = {"Landscape", "Weapon",        "Bullet",
                                              "Bot Stand", "Bot StepRight", "Bot StepLeft",
                                              "Bot Died",  "Blood"};

// Every bitmap a first game loads: those of the objects' texture lists, and the blood's.
inline std::vector<std::filesystem::path> GameBitmaps(const std::filesystem::path& folder) {
    std::set<std::string> lists;
    for (const char* name : GameObjectNames) {
        const std::string text = RawRead(folder / "Objects" / (std::string(name) + ".obj"));
        RawLines in(text);
        in.Line();
        lists.insert(in.Quoted());
    }
    lists.erase("Blood.tex");  // the blood takes its bitmap by name
    std::set<std::filesystem::path> bitmaps;
    for (const std::string& list : lists)
        for (const std::string& name : RawTextureList(folder / "Textures" / list))
            bitmaps.insert(folder / "Textures" / name);
    bitmaps.insert(folder / "Textures" / "Blood.bmp");
    return {bitmaps.begin(), bitmaps.end()};
}

// A bitmap file decoded and turned into RGBA; false when it does not load.
inline bool RawBitmap(const std::filesystem::path& path) {
    SDL_Surface* loaded = SDL_LoadBMP(path.c_str());
    if (!loaded) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    SDL_FreeSurface(rgba);
    return true;
}

// Every file of a first game, each opened once.
inline bool RawLoadGame(const std::filesystem::path& folder) {
    bool ok = true;
    std::set<std::string> lists;
    for (const char* name : GameObjectNames) {
        RawObject object;
        const std::filesystem::path path = folder / "Objects" / (std::string(name) + ".obj");
        RawParseObject(RawRead(path), object.object);
        ok = ok && !object.object.Polys.empty();
        lists.insert(object.object.TexList);
        if (std::string(name) == "Blood") continue;
        std::filesystem::path lights = path;
        lights.replace_extension(".lig");
        RawParseLights(RawRead(lights), object.lights);
    }
    lists.erase("Blood.tex");
    for (const std::string& list : lists)
        for (const std::string& name : RawTextureList(folder / "Textures" / list))
            ok = RawBitmap(folder / "Textures" / name) && ok;
    ok = RawBitmap(folder / "Textures" / "Blood.bmp") && ok;
    ok = !RawMaterialList(folder / "Materials" / "Global.mat").empty() && ok;
    return ok;
}

// What the frame floor draws: the camera, the lights, the bitmaps (those the vertices
// use first) and the vertices, as FrameFloor.cpp reads them.
struct FloorScene {
    struct Light {
        std::int32_t type;
        float position[3], direction[3], diffuse[3], ambient[3], range, attenuation[3];
    };
    std::int32_t width = 0, height = 0;
    float eye[3] = {}, at[3] = {}, fov = 0, nearPlane = 0, farPlane = 0, globalAmbient[3] = {};
    std::vector<Light> lights;
    std::vector<std::string> bitmaps;
    std::vector<float> vertices;  // 19 floats each

    bool Write(const std::filesystem::path& path) const {
        std::ofstream out(path, std::ios::binary);
        auto put = [&out](const void* p, std::size_t n) {
            out.write(static_cast<const char*>(p), std::streamsize(n));
        };
        put(&width, 4);
        put(&height, 4);
        put(eye, 12);
        put(at, 12);
        put(&fov, 4);
        put(&nearPlane, 4);
        put(&farPlane, 4);
        put(globalAmbient, 12);
        std::int32_t count = std::int32_t(lights.size());
        put(&count, 4);
        for (const Light& l : lights)
            put(&l, sizeof l);
        count = std::int32_t(bitmaps.size());
        put(&count, 4);
        for (const std::string& name : bitmaps) {
            const std::int32_t length = std::int32_t(name.size());
            put(&length, 4);
            put(name.data(), name.size());
        }
        count = std::int32_t(vertices.size() / 19);
        put(&count, 4);
        put(vertices.data(), vertices.size() * sizeof(float));
        return bool(out);
    }
};

}  // namespace bench
