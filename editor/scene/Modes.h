// The named modes of the editor's state: what a click in the view does, what the
// position and rotation buttons act on, and how the scene is shown. Each keeps the
// number it has always been stored and compared as.
#pragma once

#include "shared/math/Records.h"

namespace quobix {

// What a click in the view does (ClickState::ClickMode).
enum class ClickKind : shared::Long {
    SelectPolygons = 1,
    PickPoints = 2,
    Action = 3,  // the click action ClickAction collects corners
};

// What the position and rotation buttons act on (Selection::MoveTarget and
// RotTarget). The rotation buttons are off while they would act on picked points.
enum class ButtonTarget : shared::Long {
    View = 0,
    Selection = 1,
    Points = 2,
    PointsExtended = 3,  // picked points that pull the surface around them along
};

// How the scene is shown (SceneView::ViewMode).
enum class ViewKind : shared::Long {
    PolygonModel = 0,
    EditModel = 1,
    Preview = 2,
};

// The polygons a bounding box is taken over, and the point of the box wanted.
enum class BoundsOf { All = 0, Selection = 1 };
enum class BoundsPoint { Middle = 0, Minimum = 1, Maximum = 2 };

}  // namespace quobix
