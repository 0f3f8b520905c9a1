// Control state shared by the dialog models: a text box is its text and whether it
// takes input. The Qt widgets copy it onto their line edits.
#pragma once

#include <string>

namespace quobix {

struct TextBox {
    std::string text;
    bool enabled = true;
};

}  // namespace quobix
