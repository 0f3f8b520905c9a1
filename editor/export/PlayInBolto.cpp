/*
 * Plays the edited scene in Bolto, either by handing a new level to the game already running or by
 * starting the game on a freshly made play folder. Play makes the checks and picks the way;
 * HandToGame and SendLoad serve the running game, StartGame the new one. The launcher calls back
 * with the game's lines (GameLine) and its end (GameEnded). They all share live_, which exists
 * only while a started game is known: loading is the level awaiting an answer, waiting the one to
 * send next. A call that may run the event loop can empty live_.
 */
#include "editor/export/PlayInBolto.h"

#include <chrono>
#include <csignal>
#include <system_error>
#include <utility>

#include "editor/export/BoltoMenu.h"
#include "editor/export/GameDirForm.h"
#include "editor/export/LiveLevels.h"
#include "editor/export/MapChecks.h"
#include "editor/export/PlayChecks.h"
#include "editor/export/PlayFolder.h"
#include "editor/export/PlayStart.h"
#include "editor/export/SceneWalls.h"
#include "editor/view/ViewEye.h"
#include "shared/files/Paths.h"
#include "shared/files/TerminationSignals.h"
#include "shared/rules/StartPlacement.h"

namespace quobix {

namespace fs = std::filesystem;

namespace {

// A game told to stop (SIGTERM, SIGINT: the session ending, Ctrl+C) ends with the status
// a shell gives such a program; that is no failure to report.
bool EndedOnRequest(int status) {
    return status == shared::SignalExitStatus(SIGTERM) ||
           status == shared::SignalExitStatus(SIGINT);
}

// Every line brings its own line break in front, so the list can be appended straight to a
// sentence.
std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines)
        text += "\n- " + line;
    return text;
}

// "Bolto ended with the status 1." and what the game said before it ended: its message
// texts, else its last error line.
std::string EndReport(const GameEnd& end) {
    std::string text = end.crashed
                           ? "Bolto ended abnormally (status " + std::to_string(end.status) + ")."
                           : "Bolto ended with the status " + std::to_string(end.status) + ".";
    if (!end.messages.empty()) {
        for (const std::string& message : end.messages)
            text += "\n" + message;
    } else if (!end.lastError.empty()) {
        text += "\n" + end.lastError;
    }
    return text;
}

}  // namespace

// Builds the level in memory only; nothing is written. Corners and wall points must be there
// before the starts are placed, since PlaceStarts keeps to that field and those points.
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

    // Problems with the bonus places are dropped, so they alone never lead to the question before
    // playing. The others keep their order, followed by the starts, the scene and the cut wall
    // points.
    for (shared::MapProblem& p : MapProblems(points))
        if (p.kind != shared::MapProblemKind::Bonus) level.problems.push_back(std::move(p));
    if (!starts.free)
        level.problems.push_back(
            {shared::MapProblemKind::Start,
             "There is no free place for every start: the player, the MG and the bot may stand "
             "inside a collision square."});
    for (shared::MapProblem& p : ScenePlayProblems(scene, points.MapArea, starts.starts.player))
        level.problems.push_back(std::move(p));
    // walls.points holds what was kept, walls.wanted what the walls asked for: the level can be
    // played, but some walls lack points.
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

// launcher may be null; Play then reports that the game cannot be started and goes no further.
PlayInBolto::PlayInBolto(CadModul& cad, const Services& svc, GameDirMemory& memory,
                         GameLauncher* launcher, fs::path playFolder)
    : cad_(cad),
      svc_(svc),
      memory_(memory),
      launcher_(launcher),
      playFolder_(std::move(playFolder)) {}

fs::path PlayInBolto::FindGameFolder() {
    std::error_code ec;
    // The remembered folder is tested again each time, as it may have been moved or deleted since
    // it was chosen.
    if (!memory_.lastChosen.empty() && IsGameFolder(memory_.lastChosen)) return memory_.lastChosen;
    // Made absolute and canonical first, because parent_path only cuts the text: a program folder
    // given as "." would have no parent to look in.
    const fs::path editor = fs::weakly_canonical(fs::absolute(svc_.ProgramFolder, ec), ec);
    // The folder looked for has the same name as the program inside it, so GameProgramName serves
    // for both.
    const fs::path beside = shared::ResolvePath(editor.parent_path() / GameProgramName);
    if (IsGameFolder(beside)) return beside;

    svc_.ui.Message("There is no Bolto game folder at " + beside.string() + "." + NoGameHelp +
                        " Else choose the game folder now.",
                    Buttons::Ok, Icon::Information);
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::Folder;
    request.title = "Please select the Bolto game directory to play the map in.";
    request.initialFolder = StartFolder(svc_.ProgramFolder, memory_);
    const std::string chosen = svc_.ui.FileDialog(request);
    // An empty path tells Play to stop without a further message: the user cancelled or has
    // already been told.
    if (chosen.empty()) return {};
    if (!IsGameFolder(chosen)) {
        svc_.ui.Message(NotGameFolderMessage, Buttons::Ok, Icon::Critical);
        return {};
    }
    // Remembered only once it has passed the test, so a wrong choice does not replace an earlier
    // one.
    memory_.lastChosen = chosen;
    return chosen;
}

