// Which subsystem carries out which click action: each registers a handler for the
// codes it owns; RunClickAction looks the running code up here. A handler gets the
// positions of the collected corners in the order they were clicked and says whether
// the action is over. The application owns one table for the run.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "editor/scene/CadModul.h"
#include "editor/view/ClickActionCodes.h"

namespace quobix {

enum class ClickActionResult {
    Done,  // back to polygon selection: SelectPolygons, no action, no points, UpdateMenus, Redraw
    Open,  // the handler went on (a next step started, or a dialog that ends the action)
};

using ClickActionRun = std::function<ClickActionResult(const std::vector<D3DVECTOR>& points)>;
// Sees the corners collected so far, each time one more came before the last; it may
// drop points (PickPntsCnt) to have them picked again.
using ClickPointCheck = std::function<void(const std::vector<D3DVECTOR>& points)>;

struct ClickActionHandler {
    // Corners the handler reads; an action started with fewer ends without running.
    int pointsUsed = 0;
    ClickActionRun run;
    ClickPointCheck onPoint;  // may be empty
    // In the plan view a click with no corner in reach gives a position (PickedPosition).
    bool acceptsPositions = false;
    // Enter or a double-click while collecting: ends an open-ended collection (a chain);
    // empty for actions that take a fixed number of points.
    ClickPointCheck finish;
    // The view draws the segments between the collected points while it collects.
    bool showsChain = false;
};

class ClickActionTable {
  public:
    // A later registration of the same code replaces the earlier one.
    void Register(ClickCode::Code code, int pointsUsed, ClickActionRun run,
                  ClickPointCheck onPoint = {});
    void Register(ClickCode::Code code, ClickActionHandler handler);
    // Lets code's handler take positions (the plan view's grid points).
    void AcceptPositions(ClickCode::Code code);
    // What a code without a handler of its own does.
    void RegisterOther(ClickActionRun run);
    // The handler of code, else the one for other codes; nullptr when neither is there.
    const ClickActionHandler* Find(ClickCode::Code code) const;

  private:
    std::map<ClickCode::Code, ClickActionHandler> handlers_;
    std::optional<ClickActionHandler> other_;
};

}  // namespace quobix
