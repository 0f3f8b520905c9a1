// Where the main window's controls sit, in twips as designed (client area, or
// relative to their frame), and the Resize rule that fits the view Anzeige to the
// window. The Qt window scales these by its screen's twips per pixel.
#pragma once

#include <array>

namespace quobix {

struct TwipRect {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const TwipRect&, const TwipRect&) = default;
};

struct MainLayout {
    static constexpr int DesignWidth = 12060;
    static constexpr int DesignHeight = 8490;

    static constexpr TwipRect PositionFrame{240, 240, 1575, 1455};
    static constexpr TwipRect RotationFrame{2040, 240, 1575, 1455};
    static constexpr TwipRect EditModeFrame{3840, 240, 3375, 1455};
    // Inside "Position" and "Rotation": button i (0 "x +" ... 5 "z -").
    static constexpr TwipRect AxisButton(int i) {
        return {120 + 480 * (i / 2), i % 2 == 0 ? 240 : 720, 375, 375};
    }
    static constexpr TwipRect ResetButton{360, 1140, 855, 255};
    // Inside "Edit mode"; the drop-down list takes its own height.
    static constexpr TwipRect Wahlmodus{180, 420, 3015, 315};
    static constexpr TwipRect NearMoveCheck{180, 960, 3015, 255};
    // Counters: label at x 7440, value at x 10320; rows 0-2.
    static constexpr int CounterLabelX = 7440;
    static constexpr int CounterValueX = 10320;
    static constexpr std::array<int, 3> CounterY{540, 900, 1260};
    static constexpr int CounterHeight = 255;

    static constexpr int AnzeigeLeft = 240;
    static constexpr int AnzeigeTop = 1920;
    static constexpr int MinViewPixelsX = 705;
    static constexpr int MinViewPixelsY = 500;
};

// Smallest client area in pixels: 705 pixels plus the view's left edge wide,
// 500 pixels plus its top edge high.
struct PixelSize {
    int width = 0, height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};
PixelSize MinimumClientSize(double twipsPerPixelX, double twipsPerPixelY);

// Anzeige in twips for a client area of the given size in twips: as wide as the
// client less the left edge on both sides, as high as the client below its top edge
// less one left edge at the bottom. Never negative.
TwipRect AnzeigeRect(int clientWidth, int clientHeight);

}  // namespace quobix
