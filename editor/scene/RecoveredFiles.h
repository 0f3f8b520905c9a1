// Sets of files a kill had cut short and the shared file code then finished or rolled
// back: the editor keeps them until the user opens a file of one, who is told once.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "shared/files/FileSets.h"

namespace quobix {

class RecoveredFiles {
  public:
    // Keeps sets recovered elsewhere (at the start, by a save, an export or a restore).
    void Add(std::vector<shared::RecoveredSet> sets);
    // Recovers the program folder holding path and keeps what it recovered.
    void RecoverFolderOf(const std::string& path);
    // The message for the object file at path when a recovered set held it or its light
    // file; that set is forgotten, so the message comes once.
    std::optional<std::string> TakeNote(const std::string& path);

  private:
    std::vector<shared::RecoveredSet> sets_;
};

std::string RolledBackMessage(const std::string& path);
std::string FinishedMessage(const std::string& path);

}  // namespace quobix
