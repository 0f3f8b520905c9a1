/*
 * Filters the platform's display modes into a list of sizes, picks a default from it and formats
 * entries as text.
 */
#include "editor/preview/ModeList.h"

#include <algorithm>
#include <string>

namespace quobix {

std::vector<ModePair> BuildModeList(std::span<const DisplayMode> modes) {
    std::vector<ModePair> list;
    for (const DisplayMode& mode : modes) {
        // Both range checks come before the casts, so only sizes from 1 up to the limits are
        // converted to Integer.
        if (mode.width > MaxModeWidth || mode.height > MaxModeHeight) continue;
        if (mode.width <= 0 || mode.height <= 0) continue;
        const ModePair pair{static_cast<Integer>(mode.width), static_cast<Integer>(mode.height)};
        if (std::find(list.begin(), list.end(), pair) == list.end()) list.push_back(pair);
    }
    return list;
}

ModePair DefaultResolution(std::span<const ModePair> modeList) {
    if (modeList.empty()) return {640, 480};
    // Searched from the end: 640 x 480, 512 x 384, 800 x 600 gives 512 x 384, the last that fits
    // and not the largest.
    for (auto it = modeList.rbegin(); it != modeList.rend(); ++it)
        if (it->height <= 480) return *it;
    return modeList.front();
}

std::string ModeText(const ModePair& mode) {
    return std::to_string(mode.width) + " x " + std::to_string(mode.height);
}

}  // namespace quobix
