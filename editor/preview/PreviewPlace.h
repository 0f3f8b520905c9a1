// Where the preview's frame goes in the view: as large as fits into the area, its
// width-to-height ratio kept, centred; the rest of the view stays white. Pixels.
#pragma once

namespace quobix {

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// An empty rectangle when the frame or the area is empty.
PixelRect FitKeepingAspect(int frameWidth, int frameHeight, const PixelRect& area);

}  // namespace quobix
