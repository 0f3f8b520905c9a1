/*
 * Reports a bitmap's width and height, or nullopt when the file cannot be opened or read as BMP,
 * or has no valid size.
 */
#include "editor/surfaces/qt/QtBitmapInfo.h"

#include <QFile>
#include <QImageReader>

namespace quobix {

std::optional<BitmapSize> QtBitmapInfo::SizeOf(const std::filesystem::path& bitmap) {
    QFile file(QFile::decodeName(bitmap.string().c_str()));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QImageReader reader(&file, "bmp");
    // Otherwise Qt could detect and accept another format.
    reader.setAutoDetectImageFormat(false);
    if (!reader.canRead()) return std::nullopt;
    const QSize size = reader.size();
    if (!size.isValid()) return std::nullopt;
    return BitmapSize{size.width(), size.height()};
}

}  // namespace quobix
