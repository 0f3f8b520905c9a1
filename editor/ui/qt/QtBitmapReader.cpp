/*
 * Decodes bitmaps through QImage and works out how large a texture may be. ReadImage and Decode
 * share one decoding step and both refuse an image whose size differs from the one found by the
 * header check; ReadImage hands on the QImage, Decode copies it into tightly packed RGBA rows.
 */
#include "editor/ui/qt/QtBitmapReader.h"

#include <QImageReader>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <algorithm>
#include <cstring>

namespace quobix {
namespace {

// Decodes checked bytes; the bytes are freed once decoded.
QImage DecodeBmp(std::string& bytes) {
    QImage image = QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()),
                                    static_cast<int>(bytes.size()), "BMP");
    // Swapping with an empty string releases the buffer, which clear() need not do, so file bytes
    // and pixels are not both held through later conversion.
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
        QOpenGLContext context;
        QOffscreenSurface surface;
        if (context.create()) {
            // The surface takes the format the context really got, since makeCurrent needs the two
            // to be compatible.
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
    // Runs after the inner block has destroyed its context and surface; making another context
    // current had displaced the caller's.
    if (previous && previousSurface) previous->makeCurrent(previousSurface);
    return size;
}

}  // namespace

shared::TextureLimits QtBitmapReader::Limits() {
    static const int glSize = MaxGlTextureSize();
    shared::TextureLimits limits;
    // The device can only lower the preset side limit, never raise it.
    if (glSize > 0) limits.maxSide = std::min(limits.maxSide, static_cast<std::int32_t>(glSize));
    const int megabytes = QImageReader::allocationLimit();  // 0: no limit
    // Megabytes to bytes: 128 becomes 134217728. The shift is done in 64 bits so that large limits
    // do not overflow.
    if (megabytes > 0) limits.maxBytes = std::uint64_t(megabytes) << 20;
    return limits;
}

QImage QtBitmapReader::ReadImage(const std::filesystem::path& bitmap) {
    shared::BmpCheck check;
    std::optional<std::string> bytes = ReadChecked(bitmap, &check);
    if (!bytes) return QImage();
    QImage image = DecodeBmp(*bytes);
    // A failed decode gives a null image of size 0 by 0, so it leaves here as a null image too.
    if (image.width() != check.size.width || image.height() != check.size.height) return QImage();
    return image;
}

std::optional<shared::RgbaImage> QtBitmapReader::Decode(std::string bytes,
                                                        shared::BitmapSize size) {
    QImage image = DecodeBmp(bytes);
    if (image.isNull() || image.width() != size.width || image.height() != size.height)
        return std::nullopt;
    image = std::move(image).convertToFormat(QImage::Format_RGBA8888);  // in place where it can
    if (image.isNull()) return std::nullopt;

    shared::RgbaImage out;
    out.width = image.width();
    out.height = image.height();
    const auto rowBytes = static_cast<std::size_t>(out.width) * 4;
    out.pixels.resize(rowBytes * static_cast<std::size_t>(out.height));
    // Rows are copied singly because QImage sets its own line stride. At width 3 a row has 12
    // bytes and row 2 starts at byte 24.
    for (int y = 0; y < out.height; ++y)
        std::memcpy(out.pixels.data() + rowBytes * static_cast<std::size_t>(y),
                    image.constScanLine(y), rowBytes);
    return out;
}

}  // namespace quobix
