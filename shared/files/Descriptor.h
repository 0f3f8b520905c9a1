// One open file or folder, closed with the object (or moved to another), and what is
// done through it: the whole of a text written, its data or all of it put on the disk.
// The path-level forms below are the syncs every file step uses; each is a step of the
// fault and trace seam (shared/files/FileSteps.h), told after it succeeded.
#pragma once

#include <filesystem>
#include <string_view>

namespace shared {

class Descriptor {
  public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor();
    Descriptor(Descriptor&& other) noexcept;
    // Closes the descriptor held and takes the other's.
    Descriptor& operator=(Descriptor&& other) noexcept;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    // Writes every byte, again after an interruption; false on any error.
    [[nodiscard]] bool WriteAll(std::string_view bytes) const;
    [[nodiscard]] bool SyncData() const;  // fdatasync: the data and what reading it back needs
    [[nodiscard]] bool SyncAll() const;   // fsync: the data and every attribute
    // Closes now; false when the close reported an error (or nothing was open).
    bool Close();

  private:
    int fd_ = -1;
};

// Writes the whole text to path (created or truncated, never through a link) and
// syncs its data before closing.
[[nodiscard]] bool WriteSynced(const std::filesystem::path& path, std::string_view text);
// Syncs the data of a file already written and closed.
[[nodiscard]] bool SyncFile(const std::filesystem::path& path);
// Syncs a folder's entries (new names, renames and removals in it).
[[nodiscard]] bool SyncFolder(const std::filesystem::path& folder);
// The same for a step that cannot fail a set, whole or undone already (the journal's
// removal): traced, but no fault is asked.
[[nodiscard]] bool SyncFinishedFolder(const std::filesystem::path& folder);

}  // namespace shared
