// The files one load of the game's objects reads, each opened once: while a load runs
// (a LoadScope lives), a file's text is read whole the first time it is asked for and
// kept until the load ends; outside a load nothing is kept. Paths are taken as given
// (resolve them first). A file above MaxKept bytes is not kept: its reader streams it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace bolto {

class LoadFiles {
  public:
    static constexpr std::size_t MaxKept = std::size_t{16} << 20;

    struct Kept {
        std::optional<std::string> text;  // nullopt: it could not be read
    };
    // nullptr while no load runs or for a file above MaxKept.
    const Kept* Text(const std::filesystem::path& path);
    bool Active() const { return depth_ > 0; }

  private:
    friend class LoadScope;
    int depth_ = 0;
    std::map<std::filesystem::path, Kept> kept_;
};

// A load from construction to destruction; the outermost one forgets the texts.
class LoadScope {
  public:
    explicit LoadScope(LoadFiles& files) : files_(files) { ++files_.depth_; }
    ~LoadScope() {
        if (--files_.depth_ == 0) files_.kept_.clear();
    }
    LoadScope(const LoadScope&) = delete;
    LoadScope& operator=(const LoadScope&) = delete;

  private:
    LoadFiles& files_;
};

}  // namespace bolto
