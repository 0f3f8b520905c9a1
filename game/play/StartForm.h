// The start screen without a toolkit: the resolution list ResCombo (a drop-down list
// without typing), the name box YNameTextBox (Windows-1252 bytes), RenderDevInfo and
// what ENTER and LEAVE do. The SDL window (game/platform/StartScreen) draws this model
// and hands it the player's clicks and keys.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/play/Settings.h"
#include "game/runtime/Services.h"

namespace bolto {

// Keys the two controls answer to.
enum class FormKey {
    Up,
    Down,
    PageUp,
    PageDown,
    Home,
    End,
    Left,
    Right,
    Return,
    Escape,
    Backspace,
    Delete,
    Tab,
    OpenList
};

enum class FormFocus { ResCombo, YNameTextBox };

// What the window does after an event.
enum class StartChoice { Stay, Enter, Leave };

struct EnterOutcome {
    StartChoice choice = StartChoice::Stay;
    DisplayMode resolution;
    bool window = false;  // a window of that size instead of the full screen
    std::string name;     // trimmed
    std::string message;  // information message to show first, or empty
};

class StartForm {
  public:
    // The window's load: one line "W x H" per mode with the last one selected, then
    // the stored line when it is one of the list, the stored name and the device line.
    void Load(const std::vector<DisplayMode>& modes, std::int32_t devKind,
              const Settings& settings);

    const std::vector<std::string>& ResComboLines() const { return lines_; }
    int ResComboIndex() const { return selected_; }
    const std::string& YNameTextBox() const { return name_; }  // Windows-1252 bytes
    std::size_t Caret() const { return caret_; }               // byte index in the name
    const std::string& RenderDevInfo() const { return devInfo_; }
    FormFocus Focus() const { return focus_; }

    // The list below the combo: open or not, the line under the highlight.
    bool ListOpen() const { return listOpen_; }
    int ListHighlight() const { return highlight_; }

    // The "Window" check box, as the options file had it when the window loaded.
    void LoadWindowBox(bool window);
    bool WindowBox() const { return window_; }
    void WindowClick() { window_ = !window_; }

    void SetFocus(FormFocus focus);
    // A click on the closed combo opens its list, on the open one closes it unchanged.
    void ComboClick();
    // A click on a line of the open list selects it and closes the list.
    void ListClick(int line);
    // The mouse over a line of the open list moves the highlight there.
    void ListHover(int line);
    // A key for the focused control; true when the form changed.
    bool Key(FormKey key);
    // Typed text (UTF-8) for the name box at the caret, character by character; a
    // character that the code page lacks, a double quote or one past 14 is refused.
    // True when every character was taken.
    bool TypeText(std::string_view utf8);
    void SetCaret(std::size_t caret);

    // ENTER: the blank-name message keeps the form; otherwise the settings are written,
    // and the options file when the "Window" box changed (the write-protection message
    // when either fails), and the game starts.
    EnterOutcome Enter(const std::filesystem::path& programFolder) const;

  private:
    bool ComboKey(FormKey key);
    bool NameKey(FormKey key);

    std::vector<DisplayMode> modes_;
    std::vector<std::string> lines_;
    int selected_ = -1;
    std::string name_;
    std::size_t caret_ = 0;
    std::string devInfo_;
    FormFocus focus_ = FormFocus::YNameTextBox;
    bool listOpen_ = false;
    int highlight_ = -1;
    bool window_ = false;
    bool windowLoaded_ = false;
};

}  // namespace bolto
