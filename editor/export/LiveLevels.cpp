/*
 * Writes numbered levels into the play folder, reads the game's replies about them and clears old
 * ones away. WriteLiveLevel builds a level in a folder with the part suffix, using the same plan
 * as the export, and renames it when it is complete, so a folder under its final name holds a
 * whole level. LiveLevelNumber reads back the names that LiveLevelName makes, with or without that
 * suffix, which lets RemoveLevelsBefore find unfinished folders too.
 */
#include "editor/export/LiveLevels.h"

#include <charconv>
#include <fstream>
#include <system_error>

#include "editor/export/PlayFolder.h"
#include "shared/files/Paths.h"
#include "shared/formats/ListFiles.h"

namespace quobix {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view LevelPrefix = "level";

// A folder that does not exist counts as removed, since remove_all reports no error for it.
bool RemoveTree(const fs::path& folder) {
    std::error_code ec;
    fs::remove_all(folder, ec);
    return !ec;
}

// The plan carried out in a fresh folder that only its rename makes visible: plain
// writes, bitmaps hard-linked where the disk allows, no journal, no syncs.
std::vector<std::string> WritePlan(const LevelPlan& plan) {
    // The plan's removals are not carried out: the folder starts out empty, and when
    // LinkGameBitmaps has filled it the list is Landscape.tex, for which none is planned.
    if (!plan.failures.empty()) return plan.failures;
    std::error_code ec;
    for (const shared::FileContent& file : plan.files) {
        if (!file.copyFrom.empty()) {
            if (!PlaceFile(file.copyFrom, file.path))
                return {"copy the bitmap " + file.copyFrom.string() + " to " + file.path.string()};
            continue;
        }
        fs::remove(file.path, ec);  // made anew, never written through a link
        std::ofstream out(file.path, std::ios::binary | std::ios::trunc);
        out.write(file.text.data(), static_cast<std::streamsize>(file.text.size()));
        // Closing before the test matters, as a full disk may show up when the last bytes are
        // flushed.
        out.close();
        if (!out) return {"write " + file.path.string()};
    }
    return {};
}

// A list named Landscape.tex brings no bitmaps of its own: the play folder's, the
// game's, are linked into the level folder, where the level's plan looks for them.
void LinkGameBitmaps(const SceneContent& scene, const fs::path& programFolder, const fs::path& play,
                     const fs::path& part) {
    const std::string title = shared::FileTitle(scene.TexFile);
    if (!shared::EqualNoCase(title, LandscapeTextures)) return;
    const auto list = shared::ReadEditorTextureList(shared::TexturePath(programFolder, title));
    std::error_code ec;
    for (const shared::EditorTexture& texture : list.entries) {
        const fs::path source = shared::TexturePath(play, texture.name);  // empty: no bare name
        if (source.empty() || !shared::FileExists(source)) continue;
        const fs::path target = part / "Textures" / texture.name;
        // A bitmap used by several textures is linked once.
        if (fs::exists(target, ec)) continue;
        PlaceFile(source, target);
    }
}

}  // namespace

std::string LiveLevelName(int number) {
    return std::string(LevelPrefix) + std::to_string(number);
}

std::optional<int> LiveLevelNumber(std::string_view name) {
    if (name.ends_with(LevelPartSuffix))
        name.remove_suffix(std::string_view(LevelPartSuffix).size());
    if (!name.starts_with(LevelPrefix)) return std::nullopt;
    name.remove_prefix(LevelPrefix.size());
    // The first digit must be 1 to 9, so "level12" gives 12, while "level", "level0" and "level07"
    // give nothing. A tail as in "level12a" or a number too big for int is refused below.
    if (name.empty() || name.front() < '1' || name.front() > '9') return std::nullopt;
    int number = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), number);
    if (ec != std::errc() || end != name.data() + name.size()) return std::nullopt;
    return number;
}

std::optional<LevelReply> ParseLevelReply(std::string_view line) {
    for (const auto& [word, loaded] :
         {std::pair{shared::LoadedWord, true}, std::pair{shared::FailedWord, false}}) {
        if (!line.starts_with(word)) continue;
        const std::string_view name = line.substr(word.size());
        // A known word followed by a bad name is no reply at all, so the caller gets a result with
        // a name that passed the test.
        if (!shared::IsLevelName(name)) return std::nullopt;
        return LevelReply{loaded, std::string(name)};
    }
    return std::nullopt;
}

fs::path LiveLevelFolder(const fs::path& play, const std::string& name) {
    return play / shared::LevelsFolder / name;
}

std::vector<std::string> WriteLiveLevel(const SceneContent& scene, const fs::path& programFolder,
                                        const MapPoints& points, const fs::path& play,
                                        const std::string& name) {
    if (!shared::IsLevelName(name)) return {"name the level \"" + name + "\""};
    const fs::path folder = LiveLevelFolder(play, name);
    const fs::path part = folder.string() + LevelPartSuffix;
    std::error_code ec;
    // Both folders go first: leftovers in part would mix with the new level, and a filled folder
    // under the final name can make the rename fail.
    if (!RemoveTree(part) || !RemoveTree(folder)) return {"clear the folder " + part.string()};
    for (const char* sub : {"Objects", "Textures", shared::DataFolder})
        if (fs::create_directories(part / sub, ec); ec)
            return {"make the folder " + (part / sub).string()};

    // The links must be there before PlanGameLevel runs, because it checks the bitmaps in part.
    LinkGameBitmaps(scene, programFolder, play, part);
    std::vector<std::string> failures =
        WritePlan(PlanGameLevel(scene, programFolder, points, part));
    if (failures.empty()) {
        // Both names lie in the same parent folder, so this is a plain rename and no files are
        // copied.
        fs::rename(part, folder, ec);
        if (ec) failures.push_back("rename " + part.string() + " to " + folder.filename().string());
    }
    if (!failures.empty()) RemoveTree(part);
    return failures;
}

void RemoveLevelsBefore(const fs::path& play, int number) {
    std::error_code ec;
    const fs::path levels = play / shared::LevelsFolder;
    // The folders are collected first and deleted afterwards, so the directory does not change
    // while it is being listed. With number 5, level4 goes and level5 stays. If the levels folder
    // cannot be listed, nothing is removed.
    std::vector<fs::path> old;
    for (const auto& entry : fs::directory_iterator(levels, ec)) {
        const auto n = LiveLevelNumber(entry.path().filename().string());
        if (n && *n < number && !entry.is_symlink(ec)) old.push_back(entry.path());
    }
    for (const fs::path& folder : old)
        RemoveTree(folder);
}

}  // namespace quobix
