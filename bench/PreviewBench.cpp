// Preview figures on an off-screen OpenGL context (SDL, EGL; llvmpipe without a GPU):
// one frame of 10 000 textured polygons at 640 x 480 against one draw call of all their
// vertices with one state, and the memory the frames leave behind.
#include <SDL.h>
#include <epoxy/gl.h>

#include <fstream>
#include <string>

#include "Figures.h"
#include "Scenes.h"
#include "editor/preview/Rv3d.h"
#include "shared/formats/ListFiles.h"
#include "shared/render/gl/GlDevice.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

// The preview's platform on the current context; presenting waits for the frame.
class BenchPlatform final : public Platform3D {
  public:
    bool CreateRoot() override { return true; }
    void ReleaseRoot() override {}
    std::optional<std::vector<std::string>> EnumDevices() override {
        return std::vector<std::string>{RgbDevice};
    }
    std::optional<std::vector<DisplayMode>> EnumDisplayModes() override {
        return std::vector<DisplayMode>{{640, 480, 32}};
    }
    // Only notes the size; CreateDevice hands it on, so a size set after the device is made does
    // not reach that device.
    SurfaceResult CreateSurfaces(std::int32_t w, std::int32_t h) override {
        width_ = w;
        height_ = h;
        return SurfaceResult::Ok;
    }
    // The device takes no window: it works on the GL context that main has made current, which
    // must therefore exist before Start runs.
    std::unique_ptr<shared::Device> CreateDevice(std::string_view) override {
        std::string error;
        return shared::GlDevice::Create(width_, height_, error);
    }
    // glFinish returns only when GL has carried out every command given so far. Without it a timed
    // frame could end with its drawing still queued.
    void Present(shared::Device&) override { glFinish(); }

  private:
    std::int32_t width_ = 640, height_ = 480;
};

// Every bitmap a 64 x 64 checker of its own colour.
class CheckerBitmaps final : public shared::BitmapReader {
  public:
    // Must give the same size as the image Load builds.
    std::optional<shared::BitmapSize> SizeOf(const fs::path&) override {
        return shared::BitmapSize{64, 64};
    }
    // Reads no file, so any path succeeds; the path only picks the colours, and the same path
    // gives the same picture throughout a run.
    std::optional<shared::RgbaImage> Load(const fs::path& path) override {
        shared::RgbaImage image{64, 64, std::vector<std::uint8_t>(64 * 64 * 4)};
        const auto seed = std::uint8_t(std::hash<std::string>{}(path.string()));
        for (int i = 0; i < 64 * 64; ++i) {
            // Squares of 8 x 8 texels: i = 0 gives 0 + 0, dark; i = 8 gives 1 + 0, light; i = 512
            // is the start of row 8 and gives 0 + 1, light; i = 520 gives 1 + 1, dark again.
            const bool dark = ((i % 64) / 8 + (i / 64) / 8) % 2 == 0;
            std::uint8_t* p = &image.pixels[std::size_t(i) * 4];
            p[0] = dark ? seed : 255;
            p[1] = dark ? 80 : 200;
            p[2] = dark ? 40 : std::uint8_t(255 - seed);
            p[3] = 255;
        }
        return image;
    }
};

// The resident memory of this process in kB, read word by word: the first word of a line is its
// key, and the rest of a line with another key is skipped. From "VmRSS: 51200 kB" it returns
// 51200; 0 when the file does not open or has no such key.
long RssKb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> value;
            return value;
        }
        status.ignore(1 << 10, '\n');
    }
    return 0;
}

// The order of the fields matters: scene is built from folder, and rv3d, built on scene, platform
// and bitmaps, is declared after them and so destroyed before them.
struct Preview {
    // The process id keeps two runs at the same time out of each other's folder.
    fs::path folder =
        fs::temp_directory_path() / ("quobix_preview_bench_" + std::to_string(getpid()));
    Scene scene{100, folder};
    BenchPlatform platform;
    CheckerBitmaps bitmaps;
    std::unique_ptr<Rv3d> rv3d;
    std::string renderer;

