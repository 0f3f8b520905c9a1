// A Device that forwards every call to the device put into it, and refuses every call
// (doing nothing) while it holds none. The platform hands this out, so runtime objects
// that outlive the real device (released at the end of the program) release their
// textures into nothing instead of into a destroyed device.
#pragma once

#include "shared/render/Device.h"

namespace bolto {

// Tests its pointer anew on each call and passes arguments and results through unchanged, so a
// device can be put in or taken out between calls while holders keep the same reference. An empty
// slot answers with the failure value of each call: false, shared::NoTexture or
// shared::NoVertexBuffer. Since the slot does not own the device, whoever calls Put must keep it
// alive until another Put replaces it. Handles are not translated, so they mean something only to
// the device that made them.
class DeviceSlot final : public shared::Device {
  public:
    // The device to forward to, or nullptr; not owned.
    void Put(shared::Device* device) { device_ = device; }
    shared::Device* Held() const { return device_; }

    // A renderer kind has no failure value, so an empty slot reports Software; use Held to tell it
    // from a real software device.
    shared::RendererKind Kind() const override {
        return device_ ? device_->Kind() : shared::RendererKind::Software;
    }
    // False means either no device or a device that refused; the callers of the bool methods
    // cannot tell which.
    bool BeginScene() override { return device_ && device_->BeginScene(); }
    bool EndScene() override { return device_ && device_->EndScene(); }
    bool Clear(const shared::D3DRECT& rect, std::uint32_t flags, shared::D3DCOLOR colour,
               float z) override {
        return device_ && device_->Clear(rect, flags, colour, z);
    }
    bool SetViewport(const shared::D3DVIEWPORT7& viewport) override {
        return device_ && device_->SetViewport(viewport);
    }
    // With no device the viewport argument is left as it was, so its contents count only when this
    // returns true.
    bool GetViewport(shared::D3DVIEWPORT7& viewport) const override {
        return device_ && device_->GetViewport(viewport);
    }
    bool SetTransform(shared::D3DTRANSFORMSTATETYPE type,
                      const shared::D3DMATRIX& matrix) override {
        return device_ && device_->SetTransform(type, matrix);
    }
    bool SetRenderState(shared::D3DRENDERSTATETYPE state, std::uint32_t value) override {
        return device_ && device_->SetRenderState(state, value);
    }
    bool SetTextureStageState(std::int32_t stage, shared::D3DTEXTURESTAGESTATETYPE type,
                              std::uint32_t value) override {
        return device_ && device_->SetTextureStageState(stage, type, value);
    }
    bool SetLight(std::int32_t index, const shared::D3DLIGHT7& light) override {
        return device_ && device_->SetLight(index, light);
    }
    bool LightEnable(std::int32_t index, bool enable) override {
        return device_ && device_->LightEnable(index, enable);
    }
    bool SetMaterial(const shared::D3DMATERIAL7& material) override {
        return device_ && device_->SetMaterial(material);
    }
    // NoTexture comes back for an empty slot. A texture asked for then is not made later when a
    // device is put in; the caller has to create it again.
    shared::TextureHandle CreateTexture(const shared::RgbaImage& image,
                                        std::optional<shared::D3DCOLOR> colourKey) override {
        return device_ ? device_->CreateTexture(image, colourKey) : shared::NoTexture;
    }
    // The handle goes to whichever device is held now, so textures of one device must be released
    // before another takes its place.
    void ReleaseTexture(shared::TextureHandle texture) override {
        if (device_) device_->ReleaseTexture(texture);
    }
    bool SetTexture(std::int32_t stage, shared::TextureHandle texture) override {
        return device_ && device_->SetTexture(stage, texture);
    }
    bool DrawPrimitive(shared::D3DPRIMITIVETYPE type, const shared::D3DVERTEX* vertices,
                       std::int32_t count) override {
        return device_ && device_->DrawPrimitive(type, vertices, count);
    }
    shared::VertexBufferHandle CreateVertexBuffer(const shared::D3DVERTEX* vertices,
                                                  std::int32_t count) override {
        return device_ ? device_->CreateVertexBuffer(vertices, count) : shared::NoVertexBuffer;
    }
    // As for textures: dropped without a device, otherwise given to the present one, which must be
    // the buffer's maker.
    void ReleaseVertexBuffer(shared::VertexBufferHandle buffer) override {
        if (device_) device_->ReleaseVertexBuffer(buffer);
    }
    bool UpdateVertexBuffer(shared::VertexBufferHandle buffer, const shared::D3DVERTEX* vertices,
                            std::int32_t count) override {
        return device_ && device_->UpdateVertexBuffer(buffer, vertices, count);
    }
    bool DrawPrimitiveVB(shared::D3DPRIMITIVETYPE type, shared::VertexBufferHandle buffer,
                         std::int32_t start, std::int32_t count) override {
        return device_ && device_->DrawPrimitiveVB(type, buffer, start, count);
    }

  private:
    shared::Device* device_ = nullptr;
};

}  // namespace bolto
