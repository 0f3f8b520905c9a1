/*
 * Makes a load's lookups early, on its own thread and into its own LoadFiles. No lock guards
 * read_: the thread alone uses it until Wait has joined, and only then does Take move it out.
 */
#include "game/runtime/Preload.h"

#include <utility>

#include "game/runtime/HelperThread.h"
#include "game/runtime/Rv3dObject.h"
#include "shared/files/Paths.h"
#include "shared/formats/ListFiles.h"

namespace bolto {

void ReadObjectFilesAhead(LoadFiles& texts, const GameFiles& files,
                          const std::filesystem::path& objectFile, shared::BitmapReader& bitmaps,
                          std::uint64_t& imageBytesLeft) {
    const std::string fileName = objectFile.string();
    // Entries are found again by path, so the path must be resolved here just as the load resolves
    // it, or the text would be read twice.
    const auto* object = texts.Object(shared::ResolvePath(fileName));
    if (!object || !*object) return;
    const shared::ObjectRecords& records = **object;
    const ObjectFilePaths paths = PathsOf(files, fileName, records);
    texts.Text(shared::ResolvePath(paths.lights));
    if (shared::IsBareName(records.TexList)) {
        const LoadFiles::Kept* list = texts.Text(shared::ResolvePath(paths.textures));
        const auto textures = list && list->text ? shared::ReadGameTextureListText(*list->text)
                                                 : shared::ListRead<std::string>{};
        for (const std::string& name : textures.entries) {
            const std::filesystem::path bitmap = files.Find(shared::TexturesFolder, name);
            if (bitmap.empty() || texts.HasImage(bitmap)) continue;
            const std::optional<shared::BitmapSize> size = bitmaps.SizeOf(bitmap);
            if (!size) continue;
            // Four bytes a pixel, widened to 64 bits before multiplying: 1024 by 512 costs 2097152
            // bytes. The size is asked first so that a bitmap over the budget is never decoded; a
            // smaller one later in the list may still fit.
            const auto bytes = static_cast<std::uint64_t>(size->width) *
                               static_cast<std::uint64_t>(size->height) * 4;
            if (bytes > imageBytesLeft) continue;
            std::optional<shared::RgbaImage> image = bitmaps.Load(bitmap);
            if (!image) continue;
            imageBytesLeft -= bytes;
            texts.KeepImage(bitmap, std::move(*image));
        }
    }
    if (shared::IsBareName(records.MatList)) texts.Text(shared::ResolvePath(paths.materials));
}

Preload::Preload(GameFiles files, std::vector<std::string> objectNames,
                 shared::BitmapReader& bitmaps, std::uint64_t maxImageBytes)
    : thread_([this, files = std::move(files), names = std::move(objectNames), &bitmaps,
               maxImageBytes] {
          read_.depth_ = 1;  // its own load, open until Take
          std::uint64_t left = maxImageBytes;
          for (const std::string& name : names) {
              const std::filesystem::path file = files.Find("Objects", name);
              if (!file.empty()) ReadObjectFilesAhead(read_, files, file, bitmaps, left);
          }
      }) {
    KeepOffThisCpu(thread_);
}

Preload::~Preload() {
    Wait();
}

void Preload::Wait() {
    // The helper gets its CPUs back first, since the caller is about to sleep in join. After a
    // join both steps do nothing, so the destructor may follow Take.
    AllowEveryCpu(thread_);
    if (thread_.joinable()) thread_.join();
}

LoadFiles Preload::Take() {
    Wait();
    // Set only after the join, because the thread's own lookups need a depth above 0.
    read_.depth_ = 0;
    return std::move(read_);
}

}  // namespace bolto
