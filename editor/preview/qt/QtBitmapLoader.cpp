/*
 * Decodes a BMP file into a tightly packed RGBA buffer; a file that cannot be opened, read or
 * converted gives nullopt.
 */
#include "editor/preview/qt/QtBitmapLoader.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <cstring>

namespace quobix {

std::optional<shared::RgbaImage> QtBitmapLoader::Load(const std::filesystem::path& path) {
    if (path.empty()) return std::nullopt;
    QFile file(QFile::decodeName(path.string().c_str()));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QImageReader reader(&file, "bmp");
    // Without this Qt would go by the content and could accept other image formats.
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (image.isNull()) return std::nullopt;
    image = image.convertToFormat(QImage::Format_RGBA8888);
    if (image.isNull()) return std::nullopt;

    shared::RgbaImage out;
    out.width = image.width();
    out.height = image.height();
    const auto rowBytes = static_cast<std::size_t>(out.width) * 4;
    out.pixels.resize(rowBytes * static_cast<std::size_t>(out.height));
    // Rows are copied one by one, so the result does not depend on the row stride of QImage. A 3 x
    // 2 image has 12 bytes per row and 24 in all.
    for (int y = 0; y < out.height; ++y)
        std::memcpy(out.pixels.data() + rowBytes * static_cast<std::size_t>(y),
                    image.constScanLine(y), rowBytes);
    return out;
}

}  // namespace quobix
