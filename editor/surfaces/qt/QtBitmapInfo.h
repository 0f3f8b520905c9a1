// Bitmap sizes for the texture list editor, read with Qt. Only the Windows bitmap
// format is accepted, whatever the file's name; the size comes from its header.
#pragma once

#include "editor/surfaces/BitmapInfo.h"

namespace quobix {

class QtBitmapInfo final : public BitmapInfo {
  public:
    std::optional<BitmapSize> SizeOf(const std::filesystem::path& bitmap) override;
};

}  // namespace quobix
