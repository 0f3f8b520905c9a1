/*
 * Sorts a renderer by its name, ignoring case: a name that contains one of four known software
 * rasterizers is software, and any other is hardware, an empty one included.
 */
#include "Device.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace shared {

RendererKind RendererKindOf(std::string_view rendererName) {
    std::string lower(rendererName);
    // tolower is undefined for negative char values, hence the unsigned char parameter.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (std::string_view software : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (lower.find(software) != std::string::npos) return RendererKind::Software;
    return RendererKind::Hardware;
}

}  // namespace shared
