// Small Qt helpers of the texture, material and assignment dialogs: texts of the form
// models onto controls, and bitmaps read as Windows bitmaps only. Names are bytes shown as Latin-1;
// paths use the file system's encoding.
#pragma once

#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <string>

namespace quobix::lists {

inline QString Latin1(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string Bytes(const QString& text) {
    return text.toLatin1().toStdString();
}

inline QString PathText(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// A Windows bitmap, whatever else the file might be read as; a null image otherwise.
inline QImage ReadBmp(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QImageReader reader(&file, "bmp");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// Rewriting an unchanged text would move the cursor while the user types.
inline void SetText(QLineEdit* edit, const QString& text) {
    if (edit->text() != text) edit->setText(text);
}

// A long path is shortened in the middle to the label's width; the tool tip holds it whole.
inline void SetElided(QLabel* label, const QString& text) {
    label->setText(label->fontMetrics().elidedText(text, Qt::ElideMiddle, label->width()));
    label->setToolTip(text);
}

}  // namespace quobix::lists
