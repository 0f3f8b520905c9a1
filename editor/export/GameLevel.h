// A game level written from the scene: Objects/Landscape.obj and .lig, the scene's
// texture list in the game layout with its bitmaps, and the three Data files, as
// one all-or-none set in a game folder. No backup and no user interface here: the
// export dialog keeps the game's files first; the content tool calls WriteGameLevel.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/scene/CadModul.h"
#include "shared/files/ReplaceFiles.h"
#include "shared/text/TextValues.h"

namespace quobix {

// The map points the export collects; metres, radians.
struct MapPoints {
    std::vector<D3DVECTOR> ColDetPnts;
    shared::Starts StartUpPos;
    std::array<float, 2> StartUpAngle{};  // player, bot
    std::array<D3DVECTOR, 2> MapArea{};   // left front, right back corner
};

// The scene's collected values (ColDetPnts, StartUpPos, StartUpAngle) with the map corners.
MapPoints CollectedPoints(const ClickResults& results, const D3DVECTOR& leftFront,
                          const D3DVECTOR& rightBack);

// The failed step of a write that another program kept from starting (a busy folder).
std::string BusyStep(const std::filesystem::path& file);

// A file of the game folder by its sub-folder ("Data", "Objects", "Textures") and name.
struct GameFile {
    std::string folder;
    std::string name;
    friend bool operator==(const GameFile&, const GameFile&) = default;
};

// What writing the level will do, worked out without changing anything.
struct LevelPlan {
    std::string texName;                     // the scene's texture list name
    std::vector<shared::FileContent> files;  // new files and bitmap copies
    std::vector<std::filesystem::path> removals;
    std::vector<GameFile> replaced;     // every game file written, copied or removed
    std::vector<std::string> failures;  // steps that cannot be done; nothing is written
};
LevelPlan PlanGameLevel(const SceneContent& scene, const std::filesystem::path& programFolder,
                        const MapPoints& points, const std::filesystem::path& gameDir);

// Carries the plan out all or none; the failed steps, empty when everything was written.
std::vector<std::string> CommitGameLevel(const LevelPlan& plan);

// Plan and commit in one: what the export writes after its backup.
std::vector<std::string> WriteGameLevel(const SceneContent& scene,
                                        const std::filesystem::path& programFolder,
                                        const MapPoints& points,
                                        const std::filesystem::path& gameDir);

// The texts of Landscape.obj (texture list texName, material list "Global.mat") and .lig.
std::string LandscapeObjectText(const SceneContent& scene, const std::string& texName);
std::string LandscapeLightText(const SceneContent& scene);

inline constexpr const char* LandscapeObject = "Landscape.obj";
inline constexpr const char* LandscapeLights = "Landscape.lig";
inline constexpr const char* LandscapeTextures = "Landscape.tex";
inline constexpr const char* GameMaterialList = "Global.mat";

}  // namespace quobix
