#include "editor/surfaces/EditPolyLists.h"

#include "shared/ListFiles.h"

namespace quobix {
namespace {

struct ListWords {
    const char* file;     // "texture file"
    const char* entries;  // "textures"
    int limit;
};

constexpr ListWords TexWords{"texture file", "textures", shared::MaxTextures};
constexpr ListWords MatWords{"material file", "materials", shared::MaxMaterials};

void Append(ListProblem& problem, const std::string& text, Icon icon) {
    if (!problem.text.empty()) problem.text += "\n\n";
    problem.text += text;
    if (icon == Icon::Critical || problem.icon == Icon::None) problem.icon = icon;
}

template <class Entry>
ListProblem ProblemOf(const shared::ListRead<Entry>& read, const std::string& file,
                      const ListWords& words) {
    ListProblem problem;
    const std::string where = std::string("The ") + words.file + " " + file;
    switch (read.status) {
        case shared::ListStatus::Ok:
            break;
        case shared::ListStatus::CannotOpen:
        case shared::ListStatus::BadCount:
            Append(problem,
                   std::string("Couldn't read the ") + words.file + " " + file +
                       ". It is used as an empty list.",
                   Icon::Critical);
            break;
        case shared::ListStatus::EndedEarly:
        case shared::ListStatus::BadValue:
            Append(problem,
                   where + " is damaged at line " + std::to_string(read.line) +
                       ". Only its first " + std::to_string(read.entries.size()) + " " +
                       words.entries + " can be used.",
                   Icon::Critical);
            break;
        case shared::ListStatus::AboveLimit:
            Append(problem,
                   where + " holds " + std::to_string(read.declaredCount) + " " + words.entries +
                       ". Only the first " + std::to_string(words.limit) + " can be used.",
                   Icon::Information);
            break;
    }
    return problem;
}

}  // namespace

TexListRead ReadTexList(const std::filesystem::path& listFile,
                        const std::filesystem::path& programFolder) {
    const auto read = shared::ReadEditorTextureList(listFile);
    TexListRead result;
    result.problem = ProblemOf(read, listFile.string(), TexWords);
    result.paths.reserve(read.entries.size());
    std::size_t nextBad = 0;
    for (std::size_t k = 0; k < read.entries.size(); ++k) {
        if (nextBad < read.badNames.size() && std::size_t(read.badNames[nextBad]) == k) {
            // Never followed: the texture keeps its index but shows nothing.
            ++nextBad;
            result.paths.emplace_back();
            continue;
        }
        result.paths.push_back(shared::TexturePath(programFolder, read.entries[k].name));
    }
    if (!read.badNames.empty()) {
        const std::string& first = read.entries[std::size_t(read.badNames.front())].name;
        Append(result.problem,
               "The texture file " + listFile.string() + " names " +
                   std::to_string(read.badNames.size()) +
                   " bitmap(s) that are not plain file names in the Textures folder, the "
                   "first is \"" +
                   first + "\". These textures can't be shown.",
               Icon::Information);
    }
    return result;
}

MatListRead ReadMatList(const std::filesystem::path& listFile) {
    const auto read = shared::ReadEditorMaterialList(listFile);
    MatListRead result;
    result.problem = ProblemOf(read, listFile.string(), MatWords);
    result.names.reserve(read.entries.size());
    for (const auto& entry : read.entries)
        result.names.push_back(entry.name);
    return result;
}

}  // namespace quobix
