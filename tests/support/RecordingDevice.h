// A Device for logic tests of the preview and the game: it keeps the same state and
// refuses the same calls as the OpenGL device, and records texture, material and
// cull changes, clears and every draw with the state it was drawn in. No GPU.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "shared/render/Device.h"
#include "shared/render/DeviceState.h"

namespace test {

// A snapshot taken by value at the moment of the draw, so later state or texture changes leave
// earlier records as they were.
struct RecordedDraw {
    std::vector<shared::D3DVERTEX> vertices;
    shared::TextureHandle texture = shared::NoTexture;
    shared::D3DMATERIAL7 material;
    std::uint32_t cullMode = 0;
    shared::D3DMATRIX view;
};

struct RecordedClear {
    shared::D3DRECT rect;
    std::uint32_t flags = 0;
    shared::D3DCOLOR colour = 0;
    float z = 0;
};

// The image and key exactly as handed to CreateTexture; the key is stored beside the pixels, not
// applied to them.
struct RecordedTexture {
    shared::RgbaImage image;
    std::optional<shared::D3DCOLOR> colourKey;
};

// State calls are judged by the shared DeviceState and pass through Count, which tallies refusals.
// Clears, textures and draws are kept here, as they need a log that a test can read afterwards.
class RecordingDevice final : public shared::Device {
  public:
    explicit RecordingDevice(std::int32_t width = 640, std::int32_t height = 480)
        : state(width, height) {}

    shared::DeviceState state;
    shared::RendererKind kind = shared::RendererKind::Software;
    // Textures that may still be made; -1 for no limit. Models a card without memory.
    int texturesLeft = -1;

    // Setting the handle that is already bound counts too, so redundant changes show up in this
    // number.
    int textureChanges = 0;   // accepted SetTexture calls
    int materialChanges = 0;  // accepted SetMaterial calls
    int cullChanges = 0;      // accepted D3DRENDERSTATE_CULLMODE changes
    // Raised through Count. A failed UpdateVertexBuffer or the release of an unknown texture does
    // not show here.
    int refusedCalls = 0;
    int scenes = 0;         // completed BeginScene ... EndScene pairs
    // A creation counts before the base is asked, whatever it returns; an update counts once it
    // has succeeded.
    int bufferUploads = 0;  // vertex buffers made or filled anew
    std::vector<RecordedDraw> draws;
    std::vector<RecordedClear> clears;
    std::map<shared::TextureHandle, RecordedTexture> textures;  // alive ones
    std::vector<shared::TextureHandle> released;
    shared::TextureHandle texture = shared::NoTexture;

    int DrawCount() const { return static_cast<int>(draws.size()); }
    // An index that was never set gives false, and the lookup adds no entry to the light table.
    bool LightEnabled(std::int32_t index) const {
        const auto found = state.Lights().find(index);
        return found != state.Lights().end() && found->second.enabled;
    }

