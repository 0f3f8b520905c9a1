// Where the game finds its files: each one in the level folder first (a level loaded in
// place, written by the editor's play-test) when that folder holds it, else in the
// program folder. Inside the level folder no link is followed: a sub-folder or file
// that is a symbolic link counts as missing there.
#pragma once

#include <filesystem>
#include <string_view>

namespace bolto {

class GameFiles {
  public:
    GameFiles(std::filesystem::path programFolder, std::filesystem::path levelFolder = {})
        : program_(std::move(programFolder)), level_(std::move(levelFolder)) {}

    const std::filesystem::path& Program() const { return program_; }
    // Empty when the game plays the program folder's own level.
    const std::filesystem::path& Level() const { return level_; }

    // level/sub/name when it is a regular file there, else program/sub/name (found
    // case-insensitively when the exact name is missing). Empty when name is not a bare
    // file name.
    std::filesystem::path Find(std::string_view sub, std::string_view name) const;

  private:
    std::filesystem::path program_;
    std::filesystem::path level_;
};

// True when path is a real folder: there, and not a symbolic link.
bool IsRealFolder(const std::filesystem::path& path);

}  // namespace bolto
