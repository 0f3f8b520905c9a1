#include "editor/export/ExportChain.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor/ui/NumberFormat.h"
#include "editor/view/ClickActions.h"
#include "shared/formats/LevelFiles.h"
#include "shared/rules/GameRules.h"
#include "shared/rules/MapChecks.h"

namespace quobix {

namespace {

constexpr const char* ProgramName = "Quobix";

// Asks until a number is given; nullopt when the user cancels.
std::optional<float> AskLookAngle(CadModul& cad, const char* who) {
    const std::string prompt = std::string("Which look angle should have ") + who +
                               " at the beginning of the game (in degree)?";
    for (;;) {
        const std::optional<std::string> answer = cad.ui.Input(prompt, ProgramName, "");
        if (!answer) return std::nullopt;
        if (const auto degrees = ParseNumberAnyDecimal(*answer))
            return shared::LookAngleRadians(*degrees);
    }
}

// The clicked points follow the generated ones the chain started with.
void CollisionPointsDone(CadModul& cad, const std::vector<D3DVECTOR>& p) {
    const std::size_t base = std::size_t(std::max<Integer>(cad.Results.ColDetPntsCnt, 0));
    const std::size_t count = std::min<std::size_t>(base + p.size(), shared::MaxCollisionPoints);
    for (std::size_t n = base; n < count; ++n)
        cad.Results.ColDetPnts[n] = p[n - base];
    cad.Results.ColDetPntsCnt = Integer(count);
    cad.Sel.PickPntsCnt = 0;
    StartStartPoints(cad);
}

std::vector<D3DVECTOR> KnownCollisionPoints(const CadModul& cad) {
    const auto n = std::size_t(std::max<Integer>(cad.Results.ColDetPntsCnt, 0));
    return {cad.Results.ColDetPnts.begin(), cad.Results.ColDetPnts.begin() + n};
}

// Asks about the problems; true when the user wants to pick again, else they are kept.
bool PickAgain(CadModul& cad, ExportChecks& checks, const std::vector<shared::MapProblem>& problems,
               const char* tail) {
    if (problems.empty()) return false;
    const std::vector<std::string> texts = shared::ProblemTexts(problems);
    if (cad.ui.Message(PickAgainQuestion(texts, tail), Buttons::YesNo, Icon::None) == Answer::Yes)
        return true;
    checks.answered.insert(checks.answered.end(), texts.begin(), texts.end());
    return false;
}

// The start just picked (index n of player, MG, bot) against the collision points;
// Yes drops it so that it is picked again.
bool CheckStartPick(CadModul& cad, ExportChecks& checks, const std::vector<D3DVECTOR>& p) {
    const std::size_t n = p.size() - 1;
    if (n != 0 && n != 2) return true;
    const bool player = n == 0;
    const auto problems = shared::CheckStartClear(
        KnownCollisionPoints(cad), p[n], player ? shared::PlayerHalfSide : shared::BotHalfSide,
        player ? shared::PlayerStartName : shared::BotStartName);
    if (!PickAgain(cad, checks, problems, "Pick it again?")) return true;
    cad.Sel.PickPntsCnt = Integer(n);
    cad.app.Redraw();
    return false;
}

void StartPointsDone(CadModul& cad, const std::vector<D3DVECTOR>& p) {
    cad.Results.StartUpPos = {p[0], p[1], p[2]};
    const char* who[2] = {"the player", "the bot"};
    for (int k = 0; k < 2; ++k) {
        const std::optional<float> angle = AskLookAngle(cad, who[k]);
        if (!angle) {
            EndExportChain(cad);
            return;
        }
        cad.Results.StartUpAngle[k] = *angle;
    }
    cad.Sel.PickPntsCnt = 0;
    StartClickAction(cad, ClickCode::MapArea, 2,
                     "Please select now two points to define the map size: The left front "
                     "corner and the right back corner of the floor.",
                     Icon::Information);
}

}  // namespace

std::string PickAgainQuestion(const std::vector<std::string>& problems, const char* tail) {
    std::string text;
    for (const auto& problem : problems)
        text += problem + "\n";
    return text + tail;
}

void RegisterExportClickActions(ClickActionTable& actions, CadModul& cad, ExportChecks& checks,
                                SaveBoltoMapRun saveBoltoMap) {
    using R = ClickActionResult;
    actions.Register(ClickCode::CollisionPoints, 0, [&cad](const std::vector<D3DVECTOR>& p) {
        CollisionPointsDone(cad, p);
        return R::Open;
    });
    actions.Register(
        ClickCode::StartPoints, 3,
        [&cad, &checks](const std::vector<D3DVECTOR>& p) {
            if (CheckStartPick(cad, checks, p)) StartPointsDone(cad, p);
            return R::Open;
        },
        [&cad, &checks](const std::vector<D3DVECTOR>& p) { CheckStartPick(cad, checks, p); });
    actions.Register(
        ClickCode::MapArea, 2,
        [&cad, &checks, save = std::move(saveBoltoMap)](const std::vector<D3DVECTOR>& p) {
            const auto problems = shared::CheckMapCorners({p[0], p[1]});
            if (PickAgain(cad, checks, problems, "Pick the corners again?")) {
                cad.Sel.PickPntsCnt = 0;
                cad.app.Redraw();
                return R::Open;
            }
            if (save) save(p[0], p[1]);
            return R::Done;
        });
}

void RegisterExportClickActions(ClickActionTable& actions, CadModul& cad, SaveAsBO& form) {
    RegisterExportClickActions(
        actions, cad, form.checks,
        [&cad, &form](const D3DVECTOR& leftFront, const D3DVECTOR& rightBack) {
            form.SaveBoltoMap(CollectedPoints(cad.Results, leftFront, rightBack));
        });
}

}  // namespace quobix
