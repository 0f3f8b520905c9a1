// What the editor's commands talk through besides its state: the user (messages,
// questions, file dialogs, the busy cursor), the window (menus and redraws) and the
// program's own folder with its Objects, Textures and Materials. The application and
// each test own one beside their CadModul; functions take it, or the one service they
// use, next to the state parts.
#pragma once

#include <filesystem>

#include "editor/scene/Listener.h"
#include "editor/ui/Ui.h"

namespace quobix {

struct Services {
    Ui& ui;
    Listener& app;
    std::filesystem::path ProgramFolder;
};

}  // namespace quobix
