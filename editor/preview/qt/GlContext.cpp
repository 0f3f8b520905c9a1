/*
 * Makes and owns an OpenGL context together with the off-screen surface it is bound to. Create has
 * to succeed before the rest has an effect; until then MakeCurrent fails and the queries return
 * empty values. Both objects are stored together at the end of Create and dropped together in
 * Destroy.
 */
#include "editor/preview/qt/GlContext.h"

#include <QOpenGLFunctions>
#include <QSurfaceFormat>
#include <algorithm>

namespace quobix {

GlContext::~GlContext() {
    Destroy();
}

bool GlContext::Create() {
    // A second call keeps the existing context.
    if (context_) return true;
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setDepthBufferSize(24);

    auto context = std::make_unique<QOpenGLContext>();
    context->setFormat(format);
    if (!context->create()) return false;
    // The driver may hand out another version than the one requested, so the real one is checked:
    // 3.2 is refused, 4.1 passes.
    const QSurfaceFormat got = context->format();
    if (got.majorVersion() < 3 || (got.majorVersion() == 3 && got.minorVersion() < 3)) return false;

    auto surface = std::make_unique<QOffscreenSurface>();
    surface->setFormat(got);
    surface->create();
    if (!surface->isValid()) return false;
    // A trial binding, undone at once, so Create does not leave the new context current.
    if (!context->makeCurrent(surface.get())) return false;
    context->doneCurrent();
    context_ = std::move(context);
    surface_ = std::move(surface);
    return true;
}

void GlContext::Destroy() {
    // The context is unbound and deleted before the surface it was bound to.
    if (context_) context_->doneCurrent();
    context_.reset();
    if (surface_) surface_->destroy();
    surface_.reset();
}

bool GlContext::MakeCurrent() {
    if (!context_) return false;
    // Skips the switch when this context is already current on its own surface.
    if (QOpenGLContext::currentContext() == context_.get() && context_->surface() == surface_.get())
        return true;
    return context_->makeCurrent(surface_.get());
}

void GlContext::DoneCurrent() {
    // Another context that is current is left alone.
    if (context_ && QOpenGLContext::currentContext() == context_.get()) context_->doneCurrent();
}

QString GlContext::Renderer() {
    if (!MakeCurrent()) return {};
    const auto* text =
        reinterpret_cast<const char*>(context_->functions()->glGetString(GL_RENDERER));
    return text ? QString::fromLatin1(text) : QString();
}

int GlContext::MaxTargetSize() {
    if (!MakeCurrent()) return 0;
    QOpenGLFunctions* gl = context_->functions();
    GLint renderbuffer = 0;
    GLint viewport[2] = {0, 0};
    gl->glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    gl->glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    // The smallest limit counts: 16384 for render buffers with a 32768 x 32768 viewport gives
    // 16384.
    return std::min({static_cast<int>(renderbuffer), static_cast<int>(viewport[0]),
                     static_cast<int>(viewport[1])});
}

}  // namespace quobix
