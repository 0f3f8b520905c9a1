// The editor's user-interaction service: message boxes, questions, the one-line
// input box, file dialogs and the busy cursor. The Qt application implements it;
// tests use a scripted fake. Texts are shown exactly as given.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quobix {

enum class Icon { None, Information, Critical };
enum class Buttons { Ok, YesNo, YesNoCancel };
enum class Answer { Ok, Yes, No, Cancel };

struct FileDialogRequest {
    enum class Kind { Open, Save, Folder };  // Folder: an existing folder is chosen
    Kind kind = Kind::Open;
    std::string title;
    std::string initialFolder;
    std::string fileName;  // preset of the name field, e.g. "*.obj"
    std::string filter;    // name pattern, e.g. "*.obj"
};

struct Ui {
    virtual Answer Message(std::string_view text, Buttons buttons, Icon icon,
                           std::string_view title = {}) = 0;
    // nullopt when cancelled.
    virtual std::optional<std::string> Input(std::string_view prompt, std::string_view title,
                                             std::string_view preset) = 0;
    // The chosen path; "" when cancelled.
    virtual std::string FileDialog(const FileDialogRequest& request) = 0;
    virtual void Busy(bool on) = 0;
    virtual ~Ui() = default;
};

// Shows the busy cursor for the lifetime of the object.
class BusyCursor {
  public:
    explicit BusyCursor(Ui& ui) : ui_(ui) { ui_.Busy(true); }
    ~BusyCursor() { ui_.Busy(false); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

  private:
    Ui& ui_;
};

}  // namespace quobix
