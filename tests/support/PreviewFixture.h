// A scripted platform for the preview's set-up (devices, modes, sizes or devices that
// fail, every call recorded), a device wrapper that counts calls made outside the
// platform's use brackets, a bitmap loader that knows which files are missing, and a
// fixture with a scene, its Rv3d and the recording device of the last set-up.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "editor/preview/Rv3d.h"
#include "support/FakeUi.h"
#include "support/RecordingDevice.h"
#include "support/TempFolder.h"

namespace quobix::test {

class FakePlatform;

// Forwards to a RecordingDevice; counts calls (its destruction included) made while
// the platform had no use bracket open.
class CheckedDevice final : public shared::Device {
  public:
    CheckedDevice(FakePlatform& platform, std::int32_t width, std::int32_t height)
        : inner(width, height), platform_(platform) {}
    ~CheckedDevice() override;

    ::test::RecordingDevice inner;

    shared::RendererKind Kind() const override { return inner.Kind(); }
    bool BeginScene() override { return Check(), inner.BeginScene(); }
    bool EndScene() override { return Check(), inner.EndScene(); }
    bool Clear(const shared::D3DRECT& r, std::uint32_t f, shared::D3DCOLOR c, float z) override {
        return Check(), inner.Clear(r, f, c, z);
    }
    bool SetViewport(const shared::D3DVIEWPORT7& v) override {
        return Check(), inner.SetViewport(v);
    }
    bool SetTransform(shared::D3DTRANSFORMSTATETYPE t, const shared::D3DMATRIX& m) override {
        return Check(), inner.SetTransform(t, m);
    }
    bool SetRenderState(shared::D3DRENDERSTATETYPE s, std::uint32_t v) override {
        return Check(), inner.SetRenderState(s, v);
    }
    bool SetTextureStageState(std::int32_t stage, shared::D3DTEXTURESTAGESTATETYPE t,
                              std::uint32_t v) override {
        return Check(), inner.SetTextureStageState(stage, t, v);
    }
    bool SetLight(std::int32_t i, const shared::D3DLIGHT7& l) override {
        return Check(), inner.SetLight(i, l);
    }
    bool LightEnable(std::int32_t i, bool on) override { return Check(), inner.LightEnable(i, on); }
    bool SetMaterial(const shared::D3DMATERIAL7& m) override {
        return Check(), inner.SetMaterial(m);
    }
    shared::TextureHandle CreateTexture(const shared::RgbaImage& image,
                                        std::optional<shared::D3DCOLOR> key) override {
        return Check(), inner.CreateTexture(image, key);
    }
    void ReleaseTexture(shared::TextureHandle t) override {
        Check();
        inner.ReleaseTexture(t);
    }
    bool SetTexture(std::int32_t stage, shared::TextureHandle t) override {
        return Check(), inner.SetTexture(stage, t);
    }
    bool DrawPrimitive(shared::D3DPRIMITIVETYPE type, const shared::D3DVERTEX* v,
                       std::int32_t count) override {
        return Check(), inner.DrawPrimitive(type, v, count);
    }

  private:
    void Check();
    FakePlatform& platform_;
};

class FakePlatform final : public Platform3D {
  public:
    bool rootWorks = true;
    std::optional<std::vector<std::string>> devices = std::vector<std::string>{HalDevice};
    std::optional<std::vector<DisplayMode>> modes =
        std::vector<DisplayMode>{{640, 480, 32}, {800, 600, 32}, {1024, 768, 32}};
    std::set<std::pair<int, int>> failingSizes;  // the target cannot be made at these
    bool noZBuffer = false;
    std::set<std::string> failingDevices;

    std::vector<std::string> calls;  // "CreateRoot", "CreateSurfaces 800x600", ...
    int useDepth = 0;
    int callsOutsideUse = 0;
    int presents = 0;
    int devicesAlive = 0;
    CheckedDevice* device = nullptr;  // the device made last while it lives
    std::pair<int, int> target{0, 0};

    bool CreateRoot() override {
        calls.push_back("CreateRoot");
        return rootWorks;
    }
    void ReleaseRoot() override { calls.push_back("ReleaseRoot"); }
    std::optional<std::vector<std::string>> EnumDevices() override { return devices; }
    std::optional<std::vector<DisplayMode>> EnumDisplayModes() override { return modes; }
    SurfaceResult CreateSurfaces(std::int32_t width, std::int32_t height) override {
        calls.push_back("CreateSurfaces " + std::to_string(width) + "x" + std::to_string(height));
        if (noZBuffer) return SurfaceResult::NoZBuffer;
        if (failingSizes.count({width, height})) return SurfaceResult::Failed;
        target = {width, height};
        return SurfaceResult::Ok;
    }
    std::unique_ptr<shared::Device> CreateDevice(std::string_view devGuid) override {
        calls.push_back("CreateDevice " + std::string(devGuid));
        if (failingDevices.count(std::string(devGuid))) return nullptr;
        if (useDepth == 0) ++callsOutsideUse;
        auto made = std::make_unique<CheckedDevice>(*this, target.first, target.second);
        device = made.get();
        ++devicesAlive;
        return made;
    }
    void BeginUse() override { ++useDepth; }
    void EndUse() override { --useDepth; }
    void Present(shared::Device&) override {
        if (useDepth == 0) ++callsOutsideUse;
        ++presents;
    }

