// The OpenGL context the preview's device renders with: an off-screen surface and a
// 3.3 core context with a 24-bit depth buffer, made current around every use of the
// device and released with it. It never draws to a window itself. Owned by the
// preview's Qt platform; GUI thread only.
#pragma once

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QString>
#include <memory>

namespace quobix {

class GlContext {
  public:
    GlContext() = default;
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    // False when no 3.3 core context can be made (the context then stays absent).
    bool Create();
    // Done with the context: it and its surface are destroyed.
    void Destroy();
    bool Exists() const { return context_ != nullptr; }

    bool MakeCurrent();
    void DoneCurrent();

    // GL_RENDERER; these two make the context current and leave it so.
    QString Renderer();
    // Largest side of a render target, 0 without a context.
    int MaxTargetSize();

  private:
    std::unique_ptr<QOffscreenSurface> surface_;
    std::unique_ptr<QOpenGLContext> context_;
};

}  // namespace quobix
