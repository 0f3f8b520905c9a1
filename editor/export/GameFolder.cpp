/*
 * Answers questions about folders on the disk for the export and its dialogs. The tests use the
 * error_code forms of the filesystem calls, so a missing or locked folder gives false and not an
 * exception.
 */
#include "editor/export/GameFolder.h"

#include <system_error>

#include "shared/files/Paths.h"

namespace quobix {

namespace fs = std::filesystem;

fs::path GameSubFolder(const fs::path& gameDir, std::string_view sub) {
    return shared::ResolvePath(gameDir / std::string(sub));
}

bool IsGameFolder(const fs::path& gameDir) {
    std::error_code ec;
    if (gameDir.empty()) return false;
    for (const char* sub : GameSubFolders)
        if (!fs::is_directory(GameSubFolder(gameDir, sub), ec)) return false;
    return true;
}

bool CanReadFolder(const fs::path& dir) {
    std::error_code ec;
    if (dir.empty() || !fs::is_directory(dir, ec)) return false;
    // A folder can exist and still refuse to be listed; opening the iterator shows that.
    fs::directory_iterator it(dir, ec);
    return !ec;
}

bool SameFolder(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    const bool same = fs::equivalent(a, b, ec);
    return !ec && same;
}

std::string StartFolder(const fs::path& programFolder, const GameDirMemory& memory) {
    std::error_code ec;
    if (!memory.lastChosen.empty() && fs::is_directory(memory.lastChosen, ec))
        return memory.lastChosen;
    // The path is made absolute and normal first, as "." has no useful parent: an existing
    // "/opt/quobix/." gives "/opt/quobix" and then "/opt".
    const fs::path folder = fs::weakly_canonical(fs::absolute(programFolder, ec), ec);
    const fs::path parent = folder.parent_path();
    const fs::path game = shared::ResolvePath(parent / "bolto");
    if (fs::is_directory(game, ec)) return game.string();
    return parent.string();
}

}  // namespace quobix
