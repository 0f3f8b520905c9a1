/*
 * Writes files and forces file data or folder entries to the disk. Each function opens its own
 * descriptor and returns true only when the sync and the close succeeded as well; on an early
 * return the descriptor's destructor does the closing.
 */
#include "shared/files/FileSync.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

#include "shared/files/FileSteps.h"
#include "shared/text/TextValues.h"

namespace shared {
namespace {

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    bool Close() {
        const int fd = fd_;
        // Cleared before the close, so the destructor does not close the same number again, even
        // when this close fails.
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

bool DataSyncDescriptor(int fd) {
    int result;
    do {
        result = ::fdatasync(fd);  // the data and what reading it back needs
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

}  // namespace

bool WriteSynced(const std::filesystem::path& path, std::string_view text) {
    Descriptor fd(
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666));
    if (fd.Get() < 0) return false;
    std::size_t written = 0;
    // One write may take only part of the text: after 4 of 10 bytes the next starts at offset 4
    // with 6 left. An empty text skips the loop and leaves an empty file.
    while (written < text.size()) {
        const ssize_t n = ::write(fd.Get(), text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<std::size_t>(n);
    }
    if (FileFaultAt(FileStep::Sync, path) || !DataSyncDescriptor(fd.Get())) return false;
    return fd.Close();
}

bool SyncFile(const std::filesystem::path& path) {
    if (FileFaultAt(FileStep::Sync, path)) return false;
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    return fd.Get() >= 0 && DataSyncDescriptor(fd.Get()) && fd.Close();
}

bool SyncFolder(const std::filesystem::path& folder) {
    TraceFileStep(FileStep::SyncFolder, folder);
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd.Get() >= 0 && DataSyncDescriptor(fd.Get()) && fd.Close();
}

}  // namespace shared
