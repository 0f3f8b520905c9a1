/*
 * Checks a level name against fixed ASCII ranges, so the locale has no say and a single other byte
 * refuses it.
 */
#include "shared/text/LevelChannel.h"

namespace shared {

bool IsLevelName(std::string_view name) {
    if (name.empty() || name.size() > MaxLevelName) return false;
    for (const char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

}  // namespace shared
