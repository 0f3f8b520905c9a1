/*
 * Turns a scene and its map points into the files of a game level, in two stages. PlanGameLevel
 * reads the lists, checks the names and bitmaps and gathers contents, copies, removals and
 * failures in a LevelPlan without touching the game folder. CommitGameLevel then hands the plan to
 * ReplaceFiles, but refuses it if it holds a single failure. Planning goes on after a problem, so
 * one run can report several of them.
 */
#include "editor/export/GameLevel.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <system_error>

#include "editor/export/GameFolder.h"
#include "editor/scene/ObjectFiles.h"
#include "shared/files/FileSets.h"
#include "shared/files/Paths.h"
#include "shared/files/ReplaceFiles.h"
#include "shared/formats/LevelFiles.h"
#include "shared/formats/ListFiles.h"
#include "shared/formats/ObjectFormat.h"

namespace quobix {

namespace fs = std::filesystem;

namespace {

// The cast to unsigned char is needed because tolower is undefined for negative values, which a
// plain char above 127 can have.
std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Ok leaves the switch and gets the general text, so call this for a status other than Ok.
std::string ListProblem(shared::ListStatus status) {
    switch (status) {
        case shared::ListStatus::CannotOpen:
            return "it cannot be opened";
        case shared::ListStatus::BadCount:
            return "its count is not valid";
        case shared::ListStatus::EndedEarly:
            return "it ends before its last texture";
        case shared::ListStatus::BadValue:
            return "a line is not a number";
        case shared::ListStatus::AboveLimit:
            return "it holds more than 1000 textures";
        case shared::ListStatus::Ok:
            break;
    }
    return "it cannot be read";
}

// Collects the planned files; two steps on one file are refused.
class Planner {
  public:
    explicit Planner(LevelPlan& plan) : plan_(plan) {}

    // Targets are compared in lower case, so "Data/Size.x" and "data/size.x" count as one file.
    // The first step keeps the target; the second is dropped and recorded as a failure, which
    // stops the whole commit.
    bool Claim(const fs::path& target) {
        if (targets_.insert(Lower(target.string())).second) return true;
        plan_.failures.push_back("write " + target.string() + " twice (two files of that name)");
        return false;
    }
    // The target is entered in replaced whether or not the game already has such a file. The
    // folder label is the plain sub-folder name, while target may carry the case found on the
    // disk.
    void Write(const char* folder, const fs::path& target, std::string text) {
        if (!Claim(target)) return;
        plan_.files.emplace_back(target, std::move(text));
        plan_.replaced.push_back({folder, target.filename().string()});
    }
    void Copy(const fs::path& source, const fs::path& target) {
        if (!Claim(target)) return;
        plan_.files.emplace_back(target, std::string(), source);
        plan_.replaced.push_back({"Textures", target.filename().string()});
    }
    void Remove(const fs::path& target) {
        if (!Claim(target)) return;
        plan_.removals.push_back(target);
        plan_.replaced.push_back({"Textures", target.filename().string()});
    }

