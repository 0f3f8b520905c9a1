/*
 * Splits path strings, checks names and finds the file a path means when letter case or symbolic
 * links stand between. FileInFolder lets only a bare name through to ResolvePath, so a name cannot
 * lead out of the folder by a separator or "..".
 */
#include "shared/files/Paths.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>
#include <vector>

namespace shared {
namespace {

std::size_t LastSeparator(std::string_view path) {
    return path.find_last_of("/\\");
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The cast matters: tolower is undefined for a negative char other than EOF.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::string FileTitle(std::string_view path) {
    const auto pos = LastSeparator(path);
    if (pos == std::string_view::npos) return {};
    return std::string(path.substr(pos + 1));
}

std::string FilePath(std::string_view path) {
    const auto pos = LastSeparator(path);
    if (pos == std::string_view::npos) return {};
    return std::string(path.substr(0, pos + 1));
}

bool IsBareName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The length 3 keeps the NUL in the set; without it the literal would end before it.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::filesystem::path ResolvePath(const std::filesystem::path& path) {
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) return path;
    const std::vector<std::filesystem::path> parts(path.begin(), path.end());
    std::filesystem::path resolved;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        auto candidate = resolved / parts[i];
        // The first part is taken as given, without a look-up: it is the root or the start of a
        // relative path, and there is no folder yet to search.
        if (resolved.empty() || std::filesystem::exists(candidate, ec)) {
            resolved = candidate;
            continue;
        }
        bool found = false;
        // The first entry that matches wins, in whatever order the folder lists them. A folder
        // that cannot be read sets ec, which counts as no match.
        for (std::filesystem::directory_iterator it(resolved, ec), end; !ec && it != end;
             it.increment(ec)) {
            if (EqualIgnoringCase(it->path().filename().string(), parts[i].string())) {
                resolved = it->path();
                found = true;
                break;
            }
        }
        if (!found) {
            // Keep the folders found so far; the rest stays as given.
            for (; i < parts.size(); ++i)
                resolved /= parts[i];
            return resolved;
        }
    }
    return resolved;
}

std::filesystem::path ThroughLinks(const std::filesystem::path& path) {
    constexpr int MaxLinks = 40;  // as the system's own limit
    std::filesystem::path current = path;
    // Hop 0 looks at the path itself, so a chain of 40 links still reaches its file at hop 40,
    // while a 41st link or a loop ends in the empty path.
    for (int hop = 0; hop <= MaxLinks; ++hop) {
        std::error_code ec;
        const auto status = std::filesystem::symlink_status(current, ec);
        if (!std::filesystem::is_symlink(status)) {
            const bool usable =
                !std::filesystem::exists(status) || std::filesystem::is_regular_file(status);
            return usable ? current : std::filesystem::path();
        }
        const std::filesystem::path target = std::filesystem::read_symlink(current, ec);
        if (ec) return {};
        // A relative link counts from the folder the link lies in: /a/b/link naming ../c leads to
        // /a/b/../c.
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    return {};
}

bool FileExists(const std::filesystem::path& path) {
    std::error_code ec;
    // Checked before the open, since opening a FIFO for reading could block.
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    return static_cast<bool>(in);
}

std::filesystem::path FileInFolder(const std::filesystem::path& folder, std::string_view name) {
    if (!IsBareName(name)) return {};
    return ResolvePath(folder / std::string(name));
}

}  // namespace shared
