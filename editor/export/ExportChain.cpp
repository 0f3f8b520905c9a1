/*
 * Leads the user through the picks an export needs: collision points, then three start points with
 * two look angles, then two map corners. Each finished step stores its points in ClickResults,
 * resets the pick count and starts the next, and the corners end the chain by calling the save
 * function. Checks between the steps may ask to pick again; problems the user accepts are
 * collected in ExportChecks.
 */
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
std::optional<float> AskLookAngle(Ui& ui, const char* who) {
    const std::string prompt = std::string("Which look angle should have ") + who +
                               " at the beginning of the game (in degree)?";
    // Text that is not a number brings the same question again, so the loop ends by a number or by
    // cancelling. The answer is in degrees, the result in radians.
    for (;;) {
        const std::optional<std::string> answer = ui.Input(prompt, ProgramName, "");
        if (!answer) return std::nullopt;
        if (const auto degrees = ParseNumberAnyDecimal(*answer))
            return shared::LookAngleRadians(*degrees);
    }
}

// The clicked points follow the generated ones the chain started with.
void CollisionPointsDone(ClickResults& results, Selection& sel, ClickState& click,
                         const Services& svc, const std::vector<D3DVECTOR>& p) {
    // With 10 generated points and 3 clicked ones, the clicks go to indices 10 to 12 and the count
    // becomes 13. Clicks beyond MaxCollisionPoints are dropped, and a negative count is taken as
    // 0.
    const std::size_t base = std::size_t(std::max<Integer>(results.ColDetPntsCnt, 0));
    const std::size_t count = std::min<std::size_t>(base + p.size(), shared::MaxCollisionPoints);
    for (std::size_t n = base; n < count; ++n)
        results.ColDetPnts[n] = p[n - base];
    results.ColDetPntsCnt = Integer(count);
    // Reset before the next step begins, so that its picks count from zero.
    sel.PickPntsCnt = 0;
    StartStartPoints(click, svc);
}

// Returns a copy of the points in use; the count must not exceed the size of the array.
std::vector<D3DVECTOR> KnownCollisionPoints(const ClickResults& results) {
    const auto n = std::size_t(std::max<Integer>(results.ColDetPntsCnt, 0));
    return {results.ColDetPnts.begin(), results.ColDetPnts.begin() + n};
}

// Asks about the problems; true when the user wants to pick again, else they are kept.
bool PickAgain(Ui& ui, ExportChecks& checks, const std::vector<shared::MapProblem>& problems,
               const char* tail) {
    // Without problems nothing is asked. After a No the texts are kept in checks.answered and the
    // chain goes on as if the check had passed.
    if (problems.empty()) return false;
    const std::vector<std::string> texts = shared::ProblemTexts(problems);
    if (ui.Message(PickAgainQuestion(texts, tail), Buttons::YesNo, Icon::None) == Answer::Yes)
        return true;
    checks.answered.insert(checks.answered.end(), texts.begin(), texts.end());
    return false;
}

// The start just picked (index n of player, MG, bot) against the collision points;
// Yes drops it so that it is picked again.
bool CheckStartPick(const ClickResults& results, Selection& sel, const Services& svc,
                    ExportChecks& checks, const std::vector<D3DVECTOR>& p) {
    // `p` must hold at least one point, or the subtraction wraps round. The start at index 1 has
    // no check here.
    const std::size_t n = p.size() - 1;
    if (n != 0 && n != 2) return true;
    const bool player = n == 0;
    const auto problems = shared::CheckStartClear(
        KnownCollisionPoints(results), p[n], player ? shared::PlayerHalfSide : shared::BotHalfSide,
        player ? shared::PlayerStartName : shared::BotStartName);
    if (!PickAgain(svc.ui, checks, problems, "Pick it again?")) return true;
    // Lowering the count to n takes back just the last pick: for the bot, n is 2, and the player's
    // and MG points stay.
    sel.PickPntsCnt = Integer(n);
    svc.app.Redraw();
    return false;
}

void StartPointsDone(ClickResults& results, Selection& sel, ClickState& click, const Services& svc,
                     const std::vector<D3DVECTOR>& p) {
    results.StartUpPos = {p[0], p[1], p[2]};
    const char* who[2] = {"the player", "the bot"};
    // Cancelling either angle ends the whole chain, though the positions above are already stored.
    for (int k = 0; k < 2; ++k) {
        const std::optional<float> angle = AskLookAngle(svc.ui, who[k]);
        if (!angle) {
            EndExportChain(sel, click, svc.app);
            return;
        }
        results.StartUpAngle[k] = *angle;
    }
    sel.PickPntsCnt = 0;
    StartClickAction(click, svc, ClickCode::MapArea, 2,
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

// The handlers hold references, so results, selection, click state, services and checks must live
// as long as the table uses them.
void RegisterExportClickActions(ClickActionTable& actions, ClickResults& results, Selection& sel,
                                ClickState& click, const Services& svc, ExportChecks& checks,
                                SaveBoltoMapRun saveBoltoMap) {
    using R = ClickActionResult;
    actions.Register(ClickCode::CollisionPoints, 0,
                     [&results, &sel, &click, &svc](const std::vector<D3DVECTOR>& p) {
                         CollisionPointsDone(results, sel, click, svc, p);
                         return R::Open;
                     });
    // The first handler needs all three points and goes on only if the last one stands. The second
    // can ignore the check's result, because a refused start has already been taken off the pick
    // count.
    actions.Register(
        ClickCode::StartPoints, 3,
        [&results, &sel, &click, &svc, &checks](const std::vector<D3DVECTOR>& p) {
            if (CheckStartPick(results, sel, svc, checks, p))
                StartPointsDone(results, sel, click, svc, p);
            return R::Open;
        },
        [&results, &sel, &click, &svc, &checks](const std::vector<D3DVECTOR>& p) {
            CheckStartPick(results, sel, svc, checks, p);
        });
    actions.Register(
        ClickCode::MapArea, 2,
        [&sel, &svc, &checks, save = std::move(saveBoltoMap)](const std::vector<D3DVECTOR>& p) {
            const auto problems = shared::CheckMapCorners({p[0], p[1]});
            // Yes clears both corners, and Open keeps the action going; Done is returned once the
            // corners are accepted, even when no save function was given.
            if (PickAgain(svc.ui, checks, problems, "Pick the corners again?")) {
                sel.PickPntsCnt = 0;
                svc.app.Redraw();
                return R::Open;
            }
            if (save) save(p[0], p[1]);
            return R::Done;
        });
}

void RegisterExportClickActions(ClickActionTable& actions, ClickResults& results, Selection& sel,
                                ClickState& click, const Services& svc, SaveAsBO& form) {
    // The points are collected when the corners are accepted, not at registration, so they include
    // what the earlier steps stored. Accepted problems land in the form's own checks, and the form
    // must outlive the handlers.
    RegisterExportClickActions(
        actions, results, sel, click, svc, form.checks,
        [&results, &form](const D3DVECTOR& leftFront, const D3DVECTOR& rightBack) {
            form.SaveBoltoMap(CollectedPoints(results, leftFront, rightBack));
        });
}

}  // namespace quobix
