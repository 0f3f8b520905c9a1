// Lays freshly generated files from a staging folder into a program folder without
// losing a user's work: a manifest in the program folder remembers a hash of every
// file the tool put there, and a file whose bytes no longer match it was edited
// since and is kept. Paths in the manifest are relative, with '/' separators.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace content {

inline constexpr const char* ManifestName = ".make_content";

using Manifest = std::map<std::string, std::uint64_t>;  // relative path -> hash

// FNV-1a over the file's bytes; an unreadable file hashes like an empty one.
std::uint64_t HashFile(const std::filesystem::path& path);

// A missing or unreadable manifest is empty.
Manifest ReadManifest(const std::filesystem::path& path);
bool WriteManifest(const std::filesystem::path& path, const Manifest& manifest);

struct InstallReport {
    std::vector<std::string> written;  // new or replaced
    std::vector<std::string> kept;     // edited by the user since the last run
    std::vector<std::string> errors;
    bool Ok() const { return errors.empty(); }
};

// Moves every file of staging into target/<same relative path>, replacing a file
// only when it is missing, unchanged since the tool wrote it, or a file the tool never
// knew that already holds the same bytes. Updates target/ManifestName (also a stamp
// for the build). The staging folder is removed afterwards.
InstallReport InstallFiles(const std::filesystem::path& staging,
                           const std::filesystem::path& target);

struct ContentReport {
    InstallReport install;
    std::vector<std::string> errors;  // generation errors, and install errors after them
    bool Ok() const { return errors.empty(); }
};

// Writes content with `generate` into a staging folder inside programFolder and
// installs it with InstallFiles; nothing is installed when generating failed.
using Generator =
    std::function<bool(const std::filesystem::path& folder, std::vector<std::string>& errors)>;
ContentReport StageAndInstall(const std::filesystem::path& programFolder,
                              const Generator& generate);

}  // namespace content
