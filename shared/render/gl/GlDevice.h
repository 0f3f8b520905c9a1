// The Device on OpenGL 3.3 core: renders into its own framebuffer (colour + 24-bit
// depth) of the chosen size in pixels, read back by the editor, presented scaled by the
// game. Owns its GL objects; at most MaxActiveLights lights shine, the lowest indices win.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "shared/render/Device.h"
#include "shared/render/DeviceState.h"

namespace shared {

class GlProgram;

// Works on whatever context is current when it is made; that context must be current
// for every call and while the device is destroyed. The device sets its own GL state
// again on every call, so other code may use the context in between; calls leave the
// device's framebuffer bound.
class GlDevice final : public Device {
  public:
    // nullptr with error set when the context is too old or the target cannot be made.
    // Without ownTarget the device starts drawing into the window and makes its own
    // framebuffer only when DrawIntoWindow(false) first asks for it.
    static std::unique_ptr<GlDevice> Create(std::int32_t width, std::int32_t height,
                                            std::string& error, bool ownTarget = true);
    ~GlDevice() override;
    GlDevice(const GlDevice&) = delete;
    GlDevice& operator=(const GlDevice&) = delete;

    std::int32_t Width() const { return state_.TargetWidth(); }
    std::int32_t Height() const { return state_.TargetHeight(); }
    const DeviceState& State() const { return state_; }
    // The GL name of the framebuffer drawn into, for drawing over it.
    std::uint32_t Framebuffer() const { return target_; }
    // Draws straight into the current context's default framebuffer (a window of the
    // device's size, with a depth buffer) instead of the device's own, or back (making
    // it, black with depth 1, the first time; it stays in the window when that fails).
    void DrawIntoWindow(bool window);
    // Whether the device's own framebuffer was made.
    bool HasOwnTarget() const { return framebuffer_ != 0; }
    bool DrawsIntoWindow() const { return target_ == 0; }

    // The framebuffer drawn into (the window's back buffer while drawing into it), top
    // row first, alpha 255.
    RgbaImage ReadPixels() const;
    // Copies the device's own framebuffer, scaled with linear filtering, over the whole
    // of the framebuffer `framebuffer` (0: the default one) of the given size.
    void Present(std::int32_t width, std::int32_t height, std::uint32_t framebuffer = 0) const;

    RendererKind Kind() const override { return kind_; }
    bool BeginScene() override;
    bool EndScene() override;
    bool Clear(const D3DRECT& rect, std::uint32_t flags, D3DCOLOR colour, float z) override;
    bool SetViewport(const D3DVIEWPORT7& viewport) override;
    bool GetViewport(D3DVIEWPORT7& viewport) const override {
        viewport = state_.Viewport();
        return true;
    }
    bool SetTransform(D3DTRANSFORMSTATETYPE type, const D3DMATRIX& matrix) override;
    bool SetRenderState(D3DRENDERSTATETYPE state, std::uint32_t value) override;
    bool SetTextureStageState(std::int32_t stage, D3DTEXTURESTAGESTATETYPE type,
                              std::uint32_t value) override;
    bool SetLight(std::int32_t index, const D3DLIGHT7& light) override;
    bool LightEnable(std::int32_t index, bool enable) override;
    bool SetMaterial(const D3DMATERIAL7& material) override;
    TextureHandle CreateTexture(const RgbaImage& image, std::optional<D3DCOLOR> colourKey) override;
    void ReleaseTexture(TextureHandle texture) override;
    bool SetTexture(std::int32_t stage, TextureHandle texture) override;
    bool DrawPrimitive(D3DPRIMITIVETYPE type, const D3DVERTEX* vertices,
                       std::int32_t count) override;
    // Vertex buffers live on the GPU, uploaded once.
    VertexBufferHandle CreateVertexBuffer(const D3DVERTEX* vertices, std::int32_t count) override;
    void ReleaseVertexBuffer(VertexBufferHandle buffer) override;
    bool UpdateVertexBuffer(VertexBufferHandle buffer, const D3DVERTEX* vertices,
                            std::int32_t count) override;
    bool DrawPrimitiveVB(D3DPRIMITIVETYPE type, VertexBufferHandle buffer, std::int32_t start,
                         std::int32_t count) override;

  private:
    struct Texture {
        std::uint32_t name = 0;
        bool keyed = false;
    };
    struct Buffer {
        std::uint32_t vertexArray = 0;
        std::uint32_t vertexBuffer = 0;
        std::int32_t count = 0;
    };

    GlDevice(std::int32_t width, std::int32_t height);
    bool Init(std::string& error, bool ownTarget);
    // The device's own framebuffer of the target's size with its depth buffer.
    bool MakeOwnTarget(std::string& error);
    void BindTarget() const;
    void ApplyPipelineState();
    void UploadUniforms(int variant);
    // A vertex array reading D3DVERTEX from the buffer.
    static std::uint32_t MakeVertexArray(std::uint32_t buffer);

    DeviceState state_;
    RendererKind kind_ = RendererKind::Hardware;
    // [0] plain, [1] keyed: a draw that can drop keyed texels takes the keyed one.
    std::unique_ptr<GlProgram> programs_[2];
    GlProgram* program_ = nullptr;  // the one of the last draw
    std::uint32_t framebuffer_ = 0;
    std::uint32_t target_ = 0;  // framebuffer_ or 0 (the window's)
    std::uint32_t colourBuffer_ = 0;
    std::uint32_t depthBuffer_ = 0;
    std::uint32_t vertexArray_ = 0;
    std::uint32_t vertexBuffer_ = 0;
    std::uint32_t sampler_ = 0;
    std::int32_t maxTextureSize_ = 0;
    std::map<TextureHandle, Texture> textures_;
    TextureHandle nextTexture_ = 1;
    TextureHandle currentTexture_ = NoTexture;
    std::map<VertexBufferHandle, Buffer> buffers_;
    VertexBufferHandle nextBuffer_ = 1;
    std::uint64_t uploadedRevision_[2] = {~std::uint64_t{0}, ~std::uint64_t{0}};
};

}  // namespace shared
