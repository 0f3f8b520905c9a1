// Numbers in dialog boxes in the user's number format: read with the system locale,
// falling back to "." or "," as decimal separator; written with the locale's
// decimal separator.
#pragma once

#include "editor/ui/NumberFormat.h"

namespace quobix {

ParseNumber LocaleParseNumber();
FormatNumber LocaleFormatNumber();

}  // namespace quobix
