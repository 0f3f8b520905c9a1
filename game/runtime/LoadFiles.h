// The files one load of the game's objects reads, each opened once: while a load runs
// (a LoadScope lives), a file's text is read whole the first time it is asked for and
// kept until the load ends, and so is its reading as an object file; outside a load
// nothing is kept. Paths are taken as given (resolve them first). A file above MaxKept
// bytes is not kept: its reader streams it. A Preload handed over with Expect reads such
// files ahead on a thread of its own (with bitmaps decoded): the next load takes what it
// read instead of reading it again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "shared/formats/BitmapReader.h"
#include "shared/formats/ObjectFormat.h"

namespace bolto {

class Preload;

class LoadFiles {
  public:
    static constexpr std::size_t MaxKept = std::size_t{16} << 20;

    struct Kept {
        std::optional<std::string> text;  // nullopt: it could not be read
        // The text read as an object file (strictly), once asked for; nullopt inside
        // when it is none.
        std::optional<std::optional<shared::ObjectRecords>> object;
    };

    LoadFiles();
    ~LoadFiles();
    LoadFiles(LoadFiles&&) noexcept;
    LoadFiles& operator=(LoadFiles&&) noexcept;

    // nullptr while no load runs or for a file above MaxKept.
    const Kept* Text(const std::filesystem::path& path);
    // The file's text read as an object file: nullopt when it cannot be read or is none;
    // nullptr as for Text.
    const std::optional<shared::ObjectRecords>* Object(const std::filesystem::path& path);
    // Within a load: the bitmap decoded ahead, when it was and has this size (a file
    // changed since gives nothing); once.
    std::optional<shared::RgbaImage> TakeImage(const std::filesystem::path& path,
                                               const shared::BitmapSize& size);
    // Within a load: keeps a bitmap decoded ahead for TakeImage.
    void KeepImage(const std::filesystem::path& path, shared::RgbaImage image);
    bool HasImage(const std::filesystem::path& path) const;
    bool Active() const { return depth_ > 0; }

    // The next load takes what the preload read (waiting for it the first time it asks
    // for a file); the one after it reads for itself again.
    void Expect(std::unique_ptr<Preload> preload);

  private:
    friend class LoadScope;
    friend class Preload;
    Kept* Find(const std::filesystem::path& path);
    void TakePreload();
    void Forget();

    int depth_ = 0;
    std::map<std::filesystem::path, Kept> kept_;
    std::map<std::filesystem::path, shared::RgbaImage> images_;
    std::unique_ptr<Preload> preload_;
};

// A load from construction to destruction; the outermost one forgets the texts.
class LoadScope {
  public:
    explicit LoadScope(LoadFiles& files) : files_(files) { ++files_.depth_; }
    ~LoadScope() {
        if (--files_.depth_ == 0) files_.Forget();
    }
    LoadScope(const LoadScope&) = delete;
    LoadScope& operator=(const LoadScope&) = delete;

  private:
    LoadFiles& files_;
};

}  // namespace bolto
