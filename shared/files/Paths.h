// Path helpers for names read from files and typed by users. Both '/' and '\'
// separate folders; names stored in files must be bare file names.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace shared {

// Part after the last separator; empty when there is none.
std::string FileTitle(std::string_view path);
// Part up to and including the last separator; empty when there is none.
std::string FilePath(std::string_view path);

// The same letters, ASCII case ignored ("GLOBAL.MAT" and "Global.mat").
bool EqualNoCase(std::string_view a, std::string_view b);

// True for a plain file name: not empty, no separator, not "." or "..", no NUL.
bool IsBareName(std::string_view name);

// The path itself when it exists; otherwise each missing component is looked up
// case-insensitively in its folder ("GLOBAL.MAT" finds "Global.mat"). When nothing
// matches, the path is returned unchanged.
std::filesystem::path ResolvePath(const std::filesystem::path& path);

// The file a write to path replaces: path itself, or, when path is a symbolic link
// (or a chain of them), the file the last link names, which need not exist yet. Empty
// when the links form a loop, a link cannot be read or what the path ends at is there
// and not a regular file (a device, a folder), so nothing is ever made beside it.
std::filesystem::path ThroughLinks(const std::filesystem::path& path);

// True when the path names a regular file that can be opened for reading.
bool FileExists(const std::filesystem::path& path);

// folder / name after resolving case, for a bare name only; empty path otherwise.
std::filesystem::path FileInFolder(const std::filesystem::path& folder, std::string_view name);

}  // namespace shared
