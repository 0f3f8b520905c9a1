#include "editor/export/ExportChain.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor/ui/NumberFormat.h"
#include "editor/view/ClickActions.h"
#include "shared/LevelFiles.h"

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

void CollisionPointsDone(CadModul& cad, const std::vector<D3DVECTOR>& p) {
    cad.Results.ColDetPntsCnt = Integer(p.size());
    for (std::size_t n = 0; n < p.size(); ++n)
        cad.Results.ColDetPnts[n] = p[n];
    cad.Sel.PickPntsCnt = 0;
    StartStartPoints(cad);
}

void StartPointsDone(CadModul& cad, const std::vector<D3DVECTOR>& p) {
    for (int n = 0; n < 3; ++n)
        cad.Results.StartUpPos[n] = p[n];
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

void RegisterExportClickActions(ClickActionTable& actions, CadModul& cad,
                                SaveBoltoMapRun saveBoltoMap) {
    using R = ClickActionResult;
    actions.Register(ClickCode::CollisionPoints, 0, [&cad](const std::vector<D3DVECTOR>& p) {
        CollisionPointsDone(cad, p);
        return R::Open;
    });
    actions.Register(ClickCode::StartPoints, 3, [&cad](const std::vector<D3DVECTOR>& p) {
        StartPointsDone(cad, p);
        return R::Open;
    });
    actions.Register(ClickCode::MapArea, 2,
                     [save = std::move(saveBoltoMap)](const std::vector<D3DVECTOR>& p) {
                         if (save) save(p[0], p[1]);
                         return R::Done;
                     });
}

void RegisterExportClickActions(ClickActionTable& actions, CadModul& cad, SaveAsBO& form) {
    RegisterExportClickActions(
        actions, cad, [&cad, &form](const D3DVECTOR& leftFront, const D3DVECTOR& rightBack) {
            form.SaveBoltoMap(CollectedPoints(cad.Results, leftFront, rightBack));
        });
}

}  // namespace quobix
