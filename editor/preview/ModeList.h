// The resolutions the 3D settings offer: the distinct display-mode sizes up to
// 1280 x 1024 in the order first met, and the default among them. Pixels.
#pragma once

#include <span>
#include <vector>

#include "editor/preview/Platform3D.h"
#include "editor/scene/CadModul.h"

namespace quobix {

struct ModePair {
    Integer width = 0;
    Integer height = 0;
    friend bool operator==(const ModePair&, const ModePair&) = default;
};

inline constexpr Integer MaxModeWidth = 1280;
inline constexpr Integer MaxModeHeight = 1024;

// Each mode's (width, height) once, skipping those above 1280 x 1024.
std::vector<ModePair> BuildModeList(std::span<const DisplayMode> modes);

// The last pair with a height of at most 480, else the first; 640 x 480 for an
// empty list.
ModePair DefaultResolution(std::span<const ModePair> modeList);

// The Resolut entry of a pair: width + " x " + height.
std::string ModeText(const ModePair& mode);

}  // namespace quobix
