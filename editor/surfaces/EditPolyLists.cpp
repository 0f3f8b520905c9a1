/*
 * Turns what the shared list readers return into what the assignment dialog needs: bitmap paths or
 * material names, plus one message for the user. ReadTexList and ReadMatList read the file,
 * translate its status through ProblemOf and copy the entries in file order, so a position in the
 * result is the entry's index in the list. Nothing is kept between calls.
 */
#include "editor/surfaces/EditPolyLists.h"

#include "editor/surfaces/ListFormParts.h"
#include "shared/formats/ListFiles.h"

namespace quobix {
namespace {

// The problem as the list editors name it, and what it means for this dialog.
template <class Entry>
ListProblem ProblemOf(const shared::ListRead<Entry>& read, const std::string& file,
                      const char* plural, std::int16_t limit) {
    // Built for every status, but Ok drops it, so a completely read list leaves the problem empty.
    const std::string text =
        lists::ProblemText(file, read.status, read.declaredCount, read.line, plural, limit);
    switch (read.status) {
        case shared::ListStatus::Ok:
            return {};
        case shared::ListStatus::CannotOpen:
        case shared::ListStatus::BadCount:
            return {text + " It is used as an empty list.", Icon::Critical};
        case shared::ListStatus::EndedEarly:
        case shared::ListStatus::BadValue:
            return {text + " Only its first " + std::to_string(read.entries.size()) + " " + plural +
                        " can be used.",
                    Icon::Information};
        case shared::ListStatus::AboveLimit:
            return {text + " Only the first " + std::to_string(limit) + " can be used.",
                    Icon::Information};
    }
    return {};
}

// A milder icon never replaces Critical: Information is taken only while the icon is still None. A
// second text follows the first after a blank line, so both fit one message box.
void Append(ListProblem& problem, const std::string& text, Icon icon) {
    if (!problem.text.empty()) problem.text += "\n\n";
    problem.text += text;
    if (icon == Icon::Critical || problem.icon == Icon::None) problem.icon = icon;
}

}  // namespace

TexListRead ReadTexList(const std::filesystem::path& listFile,
                        const std::filesystem::path& programFolder) {
    const auto read = shared::ReadEditorTextureList(listFile);
    TexListRead result;
    result.problem = ProblemOf(read, listFile.string(), "textures", shared::MaxTextures);
    result.paths.reserve(read.entries.size());
    std::size_t nextBad = 0;
    for (std::size_t k = 0; k < read.entries.size(); ++k) {
        // Walks both lists in step, which needs badNames in ascending order. With badNames {1, 3}
        // and four entries, paths 1 and 3 stay empty while 0 and 2 are filled.
        if (nextBad < read.badNames.size() && std::size_t(read.badNames[nextBad]) == k) {
            // Never followed: the texture keeps its index but shows nothing.
            ++nextBad;
            result.paths.emplace_back();
            continue;
        }
        result.paths.push_back(shared::TexturePath(programFolder, read.entries[k].name));
    }
    if (!read.badNames.empty()) {
        const auto nameOf = [&read](std::int16_t k) { return read.entries[std::size_t(k)].name; };
        Append(result.problem,
               lists::BadNamesText(listFile.string(), read.badNames, nameOf) +
                   " These textures can't be shown.",
               Icon::Information);
    }
    return result;
}

MatListRead ReadMatList(const std::filesystem::path& listFile) {
    const auto read = shared::ReadEditorMaterialList(listFile);
    MatListRead result;
    result.problem = ProblemOf(read, listFile.string(), "materials", shared::MaxMaterials);
    result.names.reserve(read.entries.size());
    for (const auto& entry : read.entries)
        result.names.push_back(entry.name);
    return result;
}

}  // namespace quobix
