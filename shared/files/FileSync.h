// Putting written bytes on the disk in an order a power cut cannot break: a file's
// data before it is renamed into place, a folder's entries after the renames in it.
// One helper for both programs; every sync is traced through the file step seam.
#pragma once

#include <filesystem>
#include <string_view>

namespace shared {

// Writes the whole text to path (created or truncated) and syncs it before closing.
bool WriteSynced(const std::filesystem::path& path, std::string_view text);
// Syncs the data of a file already written and closed.
bool SyncFile(const std::filesystem::path& path);
// Syncs a folder's entries (new names, renames and removals in it).
bool SyncFolder(const std::filesystem::path& folder);

}  // namespace shared
