// The one way the game writes its files (settings, highscore), so a test can make a
// write fail: tests and CI run as root, where a read-only file does not stop a write.
#pragma once

#include <filesystem>
#include <string>

namespace bolto {

class FileWriter {
  public:
    virtual ~FileWriter() = default;
    // Replaces the file with `bytes`; false (old file kept) on failure.
    virtual bool Write(const std::filesystem::path& path, const std::string& bytes) = 0;
};

// Writes beside the target and renames over it.
class DiskFileWriter final : public FileWriter {
  public:
    bool Write(const std::filesystem::path& path, const std::string& bytes) override;
};

}  // namespace bolto
