/*
 * Turns the layout's twip constants into the smallest client size in pixels and the view's
 * rectangle in twips.
 */
#include "editor/mainwindow/MainLayout.h"

#include <algorithm>
#include <cmath>

namespace quobix {

// At 15 twips per pixel the edges are 16 and 128 pixels, giving 721 by 628.
PixelSize MinimumClientSize(double twipsPerPixelX, double twipsPerPixelY) {
    const int left = static_cast<int>(std::lround(MainLayout::AnzeigeLeft / twipsPerPixelX));
    const int top = static_cast<int>(std::lround(MainLayout::AnzeigeTop / twipsPerPixelY));
    return {MainLayout::MinViewPixelsX + left, MainLayout::MinViewPixelsY + top};
}

TwipRect AnzeigeRect(int clientWidth, int clientHeight) {
    const int left = MainLayout::AnzeigeLeft;
    const int top = MainLayout::AnzeigeTop;
    return {left, top, std::max(0, clientWidth - 2 * left), std::max(0, clientHeight - top - left)};
}

}  // namespace quobix
