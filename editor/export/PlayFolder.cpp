#include "editor/export/PlayFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string_view>
#include <system_error>

#include "shared/files/Descriptor.h"
#include "shared/files/Paths.h"
#include "shared/files/ReplaceFiles.h"
#include "shared/formats/SettingFile.h"
#include "shared/text/TextValues.h"

namespace quobix {

namespace fs = std::filesystem;

namespace {

fs::file_status LinkStatus(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec);
}

bool IsLink(const fs::path& path) {
    return fs::is_symlink(LinkStatus(path));
}

// A folder of ours: a real folder (no link) holding our marker as a regular file.
bool IsOurs(const fs::path& play) {
    return fs::is_directory(LinkStatus(play)) &&
           fs::is_regular_file(LinkStatus(play / PlayMarkerName));
}

// A setting file from which the game reads a name that is not blank.
bool HasStoredName(const fs::path& file) {
    return StoresPlayerName(shared::ReadSettingFile(file));
}

// Creates target as a new file (never through a name that exists, a link included).
shared::Descriptor CreateNew(const fs::path& target, ::mode_t mode) {
    return shared::Descriptor(
        ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
}

bool WriteNew(const fs::path& target, std::string_view text) {
    shared::Descriptor out = CreateNew(target, 0644);
    return out.Valid() && out.WriteAll(text) && out.Close();
}

// Copies the content of source (a link's: the file it names) to a new file target,
// with source's permissions and writable by its owner (the game writes Data's files).
bool CopyNew(const fs::path& source, const fs::path& target) {
    const shared::Descriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    struct ::stat st {};
    if (!in.Valid() || ::fstat(in.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    shared::Descriptor out = CreateNew(target, (st.st_mode & 0777) | S_IWUSR);
    if (!out.Valid()) return false;
    std::array<char, 1 << 16> buffer{};
    for (;;) {
        const ::ssize_t n = ::read(in.Get(), buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        if (!out.WriteAll({buffer.data(), static_cast<std::size_t>(n)})) return false;
    }
    return out.Close();
}

// Links file to target, or copies it when linking is not possible (another disk, a
// file this user may not link).
bool Place(const fs::path& file, const fs::path& target, bool link) {
    std::error_code ec;
    if (link) {
        fs::create_hard_link(file, target, ec);
        if (!ec) return true;
    }
    return CopyNew(file, target);
}

// The path below the game folder of an entry at depth, from the names met on the way
// (never worked out by resolving links).
fs::path Relative(std::vector<fs::path>& names, int depth, const fs::path& name) {
    names.resize(static_cast<std::size_t>(depth));
    names.push_back(name);
    fs::path relative;
    for (const fs::path& n : names)
        relative /= n;
    return relative;
}

// Refusals of a play folder before anything in it is touched; empty when it may be used.
std::string Refusal(const fs::path& play) {
    for (const fs::path& folder : {play.parent_path(), play})
        if (IsLink(folder))
            return "use " + play.string() + ": " + folder.string() +
                   " is a symbolic link, not a folder of Quobix";
    const fs::path marker = play / PlayMarkerName;
    if (IsLink(marker))
        return "use " + play.string() + ": its marker " + marker.string() +
               " is a symbolic link, not a file of Quobix";
    std::error_code ec;
    if (!fs::exists(LinkStatus(play))) return {};
    if (!fs::is_directory(LinkStatus(play)) || (!IsOurs(play) && !fs::is_empty(play, ec)))
        return "use " + play.string() + ": it exists and is not a play folder of Quobix";
    return {};
}

}  // namespace

bool PlaceFile(const fs::path& file, const fs::path& target) {
    return Place(file, target, true);
}

bool StoresPlayerName(const shared::StoredSettings& settings) {
    return settings.name.find_first_not_of(' ') != std::string::npos;
}

fs::path PlayFolderPath(const char* xdgCacheHome, const char* home) {
    fs::path cache;
    // A relative value is passed over like an unset one, since it would depend on the current
    // directory.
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
    if (const std::string refusal = Refusal(play); !refusal.empty()) return {refusal};
    if (fs::exists(LinkStatus(play)))
        for (const auto& entry : fs::directory_iterator(play, ec))
            if (entry.path().filename() != PlayMarkerName) fs::remove_all(entry.path(), ec);
    fs::create_directories(play, ec);
    if (!fs::is_directory(LinkStatus(play))) return {"make the folder " + play.string()};
    const fs::path marker = play / PlayMarkerName;
    if (!fs::is_regular_file(LinkStatus(marker)) && !WriteNew(marker, "Quobix play folder\r\n"))
        return {"write " + marker.string()};

    std::vector<std::string> failures;
    fs::path dataFolder;
    std::vector<fs::path> names;
    const auto end = fs::recursive_directory_iterator();
    for (auto it = fs::recursive_directory_iterator(gameDir, ec); !ec && it != end;
         it.increment(ec)) {
        const fs::path relative = Relative(names, it.depth(), it->path().filename());
        const fs::path top = *relative.begin();
        if (it.depth() == 0 && shared::EqualNoCase(top.string(), "Backup")) {
            it.disable_recursion_pending();
            continue;
        }
        const fs::path target = play / relative;
        const fs::file_status status = it->symlink_status(ec);
        if (fs::is_directory(status)) {
            if (!fs::create_directory(target, ec) || ec)
                failures.push_back("make the folder " + target.string());
            if (it.depth() == 0 && shared::EqualNoCase(top.string(), "Data")) dataFolder = target;
            continue;
        }
        if (fs::is_symlink(status)) {
            // A link's file is copied under the link's own name; nothing else is followed.
            if (!fs::is_regular_file(it->status(ec)))
                failures.push_back("use " + it->path().string() +
                                   ": it is a link to something that is not a file");
            else if (!CopyNew(it->path(), target))
                failures.push_back("copy " + it->path().string());
            continue;
        }
        if (!fs::is_regular_file(status)) continue;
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
    if (!Refusal(play).empty() || !IsOurs(play)) return false;
    std::error_code ec;
    fs::remove_all(play, ec);
    return !ec;
}

}  // namespace quobix