    // Writes the texture and material lists before the preview starts and loads. False when a list
    // cannot be written, Start3D fails, or loading does not end with four textures and a vertex
    // buffer, so no figure is taken on a half-loaded scene.
    bool Start() {
        CadModul& cad = *scene.cad;
        fs::create_directories(folder / "Textures");
        fs::create_directories(folder / "Materials");
        std::vector<shared::EditorTexture> textures;
        // No bitmaps are written for these names, since CheckerBitmaps answers for any path.
        for (const char* name : {"Grass.bmp", "Rock.bmp", "Sand.bmp", "Snow.bmp"})
            textures.push_back({name, 0x00FF00FF});
        shared::D3DMATERIAL7 material;
        material.ambient = {0.8f, 0.8f, 0.8f, 1};
        material.diffuse = {0.8f, 0.8f, 0.8f, 1};
        material.emissive = {0.2f, 0.2f, 0.2f, 0};
        cad.Scene.TexFile = (folder / "Textures" / "Land.tex").string();
        cad.Scene.MatFile = (folder / "Materials" / "Land.mat").string();
        if (!shared::WriteEditorTextureList(cad.Scene.TexFile, textures) ||
            !shared::WriteEditorMaterialList(cad.Scene.MatFile, {{"Ground", material}}))
            return false;
        // Textures in runs of 100 polygons, as a landscape's patches come.
        for (Integer i = 0; i < cad.Scene.PolyCnt; ++i) {
            Poly& p = cad.Scene.Polys[i];
            // Polygons 0 to 99 get texture 0, 100 to 199 texture 1, 300 to 399 texture 3, and 400
            // starts again at 0, so the texture changes only once in 100 polygons.
            p.TexIndex = Integer((i / 100) % 4);
            p.MatIndex = 0;
            // Two triangles that together cover the whole bitmap once, sharing the diagonal from
            // (0, 0) to (1, 1).
            const float uv[6][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 1}, {1, 0}, {0, 0}};
            for (int v = 0; v < 6; ++v) {
                p.Vertex[v].tu = uv[v][0];
                p.Vertex[v].tv = uv[v][1];
            }
        }
        cad.Scene.Lights[0].dltType = shared::D3DLIGHT_DIRECTIONAL;
        cad.Scene.Lights[0].dcvAmbient = {0.5f, 0.5f, 0.5f, 0};
        cad.Scene.Lights[0].dvDirection = {0, -1, 1};
        cad.Scene.LightOn[0] = true;
        cad.Scene.LightCnt = 1;
        cad.View.ViewPos = {0, 5, -5};
        cad.View.ViewRot = {0, 0.3f, 0};
        rv3d = std::make_unique<Rv3d>(cad, scene.svc, platform, bitmaps);
        if (!rv3d->Start3D()) return false;
        rv3d->SetAmbient(0.5f);
        rv3d->LoadPreview();
        const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        // glGetString may return null, which a std::string must not be built from.
        renderer = name ? name : "unknown";
        return rv3d->PrevTexCnt == 4 && rv3d->PrevBuffer != shared::NoVertexBuffer;
    }

    // The baseline: the same clear, camera and scene, all vertices in one draw call
    // with the first polygon's states.
    void OneDraw() {
        // Needs a Start that succeeded, for the device, textures and vertex buffer. It sets no
        // camera or lights itself but draws with those the device already holds.
        shared::Device& dev = *rv3d->Dev;
        dev.Clear(rv3d->ViewRect, shared::D3DCLEAR_TARGET | shared::D3DCLEAR_ZBUFFER, 0xFFFFFFFF,
                  1);
        dev.BeginScene();
        dev.SetTexture(0, rv3d->PrevTex[0]);
        dev.SetMaterial(rv3d->PrevMat[0]);
        dev.SetRenderState(shared::D3DRENDERSTATE_CULLMODE, 3);
        dev.DrawPrimitiveVB(shared::D3DPT_TRIANGLELIST, rv3d->PrevBuffer, 0,
                            std::int32_t(rv3d->PrevVerts.size()));
        dev.EndScene();
        // Waits as BenchPlatform::Present does, because this path does not go through Present;
        // otherwise the two timings would not cover the same work.
        glFinish();
    }
};

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    // SDL picks its video driver in SDL_Init, so the hint has to come first.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    // SDL applies these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window =
        SDL_CreateWindow("bench", 0, 0, 32, 32, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    // Also makes the new context current. A failed window gives a null context too, so one check
    // covers both.
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "no OpenGL 3.3 context: %s\n", SDL_GetError());
        return 1;
    }
    int status = 0;
    {
        // Lives in a block of its own so that it is destroyed while the GL context still exists.
        bench::Preview preview;
        if (!preview.Start()) {
            std::fprintf(stderr, "the preview could not be set up\n");
            return 1;
        }
        // Memory first, each path on its own: what 100 frames leave resident.
        auto growth = [](auto frame) {
            // The difference in kB times 1024 gives bytes: from 50000 to 50300 is 307200. It can
            // be negative when pages go back to the system.
            const long before = bench::RssKb();
            for (int i = 0; i < 100; ++i)
                frame();
            return double(bench::RssKb() - before) * 1024;
        };
        // The order of the three runs counts: memory that one path leaves resident is already in
        // the next path's starting value and is not charged to it again.
        const double baseline = growth([&] { preview.OneDraw(); });
        const double ours = growth([&] { preview.rv3d->RenderPreview(); });
        const double perPolygon =
            growth([&] { preview.rv3d->RenderPreview(quobix::Rv3d::DrawPath::PerPolygon); });
        bench::AddLine("GL renderer: " + preview.renderer);
        bench::DescribeBaseline("Preview RSS growth over 100 frames",
                                "the resident memory 100 frames of each path leave behind, "
                                "the one-draw path measured first");
        bench::AddLine("Preview RSS growth over 100 frames: ours " + bench::Bytes(ours) +
                       " one-draw baseline " + bench::Bytes(baseline) + " one draw per polygon " +
                       bench::Bytes(perPolygon));

        // The lambdas hold preview by reference, so it must outlive the RunFigures call below.
        bench::AddFigure(
            "Preview frame (10 000 textured polygons, 640 x 480)", bench::Goal::AtMost, 1.3,
            [&](benchmark::State& state) {
                for (auto _ : state)
                    preview.rv3d->RenderPreview();
            },
            [&](benchmark::State& state) {
                for (auto _ : state)
                    preview.OneDraw();
            });
        // Goal::None, as this figure only shows what a draw call for each polygon costs against
        // the same baseline.
        bench::AddFigure(
            "Preview frame, one draw per polygon (for comparison)", bench::Goal::None, 0,
            [&](benchmark::State& state) {
                for (auto _ : state)
                    preview.rv3d->RenderPreview(quobix::Rv3d::DrawPath::PerPolygon);
            },
            [&](benchmark::State& state) {
                for (auto _ : state)
                    preview.OneDraw();
            });
        // These repeat the names given to AddFigure word for word; a figure renamed there must be
        // renamed here too.
        for (const char* name : {"Preview frame (10 000 textured polygons, 640 x 480)",
                                 "Preview frame, one draw per polygon (for comparison)"})
            bench::DescribeBaseline(name,
                                    "the same clear, camera and polygons through the same "
                                    "device, all vertices in one draw with the first "
                                    "polygon's states");
        status = bench::RunFigures(argc, argv);
        // The preview goes before its folder, and with the context still current for whatever GL
        // objects it releases.
        preview.rv3d.reset();
        // With an error code remove_all reports a failed delete instead of throwing, so leftovers
        // do not change the exit status.
        std::error_code ec;
        std::filesystem::remove_all(preview.folder, ec);
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}
