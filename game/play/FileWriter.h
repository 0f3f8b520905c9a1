// The one way the game writes its files (settings, highscore, options): the shared safe
// replace, as for the editor's files, so the one fault and trace seam of every file step
// (shared/files/FileSteps.h) is what a test makes a write fail with (tests and CI run as
// root, where a read-only file does not stop a write).
#pragma once

#include <filesystem>
#include <string>

namespace bolto {

class FileWriter {
  public:
    // Writes beside the target and renames over it; false (old file kept) on failure.
    bool Write(const std::filesystem::path& path, const std::string& bytes);
};

// The writer on the disk, as the program and its tests name it.
using DiskFileWriter = FileWriter;

}  // namespace bolto
