/*
 * Polls for an exclusive flock on the opened folder until it is held or the deadline passes.
 */
#include "shared/files/SetLock.h"

#include <cerrno>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>

namespace shared {

SetLock::SetLock(const std::filesystem::path& folder, std::chrono::milliseconds wait)
    : folder_(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    // The state stays NoFolder, so Held() is false.
    if (!folder_.Valid()) return;
    const auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
        // Non-blocking, since flock itself has no timeout.
        if (::flock(folder_.Get(), LOCK_EX | LOCK_NB) == 0) {
            state_ = State::Held;
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            // A file system without locks: no other writer can be kept out.
            state_ = State::Held;
            return;
        }
        // Checked only after a failed try, so a wait of zero still makes one attempt.
        if (std::chrono::steady_clock::now() >= until) {
            state_ = State::Busy;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace shared