void PlayInBolto::Play() {
    Ui& ui = svc_.ui;
    if (!SceneFitsGame(cad_.Scene, svc_.ui)) return;
    if (!launcher_) {
        ui.Message("Bolto cannot be started from this editor.", Buttons::Ok, Icon::Critical);
        return;
    }
    const fs::path gameDir = FindGameFolder();
    if (gameDir.empty()) return;
    // Taking the editor's own folder for the game is refused before any work on the play folder
    // begins.
    if (SameFolder(gameDir, svc_.ProgramFolder)) {
        ui.Message(EditorFolderChosenMessage, Buttons::Ok, Icon::Critical);
        return;
    }
    const fs::path program = gameDir / GameProgramName;
    std::error_code ec;
    if (!fs::is_regular_file(program, ec)) {
        ui.Message("There is no Bolto program \"" + std::string(GameProgramName) + "\" in " +
                       gameDir.string() + "." + NoGameHelp,
                   Buttons::Ok, Icon::Critical);
        return;
    }

    // The question comes before anything is written or stopped, so after a No a running game and
    // its play folder stay as they were.
    const PlayLevel level = PlayLevelOfScene(cad_.Scene, cad_.View, cad_.Doc);
    if (!level.problems.empty() &&
        ui.Message(PlayProblemsQuestion(shared::ProblemTexts(level.problems)), Buttons::YesNo,
                   Icon::None) != Answer::Yes)
        return;

    // The game of the last F5 still runs: it takes the scene where it stands, unless it
    // left a load unanswered too long (then it is hung and starts anew).
    const bool hung =
        live_ && !live_->loading.empty() && Now() - live_->loadSentAt > LoadAnswerWait;
    // A new start is needed when an earlier send failed (deaf), when another game folder was
    // chosen or when the game is gone. HandToGame must stay last: it writes a level folder, and
    // its false falls through to StartGame.
    if (live_ && !live_->deaf && !hung && live_->program == program && launcher_->Running() &&
        HandToGame(level))
        return;
    StartGame(gameDir, program, level);
}

