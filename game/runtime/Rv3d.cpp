/*
 * Sets up and drives a shared::Device for the game: lights, camera matrices, shared textures, and
 * the drawing of meshes and effects. A texture request passes the path map, then the pixel budget,
 * then decoding and the device; held_ and byPath_ describe the same textures from two sides and
 * have to change together. Drawing pulls vertices, batches, textures and materials from the object
 * it is given, and objects hand their textures back through ReleaseTexture. PrepareDevice has to
 * set the viewport before SetProjection, which takes its aspect from it.
 */
#include "game/runtime/Rv3d.h"

#include <algorithm>
#include <optional>
#include <set>
#include <utility>

#include "game/runtime/Rv3dEffectObject.h"
#include "game/runtime/Rv3dObject.h"
#include "shared/math/Matrices.h"
#include "shared/math/Rotation.h"

namespace bolto {

shared::D3DMATERIAL7 DefaultMaterial() {
    shared::D3DMATERIAL7 m;
    m.ambient = {1, 1, 1, 0};
    m.specular = {1, 1, 1, 0};
    return m;
}

bool PrepareDevice(shared::Device& device, std::int32_t width, std::int32_t height) {
    if (width <= 0 || height <= 0) return false;
    shared::D3DVIEWPORT7 viewport;
    viewport.dwWidth = static_cast<std::uint32_t>(width);
    viewport.dwHeight = static_cast<std::uint32_t>(height);
    viewport.dvMinZ = 0;
    viewport.dvMaxZ = 1;
    bool ok = device.SetViewport(viewport);
    // The call stands before "&& ok", so every setting is still attempted after an earlier one
    // failed, while the result stays false.
    ok = device.SetTextureStageState(0, shared::D3DTSS_MAGFILTER, shared::D3DTFG_LINEAR) && ok;
    ok = device.SetTextureStageState(0, shared::D3DTSS_MINFILTER, shared::D3DTFN_LINEAR) && ok;
    // 0.2 * 255 + 0.5 is about 51.5 and truncates to 51, so the colour becomes 0x333333.
    const std::uint8_t grey = static_cast<std::uint8_t>(AmbientIntensity * 255 + 0.5f);
    const shared::D3DCOLOR ambient =
        (std::uint32_t{grey} << 16) | (std::uint32_t{grey} << 8) | grey;
    ok = device.SetRenderState(shared::D3DRENDERSTATE_AMBIENT, ambient) && ok;
    return ok;
}

std::int32_t DevKindOf(shared::RendererKind kind) {
    return kind == shared::RendererKind::Hardware ? DevKindHardware : DevKindSoftware;
}

std::vector<DisplayMode> BuildModeList(std::span<const DisplayMode> reported, DisplayMode desktop) {
    // The set uses this order for equality too: a size reported twice, for instance at two colour
    // depths, is kept once.
    const auto less = [](const DisplayMode& a, const DisplayMode& b) {
        return std::pair(a.width, a.height) < std::pair(b.width, b.height);
    };
    const auto usable = [](const DisplayMode& m) { return m.width > 0 && m.height > 0; };
    std::set<DisplayMode, decltype(less)> sizes(less);
    for (const DisplayMode& m : reported)
        if (usable(m)) sizes.insert(m);
    const bool onlyDesktop = sizes.empty() || (sizes.size() == 1 && *sizes.begin() == desktop);
    if (onlyDesktop) {
        sizes.clear();
        if (usable(desktop)) {
            sizes.insert(desktop);
            // A desktop of 1280 x 720 adds 640 x 480 and 800 x 600 but not 1024 x 768, which is
            // too high for it.
            for (const DisplayMode common :
                 {DisplayMode{640, 480}, DisplayMode{800, 600}, DisplayMode{1024, 768}})
                if (common.width <= desktop.width && common.height <= desktop.height)
                    sizes.insert(common);
        }
    }
    std::vector<DisplayMode> list;
    // The height limit comes after the fallback was chosen, so a desktop of 640 x 400 with nothing
    // else reported gives an empty list.
    for (const DisplayMode& m : sizes)
        if (m.height >= 480) list.push_back(m);
    return list;
}

shared::D3DVECTOR RotateVector(const shared::D3DVECTOR& v, const shared::D3DVECTOR& angles) {
    return shared::RotateVector(v, angles);
}

Rv3d::Rv3d(shared::Device& device, shared::BitmapReader& bitmaps,
           std::filesystem::path programFolder)
    : device_(device), bitmaps_(bitmaps), files_(std::move(programFolder)) {}

shared::TextureHandle Rv3d::CreateTextureFromFile(const std::filesystem::path& path) {
    // Reset on each call, so the flag speaks only of the latest request and has to be read before
    // the next one.
    lastOverBudget_ = false;
    if (const auto known = byPath_.find(path); known != byPath_.end()) {
        ++held_[known->second].holders;
        return known->second;
    }
    // The size is learned without decoding, so the budget can refuse a bitmap before its pixels
    // take memory.
    const std::optional<shared::BitmapSize> size = bitmaps_.SizeOf(path);
    if (!size) return shared::NoTexture;
    // Take books the pixels at once; each later failure has to give them back.
    if (!budget_.Take(*size)) {
        lastOverBudget_ = true;
        budget_.Refuse(path.filename().string());
        return shared::NoTexture;
    }
    shared::TextureHandle texture = shared::NoTexture;
    {
        // The decoded pixels go before the budget is looked at again.
        std::optional<shared::RgbaImage> image = loadTexts_.TakeImage(path, *size);
        if (!image) image = bitmaps_.Load(path);
        if (image) texture = device_.CreateTexture(*image, std::nullopt);
    }
    // Reached when the bitmap did not decode as well as when the device refused it; either way the
    // booking is undone and neither map has an entry.
    if (texture == shared::NoTexture) {
        budget_.Give(*size);
        return texture;
    }
    held_[texture] = {path, 1, *size};
    byPath_[path] = texture;
    return texture;
}

void Rv3d::ReleaseTexture(shared::TextureHandle texture) {
    if (texture == shared::NoTexture) return;  // a bitmap drawn plain
    const auto found = held_.find(texture);
    if (found == held_.end()) {
        device_.ReleaseTexture(texture);
        return;
    }
    // With two holders the first release only lowers the count to 1; the second reaches 0 and
    // frees the texture and its budget share.
    if (--found->second.holders > 0) return;
    budget_.Give(found->second.size);
    // The path lives in the held_ entry, so byPath_ is cleared before that entry is erased.
    byPath_.erase(found->second.path);
    held_.erase(found);
    device_.ReleaseTexture(texture);
}

Integer Rv3d::AddLight(const shared::D3DLIGHT7& light) {
    const Integer index = LightNext;
    device_.SetLight(index, light);
    device_.LightEnable(index, true);
    ++LightNext;
    return index;
}

void Rv3d::SetDevLight(Integer index, const shared::D3DLIGHT7& light) {
    device_.SetLight(index, light);
}

void Rv3d::EnableDevLight(Integer index, bool enable) {
    device_.LightEnable(index, enable);
}

bool Rv3d::SetProjection(float nearPlane, float farPlane) {
    shared::D3DVIEWPORT7 viewport;
    if (!device_.GetViewport(viewport)) return false;
    const std::optional<float> aspect = shared::AspectOf(viewport.dwWidth, viewport.dwHeight);
    if (!aspect) return false;
    const auto projection = shared::ProjectionMatrix(nearPlane, farPlane, ProjectionFov, *aspect);
    // Without a matrix the device is not called and keeps the projection it had.
    return projection && device_.SetTransform(shared::D3DTRANSFORMSTATE_PROJECTION, *projection);
}

bool Rv3d::SetCamera(const shared::D3DVECTOR& eye, const shared::D3DVECTOR& at) {
    const auto view = shared::ViewMatrix(eye, at, {0, 1, 0});
    return view && device_.SetTransform(shared::D3DTRANSFORMSTATE_VIEW, *view);
}

void Rv3d::RenderObject(const Rv3dObject& object) {
    if (object.VertexCount <= 0) return;
    // The world vertices stay on the device while the object keeps still; without a
    // buffer they go with every batch.
    const shared::VertexBufferHandle buffer = object.RenderBuffer();
    std::vector<shared::D3DVERTEX> vertices;
    if (buffer == shared::NoVertexBuffer) vertices = object.GetRenderVertexWorld();
    const Long available = object.VertexCount;
    for (Integer i = 0; i < object.VertexTOCCount; ++i) {
        const Integer tex = object.GetTOCTex(i);
        const Integer mat = object.GetTOCMat(i);
        const Long cull = object.GetTOCCull(i);
        // State is compared with the previous batch only; the first batch sets all three because
        // another object may have left its own on the device.
        if (i == 0 || tex != object.GetTOCTex(i - 1)) device_.SetTexture(0, object.GetTexture(tex));
        if (i == 0 || mat != object.GetTOCMat(i - 1)) device_.SetMaterial(object.GetMaterial(mat));
        if (i == 0 || cull != object.GetTOCCull(i - 1))
            device_.SetRenderState(shared::D3DRENDERSTATE_CULLMODE,
                                   static_cast<std::uint32_t>(cull));
        const Integer start = object.GetTOCStart(i);
        const Integer end = object.GetTOCEnd(i);
        // A batch with a bad range is skipped only after its state was set, so the comparison of
        // the next batch with this one still matches the device. The end is inclusive: 0 to 5
        // draws six vertices, two triangles.
        if (start < 0 || end < start || end >= available) continue;
        if (buffer != shared::NoVertexBuffer)
            device_.DrawPrimitiveVB(shared::D3DPT_TRIANGLELIST, buffer, start, end - start + 1);
        else
            device_.DrawPrimitive(shared::D3DPT_TRIANGLELIST, vertices.data() + start,
                                  end - start + 1);
    }
}

void Rv3d::RenderEffect(const Rv3dEffectObject& effect) {
    // EffectVertexSet can count EffectVcnt past the capacity, so the smaller of the two bounds the
    // read.
    const Long count = std::min<Long>(effect.EffectVcnt, effect.EffectVmax);
    if (count <= 0) return;
    const std::vector<shared::D3DVERTEX>& vertices = effect.EffectVertices();
    device_.SetTexture(0, effect.EffectTex);
    device_.SetMaterial(effect.MaterialGet());
    device_.SetRenderState(shared::D3DRENDERSTATE_CULLMODE, shared::D3DCULL_NONE);
    // An incomplete last triangle is left out: 8 vertices draw as 6.
    device_.DrawPrimitive(shared::D3DPT_TRIANGLELIST, vertices.data(), count - count % 3);
}

}  // namespace bolto
