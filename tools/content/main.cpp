// make_content: lays the shipped content into a program folder.
//   make_content editor <program folder>   the editor's lists, bitmaps and scene
//   make_content game <program folder>     the game's models, level and pictures
// The build runs it for build/quobix/ and build/bolto/. Files edited since the last
// run are kept.
#include <cstdio>
#include <string_view>

#include "tools/content/EditorFolder.h"
#include "tools/content/GameFolder.h"

int main(int argc, char** argv) {
    const std::string_view mode = argc == 3 ? argv[1] : "";
    if (mode != "editor" && mode != "game") {
        std::fprintf(stderr, "usage: make_content editor|game <program folder>\n");
        return 2;
    }
    const content::ContentReport report =
        mode == "editor" ? content::WriteEditorFolder(argv[2]) : content::WriteGameFolder(argv[2]);
    for (const auto& name : report.install.kept)
        std::fprintf(stderr, "make_content: kept %s, edited since it was made\n", name.c_str());
    for (const auto& error : report.errors)
        std::fprintf(stderr, "make_content: %s\n", error.c_str());
    return report.Ok() ? 0 : 1;
}