  private:
    LevelPlan& plan_;
    std::set<std::string> targets_;
};

// The bitmaps of the list that go into the game folder, overwriting the game's. A
// list named Landscape.tex brings none: the game's own must be there.
void PlanBitmaps(const fs::path& programFolder, const shared::ListRead<shared::EditorTexture>& list,
                 const fs::path& listPath, const fs::path& textures, bool landscape,
                 LevelPlan& plan, Planner& planner) {
    // Errors from equivalent land here and are not read; its result alone decides.
    std::error_code ec;
    std::set<std::string> seen;
    for (std::size_t k = 0; k < list.entries.size(); ++k) {
        const std::string& name = list.entries[k].name;
        // badNames holds positions in the list, not names, hence the search for k. This test comes
        // before the one for repeats, so a bad name listed twice is reported twice.
        if (std::find(list.badNames.begin(), list.badNames.end(), static_cast<std::int16_t>(k)) !=
            list.badNames.end()) {
            plan.failures.push_back("use the bitmap name \"" + name + "\" of the texture list " +
                                    listPath.string() + " (it is not a plain file name)");
            continue;
        }
        // Several textures may share one bitmap. After "Rock.bmp" a later "rock.bmp" is skipped
        // here; without this, Claim would refuse it as two files of one name.
        if (!seen.insert(Lower(name)).second) continue;
        const fs::path target = shared::ResolvePath(textures / name);
        // Here the bitmap has to be in the target folder already, and a missing one is a failure.
        // LiveLevels.cpp links the bitmaps into its new folder before planning for this reason.
        if (landscape) {
            if (!shared::FileExists(target))
                plan.failures.push_back("find the bitmap " + target.string());
            continue;
        }
        const fs::path source = shared::TexturePath(programFolder, name);
        if (!shared::FileExists(source)) {
            plan.failures.push_back("find the bitmap " + source.string());
            continue;
        }
        // Without this test a file reached by two paths would be planned as a copy onto itself. A
        // target that does not exist yet compares as different, so its copy is planned.
        if (fs::equivalent(source, target, ec)) continue;  // already the same file
        planner.Copy(source, target);
    }
}

}  // namespace

MapPoints CollectedPoints(const ClickResults& results, const D3DVECTOR& leftFront,
                          const D3DVECTOR& rightBack) {
    MapPoints points;
    // The count is held between 0 and MaxPickPnts: -1 gives an empty list, and a count above the
    // limit gives the first MaxPickPnts points.
    const int count = std::clamp<int>(results.ColDetPntsCnt, 0, MaxPickPnts);
    points.ColDetPnts.assign(&results.ColDetPnts[0], &results.ColDetPnts[0] + count);
    points.StartUpPos = results.StartUpPos;
    points.StartUpAngle = {results.StartUpAngle[0], results.StartUpAngle[1]};
    points.MapArea = {leftFront, rightBack};
    return points;
}

std::string LandscapeObjectText(const SceneContent& scene, const std::string& texName) {
    shared::ObjectRecords object = ObjectRecordsOf(scene);
    // The records come from the scene, but both list names are replaced by those the level uses in
    // the game folder.
    object.TexList = texName;
    object.MatList = GameMaterialList;
    return shared::WriteObjectText(object);
}

std::string LandscapeLightText(const SceneContent& scene) {
    return shared::WriteLightsText(LightRecordsOf(scene));
}

LevelPlan PlanGameLevel(const SceneContent& scene, const fs::path& programFolder,
                        const MapPoints& points, const fs::path& gameDir) {
    LevelPlan plan;
    Planner planner(plan);
    const std::string title = shared::FileTitle(scene.TexFile);
    // When FileTitle yields nothing, TexFile itself goes through the name test below, and a
    // refusal quotes it.
    plan.texName = title.empty() ? scene.TexFile : title;
    const fs::path objects = GameSubFolder(gameDir, "Objects");
    const fs::path textures = GameSubFolder(gameDir, "Textures");
    const fs::path data = GameSubFolder(gameDir, shared::DataFolder);

    const bool nameUsable =
        shared::IsBareName(plan.texName) && shared::IsStorableString(plan.texName);
    // An unusable name skips the texture part, since paths are built from it, but the object,
    // light and data files are still planned so that their problems show too.
    if (!nameUsable) {
        plan.failures.push_back("use the texture list name \"" + plan.texName +
                                "\" (it is not a plain file name)");
    } else {
        const bool landscape = Lower(plan.texName) == Lower(LandscapeTextures);
        const fs::path listPath = shared::TexturePath(programFolder, plan.texName);
        const auto list = shared::ReadEditorTextureList(listPath);
        if (list.status != shared::ListStatus::Ok)
            plan.failures.push_back("read the texture list " + listPath.string() + " (" +
                                    ListProblem(list.status) + ")");
        // This runs even after a failed read, with whatever entries the list holds, to report
        // their bitmaps as well.
        PlanBitmaps(programFolder, list, listPath, textures, landscape, plan, planner);

        const auto listText = shared::GameTextureListText(shared::GameTextureNames(list.entries));
        if (list.status == shared::ListStatus::Ok && list.badNames.empty() && listText)
            planner.Write("Textures", shared::ResolvePath(textures / plan.texName), *listText);
        // When the scene's own list is Landscape.tex, it was planned for writing just above, and
        // removing it too would claim one target twice.
        if (!landscape) planner.Remove(shared::ResolvePath(textures / LandscapeTextures));
    }

    planner.Write("Objects", shared::ResolvePath(objects / LandscapeObject),
                  LandscapeObjectText(scene, plan.texName));
    planner.Write("Objects", shared::ResolvePath(objects / LandscapeLights),
                  LandscapeLightText(scene));

    // An empty text is taken as the sign that the points do not fit into a level.
    const std::string collission = shared::CollissionText(points.ColDetPnts);
    if (collission.empty())
        plan.failures.push_back("write " + std::to_string(points.ColDetPnts.size()) +
                                " collision points (more than a level can hold)");
    else
        planner.Write(shared::DataFolder, shared::ResolvePath(data / shared::CollissionFileName),
                      collission);
    planner.Write(shared::DataFolder, shared::ResolvePath(data / shared::SizeFileName),
                  shared::SizeText(points.MapArea));
    planner.Write(shared::DataFolder, shared::ResolvePath(data / shared::StartupFileName),
                  shared::StartupText(points.StartUpPos, points.StartUpAngle));
    return plan;
}

std::string BusyStep(const fs::path& file) {
    return "write " + file.string() +
           " (another program was writing in the game folder the whole time; try again)";
}

// Returns at most one step once the writing has begun, because ReplaceFiles names a single failed
// path. The busy case is told apart first, as there the user can simply try again.
std::vector<std::string> CommitGameLevel(const LevelPlan& plan) {
    if (!plan.failures.empty()) return plan.failures;
    const shared::WriteOutcome outcome = shared::ReplaceFiles(plan.files, plan.removals);
    if (outcome.ok) return {};
    if (outcome.busy) return {BusyStep(outcome.failed)};
    // The failed path is looked up among the planned files to word the message: copyFrom tells a
    // bitmap copy from a written text. A path found in none of them is reported as a removal.
    for (const auto& file : plan.files) {
        if (file.path != outcome.failed) continue;
        if (!file.copyFrom.empty())
            return {"copy the bitmap " + file.copyFrom.string() + " to " + file.path.string()};
        return {"write " + file.path.string()};
    }
    return {"delete " + outcome.failed.string()};
}

std::vector<std::string> WriteGameLevel(const SceneContent& scene, const fs::path& programFolder,
                                        const MapPoints& points, const fs::path& gameDir) {
    // This has to come before planning, because the plan resolves names and looks for bitmaps on
    // the disk as it stands at that moment.
    shared::RecoverFileSets(gameDir);
    return CommitGameLevel(PlanGameLevel(scene, programFolder, points, gameDir));
}

}  // namespace quobix
