// One hidden SDL window with an OpenGL 3.3 core context for the device's pixel tests,
// made on first use and kept current for the whole test program. Helpers to build
// scenes read in D3D terms (camera at the origin looking along +z, 90 degrees).
#pragma once

#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "shared/math/Matrices.h"
#include "shared/render/gl/GlDevice.h"
#include "support/RequireAll.h"

namespace test {

class GlTestContext {
  public:
    // nullptr (with the reason in error) when no GL 3.3 core context can be made.
    static GlTestContext* Get(std::string& error) {
        static GlTestContext* context = nullptr;
        static std::string failure;
        if (!context && failure.empty()) {
            auto made = std::unique_ptr<GlTestContext>(new GlTestContext);
            if (made->Make(failure)) context = made.release();
        }
        error = failure;
        return context;
    }

    SDL_Window* Window() const { return window_; }

  private:
    bool Make(std::string& error) {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            error = std::string("SDL_Init: ") + SDL_GetError();
            return false;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window_ = SDL_CreateWindow("render tests", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                   32, 32, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window_) {
            error = std::string("SDL_CreateWindow: ") + SDL_GetError();
            return false;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) {
            error = std::string("SDL_GL_CreateContext: ") + SDL_GetError();
            return false;
        }
        SDL_GL_MakeCurrent(window_, context_);
        return true;
    }

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

struct Pixel {
    int r = 0, g = 0, b = 0;
};

inline Pixel PixelAt(const shared::RgbaImage& image, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
    return {image.pixels[at], image.pixels[at + 1], image.pixels[at + 2]};
}

// Expected channel byte of a colour value 0..1 (saturating).
inline int Byte(double value) {
    if (value <= 0) return 0;
    if (value >= 1) return 255;
    return static_cast<int>(value * 255 + 0.5);
}

#define EXPECT_PIXEL_NEAR(actual, er, eg, eb, tolerance) \
    do {                                                 \
        const ::test::Pixel p_ = (actual);               \
        EXPECT_NEAR(p_.r, (er), (tolerance)) << "red";   \
        EXPECT_NEAR(p_.g, (eg), (tolerance)) << "green"; \
        EXPECT_NEAR(p_.b, (eb), (tolerance)) << "blue";  \
    } while (false)

// The four corners of a polygon stored the way AddPoly stores them: triangles
// (p, q, r) and (r, s, p), each corner with one texture coordinate pair.
struct Corner {
    shared::D3DVECTOR position;
    float tu = 0, tv = 0;
};

inline std::array<shared::D3DVERTEX, 6> PolyVertices(const std::array<Corner, 4>& c,
                                                     shared::D3DVECTOR normal = {}) {
    auto vertex = [&](const Corner& corner) {
        shared::D3DVERTEX v;
        v.x = corner.position.x;
        v.y = corner.position.y;
        v.z = corner.position.z;
        v.nx = normal.x;
        v.ny = normal.y;
        v.nz = normal.z;
        v.tu = corner.tu;
        v.tv = corner.tv;
        return v;
    };
    return {vertex(c[0]), vertex(c[1]), vertex(c[2]), vertex(c[2]), vertex(c[3]), vertex(c[0])};
}

// A square facing -z at depth z, from (x0, y0) to (x1, y1): corners bottom-left, top-left,
// top-right, bottom-right, clockwise for a viewer on the -z side; texture (0, 0) top left.
inline std::array<shared::D3DVERTEX, 6> Square(float x0, float y0, float x1, float y1, float z,
                                               shared::D3DVECTOR normal = {}) {
    return PolyVertices({Corner{{x0, y0, z}, 0, 1}, Corner{{x0, y1, z}, 0, 0},
                         Corner{{x1, y1, z}, 1, 0}, Corner{{x1, y0, z}, 1, 1}},
                        normal);
}

// Fixture: a 64 x 64 device, camera at the origin looking along +z with D3D's
// projection (90 degrees, near 0.01, far 1000), target cleared to black.
class DeviceTest : public testing::Test {
  protected:
    static constexpr int Size = 64;

    void SetUp() override {
        std::string error;
        if (!GlTestContext::Get(error)) QB_SKIP_OR_FAIL("no OpenGL context: " << error);
        device = shared::GlDevice::Create(Size, Size, error);
        ASSERT_TRUE(device) << error;
        LookFrom({0, 0, 0}, {0, 0, 1});
        const auto projection = shared::ProjectionMatrix(0.01f, 1000, 1.570795f, 1);
        ASSERT_TRUE(projection.has_value());
        ASSERT_TRUE(device->SetTransform(shared::D3DTRANSFORMSTATE_PROJECTION, *projection));
        ASSERT_TRUE(device->Clear({0, 0, Size, Size},
                                  shared::D3DCLEAR_TARGET | shared::D3DCLEAR_ZBUFFER, 0, 1));
    }

    void LookFrom(shared::D3DVECTOR eye, shared::D3DVECTOR at) {
        const auto view = shared::ViewMatrix(eye, at, {0, 1, 0});
        ASSERT_TRUE(view.has_value());
        ASSERT_TRUE(device->SetTransform(shared::D3DTRANSFORMSTATE_VIEW, *view));
    }

    // Draws the vertices in one scene.
    void Draw(const std::array<shared::D3DVERTEX, 6>& vertices) {
        ASSERT_TRUE(device->BeginScene());
        EXPECT_TRUE(device->DrawPrimitive(shared::D3DPT_TRIANGLELIST, vertices.data(), 6));
        ASSERT_TRUE(device->EndScene());
    }

    Pixel Centre() const { return PixelAt(device->ReadPixels(), Size / 2, Size / 2); }

    std::unique_ptr<shared::GlDevice> device;
};

}  // namespace test
