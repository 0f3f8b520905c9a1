// What the preview's Direct3D-like set-up asks of the platform: the root objects, the
// device identifiers and display modes it reports, the off-screen render target with
// its depth buffer, devices on that target, and presenting the target into the view.
// Sizes in pixels. The Qt host implements it on one OpenGL context; tests script it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/render/Device.h"

namespace quobix {

inline constexpr const char* HalDevice = "IID_IDirect3DHALDevice";
inline constexpr const char* RgbDevice = "IID_IDirect3DRGBDevice";
inline constexpr const char* RefDevice = "IID_IDirect3DREFDevice";

// One display mode as the platform reports it; depth and refresh play no part.
struct DisplayMode {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t bitsPerPixel = 32;
};

enum class SurfaceResult {
    Ok,
    Failed,     // the render target cannot be made at that size
    NoZBuffer,  // no depth-buffer format
};

class Platform3D {
  public:
    virtual ~Platform3D() = default;

    // The root objects (DirectDraw and Direct3D); false when there is no usable platform.
    virtual bool CreateRoot() = 0;
    // Releases the root objects together with the render target; safe to call twice.
    virtual void ReleaseRoot() = 0;

    // Identifier strings of the devices, in the order met; nullopt when the
    // enumeration fails.
    virtual std::optional<std::vector<std::string>> EnumDevices() = 0;
    // nullopt when the enumeration fails.
    virtual std::optional<std::vector<DisplayMode>> EnumDisplayModes() = 0;

    // The off-screen render target of width x height with its depth buffer.
    virtual SurfaceResult CreateSurfaces(std::int32_t width, std::int32_t height) = 0;
    // A device of the identifier on the render target; nullptr when it cannot be made.
    virtual std::unique_ptr<shared::Device> CreateDevice(std::string_view devGuid) = 0;

    // Bracket every use of a device the platform made, its destruction included (the
    // OpenGL context is made current); brackets may nest.
    virtual void BeginUse() {}
    virtual void EndUse() {}

    // Copies the whole render target of the device, stretched, into the view.
    virtual void Present(shared::Device& device) = 0;
};

// BeginUse ... EndUse for a scope.
class DeviceUse {
  public:
    explicit DeviceUse(Platform3D& platform) : platform_(platform) { platform_.BeginUse(); }
    ~DeviceUse() { platform_.EndUse(); }
    DeviceUse(const DeviceUse&) = delete;
    DeviceUse& operator=(const DeviceUse&) = delete;

  private:
    Platform3D& platform_;
};

}  // namespace quobix
