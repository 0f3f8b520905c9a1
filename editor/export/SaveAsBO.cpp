/*
 * Runs the export of the scene into a game folder, in two halves separated by the user's clicks in
 * the view. The first half takes the folder, offers wall points, asks how many more points to pick
 * and starts a click action; the second, SaveBoltoMap, receives the collected points, checks them
 * and writes the level. GameDir and checks.answered carry state between the halves, while the
 * generated points wait in the shared click results. Cancelling the count question ends the chain
 * with the click state reset.
 */
#include "editor/export/SaveAsBO.h"

#include <algorithm>
#include <cmath>

#include "editor/export/Backup.h"
#include "editor/export/MapChecks.h"
#include "editor/export/SceneWalls.h"
#include "editor/ui/NumberFormat.h"
#include "editor/view/ClickActions.h"
#include "shared/files/FileSets.h"

namespace quobix {

namespace {

constexpr const char* InputTitle = "Quobix";

std::string StepList(const std::vector<std::string>& steps) {
    std::string text;
    for (const auto& step : steps)
        text += "\n- " + step;
    return text;
}

// Asks until the answer is a whole number of points from 0 to MaxCollisionPoints less
// the generated ones (a fraction is rounded down); nullopt when the user cancels.
std::optional<int> AskCollisionPointCount(Ui& ui, int generated) {
    // Generated points use up the same table: if they already fill it, room is 0 and only the
    // answer 0 is accepted.
    const int room = static_cast<int>(shared::MaxCollisionPoints) - generated;
    const std::string prompt =
        generated == 0
            ? std::string(
                  "How many collision detection points would you like to define (0 "
                  "means none)?")
            : "How many collision detection points would you like to define besides the " +
                  std::to_string(generated) + " along the walls (0 means none, at most " +
                  std::to_string(room) + ")?";
    for (;;) {
        const auto answer = ui.Input(prompt, InputTitle, "");
        if (!answer) return std::nullopt;
        const auto number = ParseNumberAnyDecimal(*answer);
        // Text that is not a number brings the same question back, as does a number out of range;
        // only Cancel leaves without a count.
        if (!number) continue;
        // Rounding comes before the range test, so 2.9 counts as 2, while -0.5 becomes -1 and is
        // asked again. Comparing as double also refuses huge numbers before the cast to int, which
        // could not hold them.
        const double whole = std::floor(*number);
        if (whole >= 0 && whole <= room) return static_cast<int>(whole);
    }
}

// Offers the points along the walls; how many were taken into ColDetPnts.
int OfferWallPoints(const SceneContent& scene, ClickResults& results, Ui& ui) {
    const shared::WallPoints walls = SceneWallPoints(scene);
    if (walls.points.empty()) return 0;
    const std::string question = "Generate collision points along the walls? (" +
                                 std::to_string(walls.points.size()) + " points)";
    // Any answer but Yes returns 0 and leaves the stored points untouched.
    if (ui.Message(question, Buttons::YesNo, Icon::None) != Answer::Yes) return 0;
    // The points are already cut to fit here, so this only informs; the export goes on with those
    // that remain.
    if (walls.cut)
        ui.Message("The walls would need " + std::to_string(walls.wanted) +
                       " collision points, but the game takes only " +
                       std::to_string(shared::MaxCollisionPoints) + ": the rest are left out.",
                   Buttons::Ok, Icon::Information);
    // Fills the table from index 0 but does not set its count; the caller stores the returned
    // number in ColDetPntsCnt.
    for (std::size_t n = 0; n < walls.points.size(); ++n)
        results.ColDetPnts[n] = walls.points[n];
    return static_cast<int>(walls.points.size());
}

}  // namespace

// The bool is Label::red: the five conditions are marked, the opening and closing paragraphs are
// not.
const std::array<SaveAsBO::Label, 7> SaveAsBO::Notes = {{
    {"You are able to save the actual 3d map as Bolto landscape and play it afterwards, but "
     "there are still some limitations. You should strictly hold in the following conditions if "
     "you want to get a map with no bugs.",
     false},
    {"You have to update your Bolto version to 1.3 before you are able to play your own levels. "
     "The update Bolto files are included in the Bolto Version 1.3 Update.zip file. If you are "
     "already using Bolto version 1.3 or later, you don't need to do this.",
     true},
    {"It's easier for you if you open the original Bolto map file and edit it, but you can also "
     "begin a completly new one, if you like to do this.",
     true},
    {"Define all of the following points inside the map and also not too close to the corners "
     "of the map. The points are: your starting position, the MG position and the bot's starting "
     "position.",
     true},
    {"The map has to be rectangular and the floor must have an altitude of zero. Due to this, "
     "begin a new map by adding a floor with a start height of zero and don't change the floor "
     "height afterwards and also keep it rectangular afterwards. Also, keep the relations "
     "correct. Info: Your player has a height of 3.",
     true},
    {"Bolto only detects a collision at the walls on each side of the map and on points inside "
     "the map (trees, lamps). This means you can only create a collision detection with "
     "point-like objects and you are not able to create a collision with a building which is "
     "inside the map, for instance.",
     true},
    {"I'm sorry that it's not very easy to create your own Bolto level but when I wrote the "
     "Bolto project I didn't think on the possibility of creating own maps. So, if your map "
     "corresponds with these limitations, you should be able to play your map in the Bolto game "
     "without bugs.",
     false},
}};

SaveAsBO::SaveAsBO(CadModul& cad, const Services& svc, Forms& forms, GameDirMemory& memory)
    : GameDirForm(cad, svc, memory), forms_(forms) {}

void SaveAsBO::CancelButtClick() {
    forms_.HideForm(FormId::SaveAsBO);
}

// Starts the chain and returns while the picking is still to come. Both folder checks run before
// the dialog is hidden, so a refused folder leaves it open to choose again.
void SaveAsBO::SaveButtClick() {
    if (!CheckGameDir()) return;
    if (SameFolder(BoltoDir, svc_.ProgramFolder)) {
        // Its lists are in the editor's layout; the game's layout would overwrite them.
        svc_.ui.Message(EditorFolderChosenMessage, Buttons::Ok, Icon::Critical);
        return;
    }
    GameDir = TakeGameDir();
    forms_.HideForm(FormId::SaveAsBO);
    // Problems accepted during an earlier export must not silence the questions of this one.
    checks.answered.clear();

    const int generated = OfferWallPoints(cad_.Scene, cad_.Results, svc_.ui);
    // Stored even when it is 0, so that the count of an earlier export does not survive into this
    // one.
    cad_.Results.ColDetPntsCnt = static_cast<Integer>(generated);
    const std::optional<int> count = AskCollisionPointCount(svc_.ui, generated);
    if (!count) {
        EndExportChain(cad_.Sel, cad_.Click, svc_.app);
        return;
    }
    // With points to pick, the start points have to wait until these clicks are done; with 0 the
    // chain goes straight on to them.
    if (*count > 0) {
        StartClickAction(cad_.Click, svc_, ClickCode::CollisionPoints, static_cast<Integer>(*count),
                         "Please select " + std::to_string(*count) +
                             " points to define the collision detection.",
                         Icon::Information);
        return;
    }
    StartStartPoints(cad_.Click, svc_);
}

// Declining the question or failing a step returns without the success message. The folder used is
// GameDir as taken at the start of the export, not the dialog's current choice.
void SaveAsBO::SaveBoltoMap(const MapPoints& points) {
    Ui& ui = svc_.ui;
    std::vector<std::string> problems = CheckGameMap(points);
    // What the user kept while picking is not asked again.
    std::erase_if(problems, [this](const std::string& p) {
        return std::find(checks.answered.begin(), checks.answered.end(), p) !=
               checks.answered.end();
    });
    if (!problems.empty() &&
        ui.Message(MapProblemsQuestion(problems), Buttons::YesNo, Icon::None) != Answer::Yes)
        return;

    // The block limits the busy cursor to the file work, so it is gone before a message waits for
    // the user.
    std::vector<std::string> failures;
    {
        BusyCursor busy(ui);
        // A set a kill cut short in the game folder is finished or rolled back before
        // the plan looks at the game's files and the backup keeps them.
        cad_.Doc.Recovered.Add(shared::RecoverFileSets(GameDir));
        const LevelPlan plan = PlanGameLevel(cad_.Scene, svc_.ProgramFolder, points, GameDir);
        // Each step runs only if the ones before it reported no failure. The plan names the files
        // it will replace, those are kept next, and only then is the level committed; a failed
        // backup therefore stops the export before anything is replaced.
        failures = plan.failures;
        if (failures.empty()) failures = KeepGameFiles(GameDir, plan.replaced);
        if (failures.empty()) failures = CommitGameLevel(plan);
    }
    if (!failures.empty()) {
        ui.Message("The map could not be saved in the Bolto file format. These steps failed:" +
                       StepList(failures) + "\nThe level files of the game were not changed.",
                   Buttons::Ok, Icon::Critical);
        return;
    }
    ui.Message(
        "The map has been saved sucessfully in the Bolto file format. To play your level, just "
        "start the Bolto exe as usual.",
        Buttons::Ok, Icon::Information);
}

// The order of the three clicks gives them their meaning, so the count and the numbered text must
// stay in step.
void StartStartPoints(ClickState& click, const Services& svc) {
    StartClickAction(click, svc, ClickCode::StartPoints, 3,
                     "Please select now three points to define the following points: 1) your "
                     "starting position, 2) the MG starting position, 3) the bot's starting "
                     "position.",
                     Icon::Information);
}

// Mode and action are reset together, and the pick count is zeroed so that points from the
// abandoned chain are not carried into the next selection.
void EndExportChain(Selection& sel, ClickState& click, Listener& app) {
    click.ClickMode = ClickKind::SelectPolygons;
    click.ClickAction = ClickCode::None;
    sel.PickPntsCnt = 0;
    app.UpdateMenus();
    app.Redraw();
}

}  // namespace quobix