    // Calls whose text begins with prefix.
    int Count(std::string_view prefix) const {
        int n = 0;
        for (const auto& c : calls)
            n += c.rfind(prefix, 0) == 0;
        return n;
    }
    ::test::RecordingDevice& Dev() { return device->inner; }
};

inline CheckedDevice::~CheckedDevice() {
    Check();
    --platform_.devicesAlive;
    if (platform_.device == this) platform_.device = nullptr;
}

inline void CheckedDevice::Check() {
    if (platform_.useDepth == 0) ++platform_.callsOutsideUse;
}

// A 2 x 2 picture for every file except the missing ones (by file name).
class FakeBitmaps final : public shared::BitmapReader {
  public:
    std::set<std::string> missing;
    std::map<std::string, shared::BitmapSize> sizes;  // the header's size; else 2 x 2
    std::vector<std::filesystem::path> loaded;

    std::optional<shared::BitmapSize> SizeOf(const std::filesystem::path& path) override {
        if (missing.count(path.filename().string())) return std::nullopt;
        const auto it = sizes.find(path.filename().string());
        return it == sizes.end() ? shared::BitmapSize{2, 2} : it->second;
    }

    std::optional<shared::RgbaImage> Load(const std::filesystem::path& path) override {
        loaded.push_back(path);
        if (missing.count(path.filename().string())) return std::nullopt;
        shared::RgbaImage image;
        image.width = image.height = 2;
        image.pixels.assign(16, 200);
        return image;
    }
};

// Counts like CountingListener and runs onRedraw, as the main window's Redraw does.
struct RedrawingListener : CountingListener {
    std::function<void()> onRedraw;
    void Redraw() override {
        CountingListener::Redraw();
        if (onRedraw) onRedraw();
    }
};

class PreviewFixture : public ::testing::Test {
  protected:
    // Start3D with the platform as scripted so far.
    void Start() {
        ASSERT_TRUE(rv3d->Start3D()) << (ui.messages.empty() ? "" : ui.messages[0].text);
    }
    ::test::RecordingDevice& Dev() { return platform.Dev(); }
    // Appends a unit square in the plane z = 0 facing -z (seen from the front by the
    // preview camera), with its assignments.
    Integer Square(Integer tex, Integer mat, Long visibility = 3, float x = 0) {
        AddPoly(*cad, svc, {x, 0, 0}, {x, 1, 0}, {x + 1, 1, 0}, {x + 1, 0, 0}, true, visibility);
        Poly& poly = cad->Scene.Polys[static_cast<std::size_t>(cad->Scene.PolyCnt - 1)];
        poly.TexIndex = tex;
        poly.MatIndex = mat;
        return static_cast<Integer>(cad->Scene.PolyCnt - 1);
    }
    // Writes an editor texture list of these bitmap names (colour 0.5, 0, 1) and
    // makes it the scene's.
    void TextureList(const std::vector<std::string>& names) {
        std::string text = std::to_string(names.size()) + "\r\n";
        for (const auto& name : names)
            text += "\"" + name + "\"\r\n0.5\r\n0\r\n1\r\n";
        const auto path = folder / "Textures" / "Scene.tex";
        ::test::WriteText(path, text);
        cad->Scene.TexFile = path.string();
    }
    // An editor material list of `count` materials: material k has emissive red k / 100.
    void MaterialList(int count) {
        std::string text = std::to_string(count) + "\r\n";
        for (int k = 0; k < count; ++k) {
            text += "\"Mat " + std::to_string(k) + "\"\r\n";
            // ambient a r g b, diffuse a r g b, emissive a r g b, power, specular a r g b
            text += "0\r\n0.25\r\n0.25\r\n0.25\r\n0\r\n0.5\r\n0.5\r\n0.5\r\n0\r\n" +
                    std::to_string(k / 100.0) + "\r\n0\r\n0\r\n2\r\n0\r\n1\r\n1\r\n1\r\n";
        }
        const auto path = folder / "Materials" / "Scene.mat";
        ::test::WriteText(path, text);
        cad->Scene.MatFile = path.string();
    }

    ::test::TempFolder folder;
    FakeUi ui;
    RedrawingListener app;
    Services svc{ui, app, folder.Path()};
    std::unique_ptr<CadModul> cad = std::make_unique<CadModul>(15);
    FakePlatform platform;
    FakeBitmaps bitmaps;
    std::unique_ptr<Rv3d> rv3d = std::make_unique<Rv3d>(*cad, svc, platform, bitmaps);
};

}  // namespace quobix::test
