/*
 * Scales a frame by the smaller of the two side ratios and centres it: 640 x 480 in 1000 x 600
 * scales by 1.25 to 800 x 600, 100 from the left.
 */
#include "editor/preview/PreviewPlace.h"

#include <algorithm>
#include <cmath>

namespace quobix {

PixelRect FitKeepingAspect(int frameWidth, int frameHeight, const PixelRect& area) {
    if (frameWidth <= 0 || frameHeight <= 0 || area.width <= 0 || area.height <= 0) return {};
    const double scale = std::min(static_cast<double>(area.width) / frameWidth,
                                  static_cast<double>(area.height) / frameHeight);
    // A very flat frame could round to 0; the clamp keeps at least one pixel and stays inside the
    // area.
    const int width = std::clamp(static_cast<int>(std::lround(frameWidth * scale)), 1, area.width);
    const int height =
        std::clamp(static_cast<int>(std::lround(frameHeight * scale)), 1, area.height);
    return {area.x + (area.width - width) / 2, area.y + (area.height - height) / 2, width, height};
}

}  // namespace quobix