// Seconds. The steady clock keeps a change of the system time from making a load look overdue;
// clock_ takes its place when set.
double PlayInBolto::Now() const {
    if (clock_) return clock_();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void PlayInBolto::StartGame(const fs::path& gameDir, const fs::path& program,
                            const PlayLevel& level) {
    Ui& ui = svc_.ui;
    // From here on the new game is sure to start: the old one goes first, it plays
    // from the folder that is made anew.
    if (launcher_->Running()) launcher_->Stop();
    // Forgets the old game's pending loads along with it; their level folders go when
    // MakePlayFolder empties the play folder.
    live_.reset();
    std::vector<std::string> failures;
    {
        BusyCursor busy(ui);
        failures = MakePlayFolder(gameDir, playFolder_);
        if (failures.empty()) {
            // Planned only once the folder is ready, with the play folder as target, so the level
            // never lands in the game folder itself.
            LevelPlan plan =
                PlanGameLevel(cad_.Scene, svc_.ProgramFolder, level.points, playFolder_);
            // A file of the play folder may be a hard link to the game folder's (and
            // read-only as an installed game's are): the level's files are made anew in
            // their place, and the files it removes go first, never through the link.
            std::error_code ec;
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

    // The program runs from the game folder but is pointed at the play folder, which is also
    // passed to the launcher.
    const std::vector<std::string> arguments = {"--folder", playFolder_.string(), "--play",
                                                shared::FollowOption};
    std::string error;
    const bool started = launcher_->Start(
        program, arguments, playFolder_, [this](const GameEnd& end) { GameEnded(end); },
        [this](const std::string& line) { GameLine(line); }, error);
    if (!started) {
        ui.Message("Bolto could not be started: " + (error.empty() ? program.string() : error),
                   Buttons::Ok, Icon::Critical);
        return;
    }
    // Set only after a successful start: after a failed one live_ stays empty, and the next Play
    // starts the game anew.
    live_.emplace();
    live_->program = program;
}

bool PlayInBolto::HandToGame(const PlayLevel& level) {
    // The number is taken for good only after the write succeeds. With lastNumber 3 this writes
    // level4; if that fails, the next try is level4 again.
    const std::string name = LiveLevelName(live_->lastNumber + 1);
    std::vector<std::string> failures;
    {
        BusyCursor busy(svc_.ui);
        failures = WriteLiveLevel(cad_.Scene, svc_.ProgramFolder, level.points, playFolder_, name);
    }
    // True here means that no new start is wanted, not that the level was handed over; false would
    // make Play stop a game that still runs well.
    if (!failures.empty()) {
        // The game goes on with the level it has.
        svc_.ui.Message(
            "The map could not be made ready for Bolto. These steps failed:" + Lines(failures),
            Buttons::Ok, Icon::Critical);
        return true;
    }
    live_->lastNumber += 1;
    // While level4 loads and level5 waits, another F5 deletes level5's folder and puts level6 in
    // its place. GameLine sends the waiting level once the answer for level4 is in.
    if (!live_->loading.empty()) {
        // One load at a time; only the newest scene is worth loading next.
        if (!live_->waiting.empty()) {
            std::error_code ec;
            fs::remove_all(LiveLevelFolder(playFolder_, live_->waiting), ec);
        }
        live_->waiting = name;
        return true;
    }
    return SendLoad(name);
}

// Sends one load and notes when, so that Play can tell a hung game. False means the level is not
// on its way; after a failed send the game is marked deaf and Play will not hand it another.
bool PlayInBolto::SendLoad(const std::string& name) {
    launcher_->TakeMessages();  // what it said before is no answer to this load
    // Sending runs the event loop a little: the game may end meanwhile.
    const bool sent = launcher_->Send(shared::LoadCommand(name));
    // GameEnded may have emptied live_ during the send, so this test must come before any use of
    // it, also when the send failed.
    if (!live_) return false;
    if (!sent) {
        live_->deaf = true;
        return false;
    }
    live_->loading = name;
    live_->loadSentAt = Now();
    return true;
}

void PlayInBolto::GameLine(const std::string& line) {
    const std::optional<LevelReply> reply = ParseLevelReply(line);
    // Only the answer to the load now awaited counts; other output and answers to other names are
    // passed over.
    if (!live_ || !reply || reply->name != live_->loading) return;
    const std::vector<std::string> reasons =
        reply->loaded ? std::vector<std::string>() : launcher_->TakeMessages();
    if (!live_) return;  // it ended meanwhile
    // Cleared before the waiting level is sent, since SendLoad enters the new name here.
    live_->loading.clear();
    std::error_code ec;
    if (reply->loaded) {
        // When level5 has loaded, folders below 5 are no longer needed, while a waiting level6 has
        // a higher number and stays. After a failure only the failed level's folder goes, because
        // the game still plays an older one.
        if (const auto number = LiveLevelNumber(reply->name))
            RemoveLevelsBefore(playFolder_, *number);
    } else {
        fs::remove_all(LiveLevelFolder(playFolder_, reply->name), ec);
    }
    if (!live_->waiting.empty()) {
        // Moved into a local and emptied before the send, because live_ may be gone once SendLoad
        // returns. From here on the code uses only locals and the object's other members.
        const std::string next = std::exchange(live_->waiting, {});
        if (!SendLoad(next)) fs::remove_all(LiveLevelFolder(playFolder_, next), ec);
    }
    // Told last, so that the next load is already on its way when the message opens.
    if (!reply->loaded) {
        std::string text = "Bolto could not load the scene and plays on with the level it had.";
        for (const std::string& reason : reasons)
            text += "\n" + reason;
        svc_.ui.Message(text, Buttons::Ok, Icon::Critical);
    }
}

// live_ is emptied before the message, so a Play from then on starts a new game. Status 0 and a
// requested stop end quietly, but a crash is reported whatever its status.
void PlayInBolto::GameEnded(const GameEnd& end) {
    live_.reset();
    if (!end.crashed && (end.status == 0 || EndedOnRequest(end.status))) return;
    svc_.ui.Message(EndReport(end), Buttons::Ok, Icon::Critical);
}

}  // namespace quobix
