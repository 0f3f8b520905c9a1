// The texture and material lists as the assignment dialog sees them: bitmap paths
// (programFolder/Textures/name) and material names, read from the editor layout, with
// the message that tells the user what was wrong with a list. Owned by the caller.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "editor/ui/Ui.h"

namespace quobix {

// What went wrong with a list, for one message box; text empty when nothing did.
struct ListProblem {
    std::string text;
    Icon icon = Icon::None;
};

struct TexListRead {
    // One per texture of the file; empty where the name is not a bare file name.
    std::vector<std::filesystem::path> paths;
    ListProblem problem;
};

struct MatListRead {
    std::vector<std::string> names;
    ListProblem problem;
};

// A list that cannot be opened or has no count reads as empty; a damaged one keeps
// the entries before the damage; a longer one keeps the first 1000 (100).
TexListRead ReadTexList(const std::filesystem::path& listFile,
                        const std::filesystem::path& programFolder);
MatListRead ReadMatList(const std::filesystem::path& listFile);

}  // namespace quobix
