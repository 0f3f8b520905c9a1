// The D3D7-like fixed-function render device both programs draw through, without any
// toolkit: render states, lights, material, textures, transforms, triangle lists of
// D3DVERTEX. Pixels and rectangles in render-target pixels, top row 0; depth 0..1.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "shared/formats/RgbaImage.h"
#include "shared/math/Records.h"

namespace shared {

// Packed colour 0xAARRGGBB; the alpha byte is ignored wherever a plain colour is meant.
using D3DCOLOR = std::uint32_t;

// Rectangle of pixels from (x1, y1) inclusive to (x2, y2) exclusive.
struct D3DRECT {
    std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    friend bool operator==(const D3DRECT&, const D3DRECT&) = default;
};

struct D3DVIEWPORT7 {
    std::uint32_t dwX = 0, dwY = 0, dwWidth = 0, dwHeight = 0;
    float dvMinZ = 0, dvMaxZ = 1;
    friend bool operator==(const D3DVIEWPORT7&, const D3DVIEWPORT7&) = default;
};

enum D3DTRANSFORMSTATETYPE : std::uint32_t {
    D3DTRANSFORMSTATE_WORLD = 1,
    D3DTRANSFORMSTATE_VIEW = 2,
    D3DTRANSFORMSTATE_PROJECTION = 3,
};

enum D3DRENDERSTATETYPE : std::uint32_t {
    D3DRENDERSTATE_ZENABLE = 7,
    D3DRENDERSTATE_ZWRITEENABLE = 14,
    D3DRENDERSTATE_SRCBLEND = 19,
    D3DRENDERSTATE_DESTBLEND = 20,
    D3DRENDERSTATE_CULLMODE = 22,
    D3DRENDERSTATE_ZFUNC = 23,
    D3DRENDERSTATE_ALPHABLENDENABLE = 27,
    D3DRENDERSTATE_SPECULARENABLE = 29,
    D3DRENDERSTATE_COLORKEYENABLE = 41,
    D3DRENDERSTATE_LIGHTING = 137,
    D3DRENDERSTATE_AMBIENT = 139,
};

// Values of the boolean states.
inline constexpr std::uint32_t D3DFALSE = 0;
inline constexpr std::uint32_t D3DTRUE = 1;

// D3DRENDERSTATE_ZENABLE; a W buffer is served as a Z buffer.
inline constexpr std::uint32_t D3DZB_FALSE = 0;
inline constexpr std::uint32_t D3DZB_TRUE = 1;
inline constexpr std::uint32_t D3DZB_USEW = 2;

// D3DRENDERSTATE_CULLMODE, by the winding seen on screen.
inline constexpr std::uint32_t D3DCULL_NONE = 1;
inline constexpr std::uint32_t D3DCULL_CW = 2;
inline constexpr std::uint32_t D3DCULL_CCW = 3;

// D3DRENDERSTATE_ZFUNC.
inline constexpr std::uint32_t D3DCMP_NEVER = 1;
inline constexpr std::uint32_t D3DCMP_LESS = 2;
inline constexpr std::uint32_t D3DCMP_EQUAL = 3;
inline constexpr std::uint32_t D3DCMP_LESSEQUAL = 4;
inline constexpr std::uint32_t D3DCMP_GREATER = 5;
inline constexpr std::uint32_t D3DCMP_NOTEQUAL = 6;
inline constexpr std::uint32_t D3DCMP_GREATEREQUAL = 7;
inline constexpr std::uint32_t D3DCMP_ALWAYS = 8;

// D3DRENDERSTATE_SRCBLEND and D3DRENDERSTATE_DESTBLEND.
inline constexpr std::uint32_t D3DBLEND_ZERO = 1;
inline constexpr std::uint32_t D3DBLEND_ONE = 2;
inline constexpr std::uint32_t D3DBLEND_SRCCOLOR = 3;
inline constexpr std::uint32_t D3DBLEND_INVSRCCOLOR = 4;
inline constexpr std::uint32_t D3DBLEND_SRCALPHA = 5;
inline constexpr std::uint32_t D3DBLEND_INVSRCALPHA = 6;
inline constexpr std::uint32_t D3DBLEND_DESTALPHA = 7;
inline constexpr std::uint32_t D3DBLEND_INVDESTALPHA = 8;
inline constexpr std::uint32_t D3DBLEND_DESTCOLOR = 9;
inline constexpr std::uint32_t D3DBLEND_INVDESTCOLOR = 10;
inline constexpr std::uint32_t D3DBLEND_SRCALPHASAT = 11;

enum D3DTEXTURESTAGESTATETYPE : std::uint32_t {
    D3DTSS_MAGFILTER = 16,
    D3DTSS_MINFILTER = 17,
};

// Filters; the cubic and anisotropic ones are served as linear.
inline constexpr std::uint32_t D3DTFG_POINT = 1;
inline constexpr std::uint32_t D3DTFG_LINEAR = 2;
inline constexpr std::uint32_t D3DTFG_FLATCUBIC = 3;
inline constexpr std::uint32_t D3DTFG_GAUSSIANCUBIC = 4;
inline constexpr std::uint32_t D3DTFG_ANISOTROPIC = 5;
inline constexpr std::uint32_t D3DTFN_POINT = 1;
inline constexpr std::uint32_t D3DTFN_LINEAR = 2;
inline constexpr std::uint32_t D3DTFN_ANISOTROPIC = 3;

enum D3DPRIMITIVETYPE : std::uint32_t {
    D3DPT_TRIANGLELIST = 4,
};

// Clear flags.
inline constexpr std::uint32_t D3DCLEAR_TARGET = 1;
inline constexpr std::uint32_t D3DCLEAR_ZBUFFER = 2;

// Most vertices one DrawPrimitive call takes.
inline constexpr std::int32_t MaxPrimitiveVertices = 0xFFFF;

using TextureHandle = std::uint32_t;
inline constexpr TextureHandle NoTexture = 0;

using VertexBufferHandle = std::uint32_t;
inline constexpr VertexBufferHandle NoVertexBuffer = 0;

// A renderer in hardware, or a software rasteriser (Mesa llvmpipe, softpipe, swrast).
enum class RendererKind { Hardware, Software };

// The kind of a GL_RENDERER string.
RendererKind RendererKindOf(std::string_view rendererName);

// Every call returns false when it was refused (invalid value, wrong stage, draw
// outside a scene); a refused call changes nothing.
class Device {
  public:
    virtual ~Device() = default;