    shared::RendererKind Kind() const override { return kind; }
    bool BeginScene() override { return Count(state.BeginScene()); }
    bool EndScene() override {
        const bool ok = state.EndScene();
        if (ok) ++scenes;
        return Count(ok);
    }
    bool Clear(const shared::D3DRECT& rect, std::uint32_t flags, shared::D3DCOLOR colour,
               float z) override {
        // Any bit besides target and z-buffer refuses the whole call and records nothing. Flags of
        // 0 pass and are recorded.
        if ((flags & ~(shared::D3DCLEAR_TARGET | shared::D3DCLEAR_ZBUFFER)) != 0)
            return Count(false);
        clears.push_back({rect, flags, colour, z});
        return true;
    }
    bool SetViewport(const shared::D3DVIEWPORT7& viewport) override {
        return Count(state.SetViewport(viewport));
    }
    bool GetViewport(shared::D3DVIEWPORT7& viewport) const override {
        viewport = state.Viewport();
        return true;
    }
    bool SetTransform(shared::D3DTRANSFORMSTATETYPE type,
                      const shared::D3DMATRIX& matrix) override {
        return Count(state.SetTransform(type, matrix));
    }
    // Counts each accepted cull mode call, even when the value equals the current one.
    bool SetRenderState(shared::D3DRENDERSTATETYPE type, std::uint32_t value) override {
        const bool ok = state.SetRenderState(type, value);
        if (ok && type == shared::D3DRENDERSTATE_CULLMODE) ++cullChanges;
        return Count(ok);
    }
    bool SetTextureStageState(std::int32_t stage, shared::D3DTEXTURESTAGESTATETYPE type,
                              std::uint32_t value) override {
        return Count(state.SetTextureStageState(stage, type, value));
    }
    bool SetLight(std::int32_t index, const shared::D3DLIGHT7& light) override {
        return Count(state.SetLight(index, light));
    }
    bool LightEnable(std::int32_t index, bool enable) override {
        return Count(state.LightEnable(index, enable));
    }
    bool SetMaterial(const shared::D3DMATERIAL7& material) override {
        const bool ok = state.SetMaterial(material);
        if (ok) ++materialChanges;
        return Count(ok);
    }
    shared::TextureHandle CreateTexture(const shared::RgbaImage& image,
                                        std::optional<shared::D3DCOLOR> colourKey) override {
        // The pixels must be four bytes each without padding: a 2 x 3 image needs exactly 24. The
        // sizes are tested for being positive first, so no negative number reaches the unsigned
        // product.
        const bool valid =
            image.width > 0 && image.height > 0 &&
            image.pixels.size() == static_cast<std::size_t>(image.width) * image.height * 4;
        if (!valid || texturesLeft == 0) {
            Count(false);
            return shared::NoTexture;
        }
        // With texturesLeft at 2, two creations succeed and the third returns NoTexture. Releasing
        // a texture does not raise the limit again, and -1 is left untouched.
        if (texturesLeft > 0) --texturesLeft;
        // Handles count upwards and are not reused after a release, so a stale handle is refused
        // by SetTexture instead of naming a newer texture.
        const shared::TextureHandle handle = nextTexture_++;
        textures[handle] = {image, colourKey};
        return handle;
    }
    void ReleaseTexture(shared::TextureHandle handle) override {
        // A second release of the same handle ends here, so `released` lists each handle once, in
        // order of release.
        if (textures.erase(handle) == 0) return;
        released.push_back(handle);
        // Unbinds the dead texture; otherwise later draws would record a handle no longer in
        // `textures`.
        if (texture == handle) texture = shared::NoTexture;
    }
    bool SetTexture(std::int32_t stage, shared::TextureHandle handle) override {
        // Stage 0 alone is accepted. NoTexture passes without a lookup, which is how a caller
        // unbinds, and it counts as a change.
        if (stage != 0 || (handle != shared::NoTexture && textures.count(handle) == 0))
            return Count(false);
        texture = handle;
        ++textureChanges;
        return true;
    }
    bool DrawPrimitive(shared::D3DPRIMITIVETYPE type, const shared::D3DVERTEX* vertices,
                       std::int32_t count) override {
        if (!state.CanDraw(type, vertices, count)) return Count(false);
        RecordedDraw draw;
        // An accepted draw of zero vertices is still recorded, with an empty list, and its pointer
        // is not read.
        if (count > 0) draw.vertices.assign(vertices, vertices + count);
        draw.texture = texture;
        draw.material = state.Material();
        draw.cullMode = state.RenderState(shared::D3DRENDERSTATE_CULLMODE);
        // Of the transforms, the view alone is kept with the draw; the others must be read from
        // `state`.
        draw.view = state.Transform(shared::D3DTRANSFORMSTATE_VIEW);
        draws.push_back(std::move(draw));
        return true;
    }
    // Vertex buffers as the base keeps them, counted.
    shared::VertexBufferHandle CreateVertexBuffer(const shared::D3DVERTEX* vertices,
                                                  std::int32_t count) override {
        ++bufferUploads;
        return Device::CreateVertexBuffer(vertices, count);
    }
    bool UpdateVertexBuffer(shared::VertexBufferHandle buffer, const shared::D3DVERTEX* vertices,
                            std::int32_t count) override {
        const bool ok = Device::UpdateVertexBuffer(buffer, vertices, count);
        if (ok) ++bufferUploads;
        return ok;
    }

  private:
    // Hands its argument back, so a method can tally and return the result in one statement.
    bool Count(bool ok) {
        if (!ok) ++refusedCalls;
        return ok;
    }

    shared::TextureHandle nextTexture_ = 1;
};

}  // namespace test
