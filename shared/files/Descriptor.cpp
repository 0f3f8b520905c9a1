/*
 * Owns a file descriptor and builds the writing and syncing of files and folders on it. The path
 * functions open a Descriptor, do their work through it and close it explicitly, since the
 * destructor cannot report a failed close. On an early return the destructor closes it instead.
 * Syncs that can be made to fail ask the fault first, and the trace is told once the sync has
 * succeeded.
 */
#include "shared/files/Descriptor.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include "shared/files/FileSteps.h"

namespace shared {
namespace {

// Repeats a call that a signal interrupted; any other error ends the loop.
template <class Call>
bool Retried(Call call) {
    int result;
    do {
        result = call();
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

}  // namespace

Descriptor::~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
}

Descriptor::Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    // Without this check, assigning an object to itself would close its descriptor and keep the
    // dead number.
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

bool Descriptor::WriteAll(std::string_view bytes) const {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        // write may take just part of the bytes, and the loop goes on from there. A result of 0
        // counts as failure, or the loop might never end.
        if (n <= 0) return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

bool Descriptor::SyncData() const {
    return fd_ >= 0 && Retried([this] { return ::fdatasync(fd_); });
}

bool Descriptor::SyncAll() const {
    return fd_ >= 0 && Retried([this] { return ::fsync(fd_); });
}

bool Descriptor::Close() {
    // Given up before closing, so the destructor cannot close the number again after it may have
    // gone to another file.
    const int fd = std::exchange(fd_, -1);
    return fd >= 0 && ::close(fd) == 0;
}

bool WriteSynced(const std::filesystem::path& path, std::string_view text) {
    Descriptor fd(
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666));
    if (!fd.Valid() || !fd.WriteAll(text)) return false;
    // Synced while still open and after the last write, so the sync covers the whole text.
    if (FileFaultRefuses(FileStep::Sync, path) || !fd.SyncData()) return false;
    TraceFileStep(FileStep::Sync, path);
    return fd.Close();
}

bool SyncFile(const std::filesystem::path& path) {
    if (FileFaultRefuses(FileStep::Sync, path)) return false;
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    // A failed open needs no check of its own: SyncData returns false for an invalid descriptor.
    if (!fd.SyncData()) return false;
    TraceFileStep(FileStep::Sync, path);
    return fd.Close();
}

bool SyncFolder(const std::filesystem::path& folder) {
    return !FileFaultRefuses(FileStep::SyncFolder, folder) && SyncFinishedFolder(folder);
}

bool SyncFinishedFolder(const std::filesystem::path& folder) {
    // O_DIRECTORY makes the open fail for anything but a folder.
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.SyncData()) return false;
    TraceFileStep(FileStep::SyncFolder, folder);
    return fd.Close();
}

}  // namespace shared
