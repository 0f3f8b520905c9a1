/*
 * Turns bitmap bytes into a QImage or into packed RGBA rows, and reports the largest texture the
 * device takes. Both routes decode through DecodeBmp and then compare the decoded width and height
 * with the expected ones, so a picture that Qt reads differently is refused. For the RGBA route,
 * Decode sizes the output buffer first and CopyRgba fills it row by row. The OpenGL maximum is the
 * one value kept between calls.
 */
#include "editor/ui/qt/QtBitmapReader.h"

#include <QImageReader>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <algorithm>

namespace quobix {
namespace {

// Decodes checked bytes; the bytes are freed once decoded.
QImage DecodeBmp(std::string& bytes) {
    QImage image = QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()),
                                    static_cast<int>(bytes.size()), "BMP");
    // Swapping with an empty string gives the memory back at once; clear() may keep the capacity,
    // leaving file and pixels in memory together.
    std::string().swap(bytes);
    return image;
}

// GL_MAX_TEXTURE_SIZE of a context made for the question; 0 without OpenGL. The
// context current before is current again afterwards.
int MaxGlTextureSize() {
    QOpenGLContext* previous = QOpenGLContext::currentContext();
    QSurface* previousSurface = previous ? previous->surface() : nullptr;
    int size = 0;
    {
        // The inner scope destroys the context and surface before the previous context is made
        // current again below.
        QOpenGLContext context;
        QOffscreenSurface surface;
        if (context.create()) {
            surface.setFormat(context.format());
            surface.create();
            if (surface.isValid() && context.makeCurrent(&surface)) {
                GLint value = 0;
                context.functions()->glGetIntegerv(GL_MAX_TEXTURE_SIZE, &value);
                size = static_cast<int>(value);
                context.doneCurrent();
            }
        }
    }
    if (previous && previousSurface) previous->makeCurrent(previousSurface);
    return size;
}

}  // namespace

shared::TextureLimits QtBitmapReader::Limits() {
    // The first call pays for the query; later calls reuse its answer, even a 0, which leaves
    // maxSide at its default.
    static const int glSize = MaxGlTextureSize();
    shared::TextureLimits limits;
    if (glSize > 0) limits.maxSide = std::min(limits.maxSide, static_cast<std::int32_t>(glSize));
    const int megabytes = QImageReader::allocationLimit();  // 0: no limit
    // Megabytes to bytes: a limit of 256 gives 268,435,456. The shift is done in 64 bits, so large
    // limits don't overflow an int.
    if (megabytes > 0) limits.maxBytes = std::uint64_t(megabytes) << 20;
    return limits;
}

QImage QtBitmapReader::ReadImage(const std::filesystem::path& bitmap) {
    shared::BmpCheck check;
    std::optional<std::string> bytes = ReadChecked(bitmap, &check);
    if (!bytes) return QImage();
    QImage image = DecodeBmp(*bytes);
    // A failed decode ends here too: a null image is 0 by 0, which differs from the checked size.
    if (image.width() != check.size.width || image.height() != check.size.height) return QImage();
    return image;
}

namespace {

// Writes the channels in memory order R, G, B, A on any byte order: 0x80FF4020 becomes FF 40 20
// 80.
void PutRgba(std::uint8_t* to, QRgb colour) {
    to[0] = static_cast<std::uint8_t>(qRed(colour));
    to[1] = static_cast<std::uint8_t>(qGreen(colour));
    to[2] = static_cast<std::uint8_t>(qBlue(colour));
    to[3] = static_cast<std::uint8_t>(qAlpha(colour));
}

// The decoded image's pixels written straight into out's RGBA rows: no converted copy
// of the whole image is made on the way (only for formats a bitmap rarely decodes to).
bool CopyRgba(QImage image, shared::RgbaImage& out) {
    const auto width = static_cast<std::size_t>(out.width);
    const auto rowBytes = width * 4;
    switch (image.format()) {
        case QImage::Format_Indexed8: {
            // An index beyond the colour table becomes opaque black instead of reading past the
            // table's end.
            const QList<QRgb> table = image.colorTable();
            for (int y = 0; y < out.height; ++y) {
                const uchar* line = image.constScanLine(y);
                std::uint8_t* row = out.pixels.data() + rowBytes * static_cast<std::size_t>(y);
                for (std::size_t x = 0; x < width; ++x)
                    PutRgba(row + 4 * x,
                            line[x] < table.size() ? table[line[x]] : qRgba(0, 0, 0, 255));
            }
            return true;
        }
        case QImage::Format_Mono:
        case QImage::Format_MonoLSB: {
            const QList<QRgb> table = image.colorTable();
            for (int y = 0; y < out.height; ++y) {
                std::uint8_t* row = out.pixels.data() + rowBytes * static_cast<std::size_t>(y);
                for (int x = 0; x < out.width; ++x) {
                    // pixelIndex hides the bit order, the one difference between the two one-bit
                    // formats.
                    const int index = image.pixelIndex(x, y);
                    PutRgba(row + 4 * static_cast<std::size_t>(x),
                            index < table.size() ? table[index] : qRgba(0, 0, 0, 255));
                }
            }
            return true;
        }
        case QImage::Format_RGB32:
        case QImage::Format_ARGB32:
            break;
        default:
            // Other formats become ARGB32, so the loop below can read each pixel as one QRgb.
            image = std::move(image).convertToFormat(QImage::Format_ARGB32);
            if (image.isNull()) return false;
            break;
    }
    // RGB32 carries no alpha of its own, so its top byte is forced to 255; ARGB32 keeps the alpha
    // it has.
    const bool opaque = image.format() == QImage::Format_RGB32;
    for (int y = 0; y < out.height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        std::uint8_t* row = out.pixels.data() + rowBytes * static_cast<std::size_t>(y);
        for (std::size_t x = 0; x < width; ++x)
            PutRgba(row + 4 * x, opaque ? (line[x] | 0xFF000000u) : line[x]);
    }
    return true;
}

}  // namespace

std::optional<shared::RgbaImage> QtBitmapReader::Decode(std::string bytes,
                                                        shared::BitmapSize size) {
    QImage image = DecodeBmp(bytes);
    if (image.isNull() || image.width() != size.width || image.height() != size.height)
        return std::nullopt;
    shared::RgbaImage out;
    out.width = image.width();
    out.height = image.height();
    // Multiplied as size_t: 32768 by 16384 pixels need 2,147,483,648 bytes, one more than a 32-bit
    // int holds.
    out.pixels.resize(static_cast<std::size_t>(out.width) * 4 *
                      static_cast<std::size_t>(out.height));
    if (!CopyRgba(std::move(image), out)) return std::nullopt;
    return out;
}

}  // namespace quobix
