/*
 * Gives Rv3d its platform on top of one off-screen OpenGL context. CreateRoot makes the context,
 * CreateSurfaces only checks and remembers the size in target_, and CreateDevice builds the device
 * for that size. Each use of the context sits between BeginUse and EndUse, which may be nested.
 * Present reads the finished frame back and hands it to the callback as an image.
 */
#include "editor/preview/qt/QtPlatform3D.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "shared/render/gl/GlDevice.h"

namespace quobix {

// Without a renderer name the list is empty, and Rv3d::Init3D then finds no device and fails.
std::vector<std::string> DeviceIdsFor(const QString& renderer) {
    if (renderer.isEmpty()) return {};
    const bool software =
        shared::RendererKindOf(renderer.toStdString()) == shared::RendererKind::Software;
    return {software ? RgbDevice : HalDevice};
}

// Offers the common sizes that fit the screen plus the screen's own size, once, ordered by width
// and then height. A 1366 x 768 screen gets 1360 x 768 and, after it, 1366 x 768. An empty screen
// size gives an empty list.
std::vector<DisplayMode> DisplayModesFor(QSize screenPixels) {
    static constexpr QSize Common[] = {
        {320, 200},   {320, 240},   {400, 300},   {512, 384},   {640, 400},   {640, 480},
        {800, 600},   {1024, 768},  {1152, 864},  {1280, 720},  {1280, 768},  {1280, 800},
        {1280, 960},  {1280, 1024}, {1360, 768},  {1440, 900},  {1600, 900},  {1600, 1200},
        {1680, 1050}, {1920, 1080}, {1920, 1200}, {2560, 1440}, {2560, 1600}, {3840, 2160},
    };
    std::vector<QSize> sizes;
    for (const QSize& size : Common)
        if (size.width() <= screenPixels.width() && size.height() <= screenPixels.height())
            sizes.push_back(size);
    if (screenPixels.width() > 0 && screenPixels.height() > 0 &&
        std::find(sizes.begin(), sizes.end(), screenPixels) == sizes.end())
        sizes.push_back(screenPixels);
    std::sort(sizes.begin(), sizes.end(), [](const QSize& a, const QSize& b) {
        return a.width() != b.width() ? a.width() < b.width() : a.height() < b.height();
    });
    std::vector<DisplayMode> modes;
    for (const QSize& size : sizes)
        modes.push_back({size.width(), size.height(), 32});
    return modes;
}

QtPlatform3D::QtPlatform3D(std::function<void(const QImage&)> present)
    : present_(std::move(present)) {}

QtPlatform3D::~QtPlatform3D() {
    ReleaseRoot();
}

bool QtPlatform3D::CreateRoot() {
    if (!context_.Create()) return false;
    BeginUse();
    // The name is kept, so EnumDevices needs no current context.
    renderer_ = context_.Renderer();
    EndUse();
    return true;
}

void QtPlatform3D::ReleaseRoot() {
    target_ = QSize();
    context_.Destroy();
    // The context is gone, so no use counts any more; an EndUse still to come finds 0 and does
    // nothing.
    useDepth_ = 0;
}

std::optional<std::vector<std::string>> QtPlatform3D::EnumDevices() {
    if (!context_.Exists()) return std::nullopt;
    return DeviceIdsFor(renderer_);
}

std::optional<std::vector<DisplayMode>> QtPlatform3D::EnumDisplayModes() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // An empty list and not nullopt: Init3D treats nullopt as fatal but goes on with a default
    // resolution when the list is empty.
    if (!screen) return std::vector<DisplayMode>{};
    // Qt gives the size in device-independent pixels: 1280 x 720 at a ratio of 1.5 is 1920 x 1080
    // real ones.
    return DisplayModesFor(screen->size() * screen->devicePixelRatio());
}

SurfaceResult QtPlatform3D::CreateSurfaces(std::int32_t width, std::int32_t height) {
    // A 3.3 core context always has 24-bit depth render buffers, so the depth buffer
    // never lacks a format here; what can fail is the size.
    if (!context_.Exists() || width <= 0 || height <= 0) return SurfaceResult::Failed;
    BeginUse();
    const int maxSize = context_.MaxTargetSize();
    EndUse();
    if (width > maxSize || height > maxSize) return SurfaceResult::Failed;
    // Set only after all checks, so a refused size leaves the earlier target as it was.
    target_ = QSize(width, height);
    return SurfaceResult::Ok;
}

std::unique_ptr<shared::Device> QtPlatform3D::CreateDevice(std::string_view) {
    // The context has one renderer; the identifiers only name it, so every one of them
    // gets a device on it.
    if (!context_.Exists() || target_.isEmpty()) return nullptr;
    BeginUse();
    std::string error;
    std::unique_ptr<shared::Device> device =
        shared::GlDevice::Create(target_.width(), target_.height(), error);
    EndUse();
    return device;
}

// Only the outermost use makes the context current. In a nested pair the depth goes 0, 1, 2, 1, 0,
// and the inner EndUse leaves the context current for the outer user.
void QtPlatform3D::BeginUse() {
    if (useDepth_++ == 0) context_.MakeCurrent();
}

void QtPlatform3D::EndUse() {
    if (useDepth_ > 0 && --useDepth_ == 0) context_.DoneCurrent();
}

void QtPlatform3D::Present(shared::Device& device) {
    auto* gl = dynamic_cast<shared::GlDevice*>(&device);
    if (!gl || !present_) return;
    BeginUse();
    const shared::RgbaImage pixels = gl->ReadPixels();
    EndUse();
    if (pixels.width <= 0 || pixels.height <= 0) return;
    // The QImage refers to the bytes in pixels without copying them. They live until this method
    // returns, so a callback that keeps the image must make a deep copy.
    const QImage image(pixels.pixels.data(), pixels.width, pixels.height, pixels.width * 4,
                       QImage::Format_RGBA8888);
    present_(image);
}

}  // namespace quobix
