// The bound on a texture bitmap where the editor takes one: at most 4096 x 4096 pixels
// (any shape within that), read from the file's header before anything decodes it.
#pragma once

#include <optional>
#include <string>

namespace quobix {

// The message refusing the bitmap at path, or nullopt when its header declares no more
// pixels than the bound (a damaged or missing file is left to the usual checks).
std::optional<std::string> OversizedBitmapMessage(const std::string& path);

// The line naming a bitmap that could not be loaded, after a message: the path, and why
// when its header declares too many pixels.
std::string FailedBitmapLine(const std::string& path);

}  // namespace quobix
