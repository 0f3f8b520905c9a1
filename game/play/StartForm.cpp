/*
 * Holds the start screen's state and changes it by clicks, keys and typed text. Load must come
 * first, as it fills modes_ and lines_ in step so that selected_ indexes both. Key sends each key
 * to the focused control, while the highlight is only a proposal that becomes the selection
 * through ListClick. Enter changes nothing in the form; it hands the choice to EnterClick and then
 * saves the window box.
 */
#include "game/play/StartForm.h"

#include <algorithm>

#include "game/play/Options.h"
#include "shared/text/CodePage.h"

namespace bolto {

namespace {

constexpr int ListPage = 8;  // lines a page key moves in the list
constexpr std::size_t MaxNameBytes = 14;

}  // namespace

void StartForm::Load(const std::vector<DisplayMode>& modes, std::int32_t devKind,
                     const Settings& settings) {
    modes_ = modes;
    lines_.clear();
    for (const DisplayMode& mode : modes_)
        lines_.push_back(ResolutionLine(mode.width, mode.height));
    // Needs lines_ filled already; with no modes it gives -1, which ComboKey and Enter check for.
    selected_ = ChosenLine(settings.index, lines_.size());
    // The stored name went through the name box once; a hand-edited file may hold more,
    // and every name must fit a highscore record.
    name_ = settings.name.substr(0, MaxNameBytes);
    caret_ = name_.size();
    devInfo_ = RenderDevInfoText(devKind);
    listOpen_ = false;
    highlight_ = selected_;
}

void StartForm::LoadWindowBox(bool window) {
    window_ = window;
    // Kept beside window_ so that Enter can tell whether the box differs from what was loaded.
    windowLoaded_ = window;
}

void StartForm::SetFocus(FormFocus focus) {
    // Leaving the combo closes the list without taking over the highlighted line.
    if (focus != FormFocus::ResCombo) listOpen_ = false;
    focus_ = focus;
}

void StartForm::ComboClick() {
    focus_ = FormFocus::ResCombo;
    // An empty list never opens.
    if (lines_.empty()) return;
    listOpen_ = !listOpen_;
    // Starts the highlight at the selection again, dropping one left over from a list that closed
    // on a change of focus.
    highlight_ = selected_;
}

void StartForm::ListClick(int line) {
    if (!listOpen_ || line < 0 || line >= static_cast<int>(lines_.size())) return;
    selected_ = line;
    highlight_ = line;
    listOpen_ = false;
}

void StartForm::ListHover(int line) {
    if (listOpen_ && line >= 0 && line < static_cast<int>(lines_.size())) highlight_ = line;
}

bool StartForm::Key(FormKey key) {
    if (key == FormKey::Tab) {
        SetFocus(focus_ == FormFocus::ResCombo ? FormFocus::YNameTextBox : FormFocus::ResCombo);
        return true;
    }
    return focus_ == FormFocus::ResCombo ? ComboKey(key) : NameKey(key);
}

bool StartForm::ComboKey(FormKey key) {
    const int last = static_cast<int>(lines_.size()) - 1;
    if (last < 0) return false;
    if (key == FormKey::OpenList) {
        ComboClick();
        return true;
    }
    if (listOpen_ && key == FormKey::Return) {
        // ListClick also closes the list, so Return works just like a click on the highlighted
        // line.
        ListClick(highlight_);
        return true;
    }
    if (listOpen_ && key == FormKey::Escape) {
        listOpen_ = false;
        highlight_ = selected_;
        return true;
    }
    // A closed list changes its selection at once; an open one moves its highlight.
    int& line = listOpen_ ? highlight_ : selected_;
    const int before = line;
    switch (key) {
        case FormKey::Up:
            line = std::max(0, line - 1);
            break;
        case FormKey::Down:
            line = std::min(last, line + 1);
            break;
        case FormKey::PageUp:
            line = std::max(0, line - ListPage);
            break;
        case FormKey::PageDown:
            line = std::min(last, line + ListPage);
            break;
        case FormKey::Home:
            line = 0;
            break;
        case FormKey::End:
            line = last;
            break;
        default:
            // Return and Escape on a closed list end up here too, and the caller gets false for
            // them.
            return false;
    }
    if (!listOpen_) highlight_ = selected_;
    // False at the ends of the list, where Up or Down leaves the line as it was.
    return line != before;
}

bool StartForm::NameKey(FormKey key) {
    switch (key) {
        case FormKey::Backspace:
            if (caret_ == 0) return false;
            // One byte is one character in Windows-1252, so erasing a single byte is enough. In
            // "Anna" with the caret at 4, it drops to 3 and the last "a" goes.
            name_.erase(--caret_, 1);
            return true;
        case FormKey::Delete:
            if (caret_ >= name_.size()) return false;
            name_.erase(caret_, 1);
            return true;
        case FormKey::Left:
            if (caret_ == 0) return false;
            --caret_;
            return true;
        case FormKey::Right:
            if (caret_ >= name_.size()) return false;
            ++caret_;
            return true;
        case FormKey::Home:
            caret_ = 0;
            return true;
        case FormKey::End:
            caret_ = name_.size();
            return true;
        default:
            return false;
    }
}

// The text goes into the name whichever control has the focus, so the caller decides when to pass
// it on.
bool StartForm::TypeText(std::string_view utf8) {
    bool all = true;
    for (const char32_t c : shared::DecodeUtf8(utf8)) {
        const auto byte = shared::Cp1252FromCodePoint(c);
        // The rule looks at the whole text; the caret only says where the byte goes.
        if (!byte || !NameBoxAccepts(name_, *byte)) {
            // A refused character is skipped and the rest still tried: a"b inserts a and b and
            // returns false. The name grows as the loop runs, so the length limit counts what was
            // just inserted.
            all = false;
            continue;
        }
        name_.insert(caret_++, 1, static_cast<char>(*byte));
    }
    return all;
}

void StartForm::SetCaret(std::size_t caret) {
    // Keeps the caret within the name, as insert and erase would throw on a position past its end.
    caret_ = std::min(caret, name_.size());
}

EnterOutcome StartForm::Enter(const std::filesystem::path& programFolder) const {
    EnterOutcome outcome;
    // With no line selected the default outcome goes back: Stay, without a message and with
    // nothing written.
    if (selected_ < 0 || selected_ >= static_cast<int>(modes_.size())) return outcome;
    outcome.resolution = modes_[static_cast<std::size_t>(selected_)];
    const EnterResult result = EnterClick(programFolder, selected_, name_);
    outcome.name = result.name;
    outcome.message = result.message;
    outcome.window = window_;
    outcome.choice = result.start ? StartChoice::Enter : StartChoice::Stay;
    // Tested in this order so that the options file is written only when the game starts and the
    // box has changed; a blank name therefore touches neither file. A message from a failed
    // settings write stays even if this write succeeds.
    if (result.start && window_ != windowLoaded_ && !WriteWindowOption(programFolder, window_))
        outcome.message = WriteProtectedText;
    return outcome;
}

}  // namespace bolto
