// The folder steps journal writing and recovery share (shared/files only): folders
// opened by handle without following links, what stands under a name, and the
// recovery of one set's entries.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "shared/files/Descriptor.h"
#include "shared/files/FileSets.h"

namespace shared::detail {

// A sub-folder `name` of the folder `at` (or `at` itself for ""), never through a link.
Descriptor OpenSubFolder(int at, const std::string& name);

// Brings the entries of one set to the end `decision` (RollingBack, Finishing, or
// Prepared: helpers only) and syncs every folder it touched; `named` gets each
// target's path, `synced` whether every folder reached the disk.
SetOutcome RecoverEntries(int baseFd, const std::filesystem::path& base, SetPhase decision,
                          const std::vector<SetEntry>& entries,
                          std::vector<std::filesystem::path>& named, bool& synced);

}  // namespace shared::detail
