/*
 * Keeps files by path for the length of a load. Text and Object go through Find, which merges in a
 * waiting preload, looks in the map and only then reads the disk. LoadScope counts depth_, and at
 * 0 Find and TakeImage give nothing. Map entries do not move, so the pointers handed out hold
 * until Forget clears them.
 */
#include "game/runtime/LoadFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "game/runtime/Preload.h"

namespace bolto {
namespace {

enum class Read { Ok, Failed, TooBig };

// One open, one size, the bytes; a file that grows while read is read on.
Read ReadWhole(const std::filesystem::path& path, std::string& text) {
    // O_NONBLOCK keeps the open from hanging on a pipe without a writer; the fstat check then
    // turns away all but regular files.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return Read::Failed;
    struct stat info {};
    Read result = Read::Ok;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        result = Read::Failed;
    } else if (static_cast<std::size_t>(info.st_size) > LoadFiles::MaxKept) {
        result = Read::TooBig;
    } else {
        // The spare byte lets the end be seen without growing: 1000 bytes get a buffer of 1001,
        // one read fills 1000 and the next returns 0.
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

LoadFiles::LoadFiles() = default;
LoadFiles::~LoadFiles() = default;
LoadFiles::LoadFiles(LoadFiles&&) noexcept = default;
LoadFiles& LoadFiles::operator=(LoadFiles&&) noexcept = default;

// Replacing a preload destroys the old one, which waits for its thread.
void LoadFiles::Expect(std::unique_ptr<Preload> preload) {
    preload_ = std::move(preload);
}

void LoadFiles::TakePreload() {
    if (!preload_) return;
    LoadFiles read = preload_->Take();
    // Reset so that the wait and the merge happen once; later calls return at the top.
    preload_.reset();
    // What this load read itself already stays.
    for (auto& [path, kept] : read.kept_)
        kept_.try_emplace(path, std::move(kept));
    for (auto& [path, image] : read.images_)
        images_.try_emplace(path, std::move(image));
}

void LoadFiles::Forget() {
    kept_.clear();
    images_.clear();
    preload_.reset();
}

LoadFiles::Kept* LoadFiles::Find(const std::filesystem::path& path) {
    if (depth_ == 0) return nullptr;
    TakePreload();
    if (const auto found = kept_.find(path); found != kept_.end()) return &found->second;
    std::string text;
    const Read read = ReadWhole(path, text);
    if (read == Read::TooBig) return nullptr;
    // A failed read is kept too, with no text, so a missing file is tried once per load. One that
    // is too big leaves no entry and is tried again when asked for.
    Kept& kept = kept_[path];
    if (read == Read::Ok) kept.text = std::move(text);
    return &kept;
}

const LoadFiles::Kept* LoadFiles::Text(const std::filesystem::path& path) {
    return Find(path);
}

const std::optional<shared::ObjectRecords>* LoadFiles::Object(const std::filesystem::path& path) {
    Kept* kept = Find(path);
    if (!kept) return nullptr;
    // The outer optional says whether the text was parsed, the inner one whether it was an object;
    // a failed parse is thus not repeated.
    if (!kept->object) {
        shared::ObjectRecords records;
        if (kept->text && shared::ReadObjectStrict(*kept->text, records))
            kept->object.emplace(std::move(records));
        else
            kept->object.emplace(std::nullopt);
    }
    return &*kept->object;
}

void LoadFiles::KeepImage(const std::filesystem::path& path, shared::RgbaImage image) {
    if (depth_ > 0) images_.insert_or_assign(path, std::move(image));
}

bool LoadFiles::HasImage(const std::filesystem::path& path) const {
    return images_.count(path) > 0;
}

std::optional<shared::RgbaImage> LoadFiles::TakeImage(const std::filesystem::path& path,
                                                      const shared::BitmapSize& size) {
    if (depth_ == 0) return std::nullopt;
    TakePreload();
    const auto found = images_.find(path);
    if (found == images_.end()) return std::nullopt;
    std::optional<shared::RgbaImage> image;
    if (found->second.width == size.width && found->second.height == size.height)
        image = std::move(found->second);
    // Erased even when the size differs: the stale pixels are freed and the caller has to decode
    // the file itself.
    images_.erase(found);
    return image;
}

}  // namespace bolto
