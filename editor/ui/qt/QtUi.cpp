/*
 * Puts messages, text input, file choice and the wait cursor on screen through Qt dialogs.
 * Message, Input and FileDialog first ask Unattended and, if it is true, return at once without
 * opening a window. Otherwise each converts its bytes to QString, remembers the active window,
 * runs a modal box and calls Reactivate before it reads the outcome. Results go back as plain
 * bytes, so callers need no Qt types.
 */
#include "editor/ui/qt/QtUi.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QStringDecoder>
#include <iostream>

namespace quobix {

// Latin-1 gives every byte a character, so the second attempt cannot fail. The bytes C3 A4 decode
// as UTF-8 to "ä"; a lone E4 is invalid UTF-8 and becomes "ä" through Latin-1.
QString FromBytes(std::string_view text) {
    const QByteArrayView bytes(text.data(), static_cast<qsizetype>(text.size()));
    // Stateless makes a sequence cut off at the end of the text an error, instead of being held
    // back for a next call that never comes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = utf8.decode(bytes);
    if (!utf8.hasError()) return decoded;
    return QString::fromLatin1(bytes);
}

std::string PathBytes(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

namespace {

// Without a window manager nobody gives the focus back after a modal box: the window
// that was active before it (a dialog or the main window) takes it again.
void Reactivate(QWidget* before, QWidget* parent) {
    // The parent steps in when no window of the program was active or the earlier one has been
    // hidden meanwhile; with neither, the focus is left alone.
    QWidget* window = before && before->isVisible() ? before : parent;
    if (window) window->activateWindow();
}

QString TitleOf(std::string_view title) {
    return title.empty() ? QString(ProgramTitle) : FromBytes(title);
}

// The answer of Escape (or of closing the box).
Answer EscapeAnswer(Buttons buttons) {
    return buttons == Buttons::Ok      ? Answer::Ok
           : buttons == Buttons::YesNo ? Answer::No
                                       : Answer::Cancel;
}

}  // namespace

bool QtUi::Unattended() const {
    // A value given by SetUnattended wins in both directions; only without one does the platform
    // decide.
    if (unattended_) return *unattended_;
    const QString platform = QGuiApplication::platformName();
    return platform == "offscreen" || platform == "minimal";
}

Answer QtUi::Message(std::string_view text, Buttons buttons, Icon icon, std::string_view title) {
    if (Unattended()) {
        const std::string_view shownTitle = title.empty() ? ProgramTitle : title;
        std::cerr << shownTitle << ": " << text << std::endl;
        // Nobody can agree to anything here, so a YesNo question yields No and a YesNoCancel
        // question yields Cancel. A caller must be able to go on with these answers.
        return EscapeAnswer(buttons);
    }
    QMessageBox box(parent_);
    box.setWindowTitle(TitleOf(title));
    // Qt would otherwise guess the format and could render a text that contains tags as rich text.
    box.setTextFormat(Qt::PlainText);
    box.setText(FromBytes(text));
    switch (icon) {
        case Icon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case Icon::Critical:
            box.setIcon(QMessageBox::Critical);
            break;
        case Icon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
    }
    // Each set names its escape button explicitly, and it must agree with EscapeAnswer, so that
    // attended and unattended runs give the same answer to a dismissed question.
    switch (buttons) {
        case Buttons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            box.setDefaultButton(QMessageBox::Ok);
            box.setEscapeButton(QMessageBox::Ok);
            break;
        case Buttons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::Yes);
            box.setEscapeButton(QMessageBox::No);
            break;
        case Buttons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            box.setDefaultButton(QMessageBox::Yes);
            box.setEscapeButton(QMessageBox::Cancel);
            break;
    }
    // This must be read before exec, because the box itself is the active window while it runs.
    QWidget* before = QApplication::activeWindow();
    box.exec();
    Reactivate(before, parent_);
    switch (box.standardButton(box.clickedButton())) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        case QMessageBox::Cancel:
            return Answer::Cancel;
        case QMessageBox::Ok:
            return Answer::Ok;
        default:
            // Reached when no known button was clicked; it counts as dismissing the box.
            return EscapeAnswer(buttons);
    }
}

std::optional<std::string> QtUi::Input(std::string_view prompt, std::string_view title,
                                       std::string_view preset) {
    if (Unattended()) return std::nullopt;
    bool ok = false;
    QWidget* before = QApplication::activeWindow();
    const QString answer = QInputDialog::getText(parent_, TitleOf(title), FromBytes(prompt),
                                                 QLineEdit::Normal, FromBytes(preset), &ok);
    Reactivate(before, parent_);
    // Cancel gives nullopt, while OK on an empty line gives an empty string, so callers can tell
    // the two apart.
    if (!ok) return std::nullopt;
    // The answer is always UTF-8, even if the preset was shown through the Latin-1 fallback.
    return answer.toStdString();
}

// Returns the path in the file system's encoding. An empty string stands for every way of not
// choosing: unattended, cancelled or nothing selected.
std::string QtUi::FileDialog(const FileDialogRequest& request) {
    if (Unattended()) return {};
    const QString folder = QFile::decodeName(QByteArray::fromStdString(request.initialFolder));
    QFileDialog dialog(parent_, FromBytes(request.title), folder, FromBytes(request.filter));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    if (request.kind == FileDialogRequest::Kind::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // A name typed without extension gets the pattern's: "Level" is saved as "Level.tex".
        const std::string_view filter = request.filter;
        // Only a single plain pattern supplies a suffix: "*.tex" gives "tex", while "*.*" and
        // "*.bmp;*.jpg" give none. The search starts at index 2 to skip the pattern's own star.
        if (filter.size() > 2 && filter.starts_with("*.") &&
            filter.find_first_of("*?; ", 2) == std::string_view::npos)
            dialog.setDefaultSuffix(FromBytes(filter.substr(2)));
    } else if (request.kind == FileDialogRequest::Kind::Folder) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (!request.fileName.empty()) dialog.selectFile(FromBytes(request.fileName));
    QWidget* before = QApplication::activeWindow();
    const int result = dialog.exec();
    Reactivate(before, parent_);
    if (result != QDialog::Accepted) return {};
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return {};
    return PathBytes(chosen.first());
}

// Qt stacks override cursors, so each call with true needs one with false; nested pairs keep the
// wait cursor until the outermost one ends.
void QtUi::Busy(bool on) {
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

}  // namespace quobix
