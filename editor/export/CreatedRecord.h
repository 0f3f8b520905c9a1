// Backup/Created.dat: the files the exports made that the game did not have, which the
// restore deletes again (bitmaps excepted). Two sections, each a count and then
// "Folder/name" lines; only a bare name in Data, Objects or Textures is ever taken.
#pragma once

#include <string>
#include <vector>

#include "editor/export/GameLevel.h"
#include "shared/text/TextValues.h"

namespace quobix {

struct CreatedRecord {
    std::vector<GameFile> created;  // deleted by the restore
    std::vector<GameFile> added;    // bitmaps an export added; they stay
    bool Holds(const GameFile& file) const;
};

// Reads both sections as far as they read; `refused` gets every entry, as written, that
// names no file of the game folder.
CreatedRecord ReadCreatedRecord(shared::TextReader& in, std::vector<std::string>& refused);
std::string CreatedRecordText(const CreatedRecord& record);

}  // namespace quobix
