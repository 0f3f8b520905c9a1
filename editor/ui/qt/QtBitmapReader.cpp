#include "editor/ui/qt/QtBitmapReader.h"

#include <QFile>
#include <QImageReader>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <algorithm>
#include <cstring>

namespace quobix {
namespace {

// Reads a whole Windows bitmap with reader, or leaves reader without a device.
class CheckedBmp {
  public:
    explicit CheckedBmp(const std::filesystem::path& bitmap)
        : file_(QFile::decodeName(QByteArray::fromStdString(bitmap.string()))) {
        if (bitmap.empty() || !file_.open(QIODevice::ReadOnly)) return;
        const QByteArray header = file_.peek(static_cast<qint64>(shared::BmpHeaderBytes));
        if (!shared::IsCompleteBmp(
                std::string_view(header.constData(), static_cast<std::size_t>(header.size())),
                static_cast<std::uintmax_t>(file_.size())))
            return;
        reader_.setDevice(&file_);
        reader_.setFormat("bmp");
        reader_.setAutoDetectImageFormat(false);
    }
    // Null device: the file is missing or not a whole Windows bitmap.
    QImageReader* Reader() { return reader_.device() && reader_.canRead() ? &reader_ : nullptr; }

  private:
    QFile file_;
    QImageReader reader_;
};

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
    static const int glSize = MaxGlTextureSize();
    shared::TextureLimits limits;
    if (glSize > 0) limits.maxSide = std::min(limits.maxSide, static_cast<std::int32_t>(glSize));
    const int megabytes = QImageReader::allocationLimit();  // 0: no limit
    if (megabytes > 0) limits.maxBytes = std::uint64_t(megabytes) << 20;
    return limits;
}

std::optional<shared::BitmapSize> QtBitmapReader::SizeOf(const std::filesystem::path& bitmap) {
    CheckedBmp bmp(bitmap);
    QImageReader* reader = bmp.Reader();
    if (!reader) return std::nullopt;
    const QSize size = reader->size();
    if (!size.isValid()) return std::nullopt;
    return shared::BitmapSize{size.width(), size.height()};
}

QImage QtBitmapReader::ReadImage(const std::filesystem::path& bitmap) {
    CheckedBmp bmp(bitmap);
    QImageReader* reader = bmp.Reader();
    return reader ? reader->read() : QImage();
}

std::optional<shared::RgbaImage> QtBitmapReader::Load(const std::filesystem::path& bitmap) {
    QImage image = ReadImage(bitmap);
    if (image.isNull()) return std::nullopt;
    image = image.convertToFormat(QImage::Format_RGBA8888);
    if (image.isNull()) return std::nullopt;

    shared::RgbaImage out;
    out.width = image.width();
    out.height = image.height();
    const auto rowBytes = static_cast<std::size_t>(out.width) * 4;
    out.pixels.resize(rowBytes * static_cast<std::size_t>(out.height));
    for (int y = 0; y < out.height; ++y)
        std::memcpy(out.pixels.data() + rowBytes * static_cast<std::size_t>(y),
                    image.constScanLine(y), rowBytes);
    return out;
}

}  // namespace quobix
