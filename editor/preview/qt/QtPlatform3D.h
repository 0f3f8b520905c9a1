// The preview's platform on Qt and OpenGL: one GL context (GlContext) is the root
// object, its GL_RENDERER decides the device kind (llvmpipe and softpipe count as the
// software device, any other renderer as the hardware one), the display modes come
// from the screen, and devices are GlDevices of the chosen resolution on that context.
// Presenting reads the render target back and hands it to `present`. Owned by the
// preview host; GUI thread only.
#pragma once

#include <QImage>
#include <QSize>
#include <functional>

#include "editor/preview/Platform3D.h"
#include "editor/preview/qt/GlContext.h"

namespace quobix {

// The device identifiers of a GL renderer.
std::vector<std::string> DeviceIdsFor(const QString& renderer);

// The screen's own size and the common sizes that fit on it, ascending, 32 bits each.
std::vector<DisplayMode> DisplayModesFor(QSize screenPixels);

class QtPlatform3D final : public Platform3D {
  public:
    // present receives the render target as read back, top row first.
    explicit QtPlatform3D(std::function<void(const QImage&)> present = {});
    ~QtPlatform3D() override;

    void SetPresent(std::function<void(const QImage&)> present) { present_ = std::move(present); }
    QString Renderer() const { return renderer_; }

    bool CreateRoot() override;
    void ReleaseRoot() override;
    std::optional<std::vector<std::string>> EnumDevices() override;
    std::optional<std::vector<DisplayMode>> EnumDisplayModes() override;
    SurfaceResult CreateSurfaces(std::int32_t width, std::int32_t height) override;
    std::unique_ptr<shared::Device> CreateDevice(std::string_view devGuid) override;
    void BeginUse() override;
    void EndUse() override;
    void Present(shared::Device& device) override;

  private:
    GlContext context_;
    QString renderer_;
    std::function<void(const QImage&)> present_;
    QSize target_;
    int useDepth_ = 0;
};

}  // namespace quobix
