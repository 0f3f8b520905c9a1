// The plan view's grid on the floor plane and its scale text, drawn under the wire-frame
// models: a thin line every grid step, a strong one every fifth, the origin's x axis
// (z = 0) and z axis (x = 0) in their own colours. Lines closer than MinGridPixels are
// left out for every fifth one, so the grid never has more lines than the view has room
// for. Metres, twips.
#pragma once

#include <cstdint>
#include <string>

#include "editor/view/Canvas.h"
#include "editor/view/Drawing.h"

namespace quobix {

inline constexpr Colour GridThinColour{224, 224, 224};
inline constexpr Colour GridStrongColour{176, 176, 176};
inline constexpr Colour GridAxisXColour{224, 128, 128};  // the line z = 0
inline constexpr Colour GridAxisZColour{112, 176, 112};  // the line x = 0
inline constexpr Colour ScaleTextColour{64, 64, 64};
inline constexpr double MinGridPixels = 4;
inline constexpr float ScaleTextMargin = 6;  // pixels from the view's top left corner

// The spacing of the lines drawn, metres: step, or step times a power of 5 where the
// lines would be closer than MinGridPixels. 0 when nothing sensible fits.
double GridLineSpacing(const Projection& proj, const Canvas& canvas, double step);

// proj must be a plan projection; step > 0 (GridStep).
void DrawPlanGrid(const Projection& proj, Canvas& canvas, double step);
// What the grid's picture depends on: the projection, the view's size and the step.
std::uint64_t PlanGridKey(const Projection& proj, const Canvas& canvas, double step);
// The canvas cleared and the grid drawn on it, or the same picture kept from before.
void ClearToPlanGrid(const Projection& proj, Canvas& canvas, double step);

// "1 m = N px", N with at most two decimals.
std::string PlanScaleText(double pixelsPerMetre);
void DrawPlanScale(Canvas& canvas, double pixelsPerMetre);

}  // namespace quobix
