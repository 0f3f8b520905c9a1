// The Ui service on Qt: QMessageBox (title "Quobix" unless given), QInputDialog,
// QFileDialog (Qt's own, not the platform's) and the busy cursor. Texts are bytes;
// they are shown as UTF-8 when they are valid UTF-8, else as Latin-1. The main
// window owns it and is the parent of every box. Unattended (nobody to answer: the
// offscreen or minimal platform, or a test), nothing waits for a person.
#pragma once

#include <QString>
#include <QWidget>
#include <optional>
#include <string>
#include <string_view>

#include "editor/ui/Ui.h"

namespace quobix {

inline constexpr const char* ProgramTitle = "Quobix";

QString FromBytes(std::string_view text);
// A file path as the file system's bytes.
std::string PathBytes(const QString& path);

class QtUi final : public Ui {
  public:
    explicit QtUi(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }

    // Unattended, each message is written to standard error as "title: text" and
    // answered as Escape would answer it; input boxes and file dialogs are cancelled.
    // By default only on a platform without a screen (offscreen, minimal).
    void SetUnattended(bool on) { unattended_ = on; }
    bool Unattended() const;

    Answer Message(std::string_view text, Buttons buttons, Icon icon,
                   std::string_view title = {}) override;
    std::optional<std::string> Input(std::string_view prompt, std::string_view title,
                                     std::string_view preset) override;
    std::string FileDialog(const FileDialogRequest& request) override;
    void Busy(bool on) override;

  private:
    QWidget* parent_;
    std::optional<bool> unattended_;
};

}  // namespace quobix
