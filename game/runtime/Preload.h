// Files of the next load read ahead on a thread of its own while the program does other
// work (a window opens): each object file's text and records, its light file, its
// texture and material lists, and the bitmaps those lists name decoded, the decoded
// pixels at most maxImageBytes in all (the rest is decoded by the load as usual). The
// object files are named as in the Objects folder and found as the game finds its files;
// the paths read are those Rv3dObject::CreateFromFile reads for them. Hand it to the
// load's LoadFiles with Expect; what it read is what the files held when it read them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "game/runtime/GameFiles.h"
#include "game/runtime/LoadFiles.h"
#include "shared/formats/BitmapReader.h"

namespace bolto {

class Preload {
  public:
    // The reader is used on the preload's thread until Take (or the destructor) returns.
    Preload(GameFiles files, std::vector<std::string> objectNames, shared::BitmapReader& bitmaps,
            std::uint64_t maxImageBytes);
    ~Preload();
    Preload(const Preload&) = delete;
    Preload& operator=(const Preload&) = delete;

    // Waits until everything is read.
    void Wait();
    // Waits; what it read. Once.
    LoadFiles Take();

  private:
    LoadFiles read_;
    std::thread thread_;  // last: it starts once the members it writes are made
};

// What CreateFromFile(objectFile) would read, read into texts (within a load) ahead:
// the records, the light file, the texture list, each listed bitmap decoded while
// imageBytesLeft allows (counted down), the material list. Stops where the object
// would fail.
void ReadObjectFilesAhead(LoadFiles& texts, const GameFiles& files,
                          const std::filesystem::path& objectFile, shared::BitmapReader& bitmaps,
                          std::uint64_t& imageBytesLeft);

}  // namespace bolto
