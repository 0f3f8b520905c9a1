// Small Qt helpers of the texture, material and assignment dialogs: paths in the file
// system's encoding, bitmaps read as Windows bitmaps only, long paths shortened in labels.
// Other model texts go through editor/ui/qt/DialogParts.h.
#pragma once

#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QString>
#include <string>

namespace quobix::lists {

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

// A long path is shortened in the middle to the label's width; the tool tip holds it whole.
inline void SetElided(QLabel* label, const QString& text) {
    label->setText(label->fontMetrics().elidedText(text, Qt::ElideMiddle, label->width()));
    label->setToolTip(text);
}

}  // namespace quobix::lists
