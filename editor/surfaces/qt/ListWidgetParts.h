// Small Qt helpers of the texture, material and assignment dialogs: paths in the file
// system's encoding, long paths shortened in labels (bitmaps: editor/ui/qt/QtBitmapReader).
// Other model texts go through editor/ui/qt/DialogParts.h.
#pragma once

#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QString>
#include <string>

namespace quobix::lists {

inline QString PathText(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// A long path is shortened in the middle to the label's width; the tool tip holds it whole.
inline void SetElided(QLabel* label, const QString& text) {
    label->setText(label->fontMetrics().elidedText(text, Qt::ElideMiddle, label->width()));
    label->setToolTip(text);
}

}  // namespace quobix::lists
