#include "editor/export/PlayInBolto.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <system_error>

#include "editor/export/BoltoMenu.h"
#include "editor/export/GameDirForm.h"
#include "editor/export/MapChecks.h"
#include "editor/export/PlayFolder.h"
#include "editor/export/PlayStart.h"
#include "editor/export/SceneWalls.h"
#include "editor/view/ViewEye.h"
#include "shared/files/Paths.h"
#include "shared/files/TerminationSignals.h"
#include "shared/rules/StartPlacement.h"
#include "shared/text/TextValues.h"

namespace quobix {

namespace fs = std::filesystem;

namespace {

// A game told to stop (SIGTERM, SIGINT: the session ending, Ctrl+C) ends with the status
// a shell gives such a program; that is no failure to report.
bool EndedOnRequest(int status) {
    return status == shared::SignalExitStatus(SIGTERM) ||
           status == shared::SignalExitStatus(SIGINT);
}

// The floor is the scene's lowest point; the game's movers and shots live in the shot band.
constexpr float FloorTolerance = 0.001f;

std::string Number(float value) {
    return shared::FormatSingle(value);
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines)
        text += "\n- " + line;
    return text;
}

std::optional<float> FloorHeight(const SceneContent& scene) {
    std::optional<float> lowest;
    for (int i = 0; i < scene.PolyCnt; ++i)
        for (const D3DVERTEX& v : scene.Polys[i].Vertex)
            if (!lowest || v.y < *lowest) lowest = v.y;
    return lowest;
}

}  // namespace

PlayLevel PlayLevelOfScene(const SceneContent& scene, const SceneView& view,
                           const DocumentState& doc) {
    PlayLevel level;
    MapPoints& points = level.points;
    points.MapArea = SceneFieldCorners(scene);
    const shared::WallPoints walls = SceneWallPoints(scene);
    points.ColDetPnts = walls.points;
    const ViewEye eye = PlayStartEye(doc, view);
    const shared::StartPlaces starts =
        shared::PlaceStarts(points.MapArea, points.ColDetPnts, eye.position, eye.heading);
    points.StartUpPos = starts.starts;
    points.StartUpAngle = starts.headings;

    for (shared::MapProblem& p : MapProblems(points))
        if (p.kind != shared::MapProblemKind::Bonus) level.problems.push_back(std::move(p));
    if (!starts.free)
        level.problems.push_back(
            {shared::MapProblemKind::Start,
             "There is no free place for every start: the player, the MG and the bot may stand "
             "inside a collision square."});
    if (const auto floor = FloorHeight(scene); floor && std::fabs(*floor) > FloorTolerance)
        level.problems.push_back(
            {shared::MapProblemKind::Field,
             "The floor lies at a height of " + Number(*floor) +
                 " instead of 0: the game walks and shoots between the heights " +
                 Number(shared::ShotBandBottom) + " and " + Number(shared::ShotBandTop) + "."});
    if (walls.cut)
        level.problems.push_back({shared::MapProblemKind::Field,
                                  "Only " + std::to_string(walls.points.size()) + " of the " +
                                      std::to_string(walls.wanted) +
                                      " collision points along the walls fit into the game."});
    return level;
}

std::string PlayProblemsQuestion(const std::vector<std::string>& problems) {
    return ProblemsQuestion(problems, "Play anyway?");
}

PlayInBolto::PlayInBolto(CadModul& cad, const Services& svc, GameDirMemory& memory,
                         GameLauncher* launcher, fs::path playFolder)
    : cad_(cad),
      svc_(svc),
      memory_(memory),
      launcher_(launcher),
      playFolder_(std::move(playFolder)) {}

fs::path PlayInBolto::FindGameFolder() {
    std::error_code ec;
    if (!memory_.lastChosen.empty() && IsGameFolder(memory_.lastChosen)) return memory_.lastChosen;
    const fs::path editor = fs::weakly_canonical(fs::absolute(svc_.ProgramFolder, ec), ec);
    const fs::path beside = shared::ResolvePath(editor.parent_path() / GameProgramName);
    if (IsGameFolder(beside)) return beside;

    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::Folder;
    request.title = "Please select the Bolto game directory to play the map in.";
    request.initialFolder = StartFolder(svc_.ProgramFolder, memory_);
    const std::string chosen = svc_.ui.FileDialog(request);
    if (chosen.empty()) return {};
    if (!IsGameFolder(chosen)) {
        svc_.ui.Message(NotGameFolderMessage, Buttons::Ok, Icon::Critical);
        return {};
    }
    memory_.lastChosen = chosen;
    return chosen;
}

void PlayInBolto::Play() {
    Ui& ui = svc_.ui;
    if (launcher_ && launcher_->Running()) launcher_->Stop();
    if (!SceneFitsGame(cad_.Scene, svc_.ui)) return;
    if (!launcher_) {
        ui.Message("Bolto cannot be started from this editor.", Buttons::Ok, Icon::Critical);
        return;
    }
    const fs::path gameDir = FindGameFolder();
    if (gameDir.empty()) return;
    if (SameFolder(gameDir, svc_.ProgramFolder)) {
        ui.Message(EditorFolderChosenMessage, Buttons::Ok, Icon::Critical);
        return;
    }
    const fs::path program = gameDir / GameProgramName;
    std::error_code ec;
    if (!fs::is_regular_file(program, ec)) {
        ui.Message("There is no Bolto program \"" + std::string(GameProgramName) + "\" in " +
                       gameDir.string() + ".",
                   Buttons::Ok, Icon::Critical);
        return;
    }

    PlayLevel level = PlayLevelOfScene(cad_.Scene, cad_.View, cad_.Doc);
    if (!level.problems.empty() &&
        ui.Message(PlayProblemsQuestion(shared::ProblemTexts(level.problems)), Buttons::YesNo,
                   Icon::None) != Answer::Yes)
        return;

    std::vector<std::string> failures;
    {
        BusyCursor busy(ui);
        failures = MakePlayFolder(gameDir, playFolder_);
        if (failures.empty()) {
            LevelPlan plan =
                PlanGameLevel(cad_.Scene, svc_.ProgramFolder, level.points, playFolder_);
            // A file of the play folder may be a hard link to the game folder's (and
            // read-only as an installed game's are): the level's files are made anew in
            // their place, and the files it removes go first, never through the link.
            for (const auto& file : plan.files)
                fs::remove(file.path, ec);
            for (const auto& file : plan.removals)
                fs::remove(file, ec);
            failures = CommitGameLevel(plan);
        }
    }
    if (!failures.empty()) {
        ui.Message(
            "The map could not be made ready for Bolto. These steps failed:" + Lines(failures),
            Buttons::Ok, Icon::Critical);
        return;
    }

    const std::vector<std::string> arguments = {"--folder", playFolder_.string(), "--play"};
    std::string error;
    const bool started = launcher_->Start(
        program, arguments, playFolder_,
        [&ui](const GameEnd& end) {
            if (!end.crashed && (end.status == 0 || EndedOnRequest(end.status))) return;
            std::string text =
                end.crashed ? "Bolto ended abnormally (status " + std::to_string(end.status) + ")"
                            : "Bolto ended with the status " + std::to_string(end.status);
            text += end.lastError.empty() ? "." : ": " + end.lastError;
            ui.Message(text, Buttons::Ok, Icon::Critical);
        },
        error);
    if (!started)
        ui.Message("Bolto could not be started: " + (error.empty() ? program.string() : error),
                   Buttons::Ok, Icon::Critical);
}

}  // namespace quobix
