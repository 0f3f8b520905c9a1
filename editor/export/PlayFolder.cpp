#include "editor/export/PlayFolder.h"

#include <algorithm>
#include <system_error>

#include "shared/files/Paths.h"
#include "shared/files/ReplaceFiles.h"
#include "shared/formats/SettingFile.h"
#include "shared/text/TextValues.h"

namespace quobix {

namespace fs = std::filesystem;

namespace {

bool IsOurs(const fs::path& play) {
    std::error_code ec;
    return fs::is_regular_file(play / PlayMarkerName, ec);
}

// A setting file from which the game reads a name that is not blank.
bool HasStoredName(const fs::path& file) {
    return StoresPlayerName(shared::ReadSettingFile(file));
}

// Links file to target, or copies it when linking is not possible (another disk).
bool Place(const fs::path& file, const fs::path& target, bool link) {
    std::error_code ec;
    if (link) {
        fs::create_hard_link(file, target, ec);
        if (!ec) return true;
        ec.clear();
    }
    fs::copy_file(file, target, fs::copy_options::overwrite_existing, ec);
    return !ec;
}

}  // namespace

bool StoresPlayerName(const shared::StoredSettings& settings) {
    return settings.name.find_first_not_of(' ') != std::string::npos;
}

fs::path PlayFolderPath(const char* xdgCacheHome, const char* home) {
    fs::path cache;
    if (xdgCacheHome && *xdgCacheHome && fs::path(xdgCacheHome).is_absolute())
        cache = xdgCacheHome;
    else if (home && *home && fs::path(home).is_absolute())
        cache = fs::path(home) / ".cache";
    else
        return {};
    return cache / "quobix" / "play";
}

std::vector<std::string> MakePlayFolder(const fs::path& gameDir, const fs::path& play) {
    std::error_code ec;
    if (play.empty()) return {"find the cache folder (neither XDG_CACHE_HOME nor HOME is set)"};
    if (fs::exists(play, ec)) {
        if (!fs::is_directory(play, ec) || (!IsOurs(play) && !fs::is_empty(play, ec)))
            return {"use " + play.string() + ": it exists and is not a play folder of Quobix"};
        for (const auto& entry : fs::directory_iterator(play, ec))
            if (entry.path().filename() != PlayMarkerName) fs::remove_all(entry.path(), ec);
    }
    fs::create_directories(play, ec);
    if (!fs::is_directory(play, ec)) return {"make the folder " + play.string()};
    if (!shared::WriteFileAtomically(play / PlayMarkerName, "Quobix play folder\r\n"))
        return {"write " + (play / PlayMarkerName).string()};

    std::vector<std::string> failures;
    fs::path dataFolder;
    const auto end = fs::recursive_directory_iterator();
    for (auto it = fs::recursive_directory_iterator(gameDir, ec); !ec && it != end;
         it.increment(ec)) {
        const fs::path relative = fs::relative(it->path(), gameDir, ec);
        const fs::path top = *relative.begin();
        if (it.depth() == 0 && shared::EqualNoCase(top.string(), "Backup")) {
            it.disable_recursion_pending();
            continue;
        }
        const fs::path target = play / relative;
        if (it->is_directory(ec)) {
            fs::create_directories(target, ec);
            if (it.depth() == 0 && shared::EqualNoCase(top.string(), "Data")) dataFolder = target;
            continue;
        }
        if (!it->is_regular_file(ec)) continue;
        const bool data = shared::EqualNoCase(top.string(), "Data");
        if (!Place(it->path(), target, !data)) failures.push_back("copy " + it->path().string());
    }
    if (ec) failures.push_back("read the game folder " + gameDir.string());

    if (dataFolder.empty()) dataFolder = play / "Data";
    const fs::path setting = dataFolder / shared::SettingFileName;
    if (!HasStoredName(setting) &&
        !shared::WriteFileAtomically(setting, shared::SettingText({-1, shared::DefaultPlayerName})))
        failures.push_back("write " + setting.string());
    return failures;
}

bool RemovePlayFolder(const fs::path& play) {
    if (!IsOurs(play)) return false;
    std::error_code ec;
    fs::remove_all(play, ec);
    return !ec;
}

}  // namespace quobix
