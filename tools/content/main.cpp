// make_content: lays the shipped content into a program folder.
//   make_content editor <program folder>
// The build runs it for build/quobix/. Files edited since the last run are kept.
#include <cstdio>
#include <string_view>

#include "tools/content/EditorFolder.h"

int main(int argc, char** argv) {
    if (argc != 3 || std::string_view(argv[1]) != "editor") {
        std::fprintf(stderr, "usage: make_content editor <program folder>\n");
        return 2;
    }
    const content::ContentReport report = content::WriteEditorFolder(argv[2]);
    for (const auto& name : report.install.kept)
        std::fprintf(stderr, "make_content: kept %s, edited since it was made\n", name.c_str());
    for (const auto& error : report.errors)
        std::fprintf(stderr, "make_content: %s\n", error.c_str());
    return report.Ok() ? 0 : 1;
}
