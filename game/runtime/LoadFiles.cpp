#include "game/runtime/LoadFiles.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bolto {
namespace {

enum class Read { Ok, Failed, TooBig };

// One open, one size, the bytes; a file that grows while read is read on.
Read ReadWhole(const std::filesystem::path& path, std::string& text) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return Read::Failed;
    struct stat info {};
    Read result = Read::Ok;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        result = Read::Failed;
    } else if (static_cast<std::size_t>(info.st_size) > LoadFiles::MaxKept) {
        result = Read::TooBig;
    } else {
        text.resize(static_cast<std::size_t>(info.st_size) + 1);
        std::size_t size = 0;
        for (;;) {
            if (size == text.size()) {
                if (size > LoadFiles::MaxKept) {
                    result = Read::TooBig;
                    break;
                }
                text.resize(size * 2);
            }
            const ssize_t got = ::read(fd, text.data() + size, text.size() - size);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) result = Read::Failed;
            if (got <= 0) break;
            size += static_cast<std::size_t>(got);
        }
        text.resize(size);
    }
    ::close(fd);
    return result;
}

}  // namespace

const LoadFiles::Kept* LoadFiles::Text(const std::filesystem::path& path) {
    if (depth_ == 0) return nullptr;
    if (const auto found = kept_.find(path); found != kept_.end()) return &found->second;
    std::string text;
    const Read read = ReadWhole(path, text);
    if (read == Read::TooBig) return nullptr;
    Kept& kept = kept_[path];
    if (read == Read::Ok) kept.text = std::move(text);
    return &kept;
}

}  // namespace bolto