    virtual RendererKind Kind() const = 0;

    virtual bool BeginScene() = 0;
    virtual bool EndScene() = 0;

    // Clears the part of rect inside the viewport: the colour when flags has
    // D3DCLEAR_TARGET, the depth to z when it has D3DCLEAR_ZBUFFER.
    virtual bool Clear(const D3DRECT& rect, std::uint32_t flags, D3DCOLOR colour, float z) = 0;

    virtual bool SetViewport(const D3DVIEWPORT7& viewport) = 0;
    // The viewport in use; false when the device keeps none (the default).
    virtual bool GetViewport(D3DVIEWPORT7& viewport) const;
    virtual bool SetTransform(D3DTRANSFORMSTATETYPE type, const D3DMATRIX& matrix) = 0;
    virtual bool SetRenderState(D3DRENDERSTATETYPE state, std::uint32_t value) = 0;
    // Only stage 0 exists.
    virtual bool SetTextureStageState(std::int32_t stage, D3DTEXTURESTAGESTATETYPE type,
                                      std::uint32_t value) = 0;

    // Light indices are any non-negative numbers; the device keeps every light set.
    virtual bool SetLight(std::int32_t index, const D3DLIGHT7& light) = 0;
    virtual bool LightEnable(std::int32_t index, bool enable) = 0;
    virtual bool SetMaterial(const D3DMATERIAL7& material) = 0;

    // A texture from the image (handles are never reused); texels whose RGB equals the
    // key's RGB are dropped while D3DRENDERSTATE_COLORKEYENABLE is on. NoTexture when
    // it cannot be made.
    virtual TextureHandle CreateTexture(const RgbaImage& image,
                                        std::optional<D3DCOLOR> colourKey) = 0;
    // Releasing the texture in use sets stage 0 to no texture.
    virtual void ReleaseTexture(TextureHandle texture) = 0;
    // NoTexture draws the lit colour alone; an unknown handle is refused.
    virtual bool SetTexture(std::int32_t stage, TextureHandle texture) = 0;

    // count / 3 triangles from vertices; only inside BeginScene ... EndScene.
    virtual bool DrawPrimitive(D3DPRIMITIVETYPE type, const D3DVERTEX* vertices,
                               std::int32_t count) = 0;

    // Vertices copied into the device once, to be drawn by DrawPrimitiveVB; handles are
    // never reused. NoVertexBuffer when it cannot be made. The default keeps the copy in
    // memory and draws it through DrawPrimitive; a device may keep it on the GPU.
    virtual VertexBufferHandle CreateVertexBuffer(const D3DVERTEX* vertices, std::int32_t count);
    virtual void ReleaseVertexBuffer(VertexBufferHandle buffer);
    // Replaces the buffer's vertices with as many new ones; false (nothing changed) for
    // an unknown handle or another count.
    virtual bool UpdateVertexBuffer(VertexBufferHandle buffer, const D3DVERTEX* vertices,
                                    std::int32_t count);
    // As DrawPrimitive of vertices start ... start + count - 1 of the buffer; a range
    // outside it or an unknown handle is refused.
    virtual bool DrawPrimitiveVB(D3DPRIMITIVETYPE type, VertexBufferHandle buffer,
                                 std::int32_t start, std::int32_t count);

  protected:
    // The vertices of a buffer made by the default CreateVertexBuffer; nullptr if unknown.
    const std::vector<D3DVERTEX>* KeptVertices(VertexBufferHandle buffer) const;
    // Range check for DrawPrimitiveVB: start and count inside size.
    static bool InBuffer(std::int32_t start, std::int32_t count, std::size_t size);

  private:
    std::map<VertexBufferHandle, std::vector<D3DVERTEX>> keptBuffers_;
    VertexBufferHandle nextKeptBuffer_ = 1;
};

}  // namespace shared
