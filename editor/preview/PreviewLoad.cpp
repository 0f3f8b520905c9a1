/*
 * Fills the preview's tables from the scene and empties them again. LoadPreview copies the
 * vertices and uploads them, then takes in the texture list, the material list and the lights;
 * UnloadPreview gives the device objects back. PrevTex, PrevTexSize and PrevTexCnt change
 * together, and the pixels LoadTexture takes from budget_ for a stored texture are given back by
 * RemoveTexture. A texture's place in PrevTex must equal its place in the list, because polygons
 * refer to it by that number, so loading stops at the first texture that can't be stored.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "editor/preview/Rv3d.h"
#include "editor/scene/BitmapBound.h"
#include "shared/files/Paths.h"

namespace quobix {
namespace {

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

void Tell(Ui& ui, const std::string& text) {
    ui.Message(text, Buttons::Ok, Icon::Critical);
}

// What went wrong with a list, or "" when it can be used silently. `kind` is
// "texture" or "material".
template <class Entry>
std::string ListProblem(const shared::ListRead<Entry>& list, const std::string& file,
                        const char* kind) {
    const std::string what = std::string("The ") + kind + " file " + Quoted(file);
    // One entry gives "1 texture", twelve give "12 textures".
    const std::string shown =
        std::to_string(list.entries.size()) + " " + kind + (list.entries.size() == 1 ? "" : "s");
    switch (list.status) {
        case shared::ListStatus::Ok:
            return {};
        case shared::ListStatus::CannotOpen:
        case shared::ListStatus::BadCount:
            return what + " couldn't be read. The preview is shown without its " + kind + "s.";
        case shared::ListStatus::EndedEarly:
        case shared::ListStatus::BadValue:
            return what + " is incomplete (line " + std::to_string(list.line) +
                   "). The preview uses the " + shown + " read before that line.";
        case shared::ListStatus::AboveLimit:
            return what + " holds more " + kind +
                   "s than the preview can take. The preview uses the first " + shown + ".";
    }
    // Every case above returns, so only a status without a case gets here; it counts as no
    // problem.
    return {};
}

}  // namespace

void Rv3d::LoadPreview() {
    DeviceUse use(platform_);
    // Clamped before the cast to size_t, where a negative count would turn into a huge size.
    const Integer polyCnt = std::clamp<Integer>(cad_.Scene.PolyCnt, 0, MaxPolys);
    // Polygon i owns the vertices i * 6 to i * 6 + 5, so polygon 2 owns 12 to 17. RenderPreview
    // relies on this layout.
    PrevVerts.assign(static_cast<std::size_t>(polyCnt) * 6, D3DVERTEX{});
    for (Integer i = 0; i < polyCnt; ++i)
        std::copy_n(cad_.Scene.Polys[static_cast<std::size_t>(i)].Vertex, 6,
                    PrevVerts.begin() + static_cast<std::ptrdiff_t>(i) * 6);
    // The old buffer goes before PrevBuffer is overwritten, or its handle would be lost. With no
    // polygons or no device PrevBuffer stays NoVertexBuffer.
    ReleaseBuffer();
    if (Dev && !PrevVerts.empty())
        PrevBuffer =
            Dev->CreateVertexBuffer(PrevVerts.data(), static_cast<std::int32_t>(PrevVerts.size()));

    // Textures of an earlier load are given back first, never lost on the device.
    while (PrevTexCnt > 0)
        RemoveTexture(0);
    if (!cad_.Scene.TexFile.empty()) LoadTextures();
    // Set to 0 even when the scene has no material file, so that materials of an earlier scene
    // aren't used.
    PrevMatCnt = 0;
    if (!cad_.Scene.MatFile.empty()) LoadMaterials();

    lightsOn_ = 0;
    if (!Dev) return;
    const Integer lightCnt = std::clamp<Integer>(cad_.Scene.LightCnt, 0, MaxLights);
    for (Integer j = 0; j < lightCnt; ++j) {
        const auto index = static_cast<std::size_t>(j);
        // A light the device refuses stays off rather than lighting as a default light.
        const bool set = Dev->SetLight(j, cad_.Scene.Lights[index]);
        // Also called for lights that are off, which switches off one left on by an earlier load.
        Dev->LightEnable(j, set && cad_.Scene.LightOn[index]);
    }
    // Counts the lights handed over, not those shining; UnloadPreview switches off at least this
    // many.
    lightsOn_ = lightCnt;
}

void Rv3d::LoadTextures() {
    const auto list = shared::ReadEditorTextureList(cad_.Scene.TexFile);
    // The editor never writes more than 1000; LoadTexture stops there without a word.
    if (list.status != shared::ListStatus::AboveLimit) {
        const std::string problem = ListProblem(list, cad_.Scene.TexFile, "texture");
        if (!problem.empty()) Tell(svc_.ui, problem);
    }
    for (std::size_t k = 0; k < list.entries.size(); ++k) {
        const shared::EditorTexture& texture = list.entries[k];
        // badNames holds list positions and must be in ascending order for the binary search.
        if (std::binary_search(list.badNames.begin(), list.badNames.end(),
                               static_cast<std::int16_t>(k))) {
            // Never followed as a path; the textures after it would get wrong indices.
            Tell(svc_.ui, "The texture file " + Quoted(cad_.Scene.TexFile) + " names the bitmap " +
                              Quoted(texture.name) +
                              ", which is not a plain file name. It and the textures after it are "
                              "shown without their bitmaps.");
            break;
        }
        // LoadTexture returns nothing, so an unchanged count is the sign that no entry was stored.
        // Going on would shift the rest: if texture 3 failed, texture 4 would land in place 3. A
        // texture over the budget still takes its place as NoTexture, so the loop carries on after
        // it.
        const Integer before = PrevTexCnt;
        LoadTexture(shared::TexturePath(svc_.ProgramFolder, texture.name), texture.Key());
        if (PrevTexCnt == before) break;
    }
    // LoadTexture noted these names one by one through budget_.Refuse; they are told in a single
    // message.
    const std::vector<std::string> unfitted = budget_.TakeRefused();
    if (!unfitted.empty())
        svc_.ui.Message(shared::UnfittedTexturesText(unfitted, budget_.Limit()), Buttons::Ok,
                        Icon::Information);
}

void Rv3d::LoadMaterials() {
    const auto list = shared::ReadEditorMaterialList(cad_.Scene.MatFile);
    const std::string problem = ListProblem(list, cad_.Scene.MatFile, "material");
    if (!problem.empty()) Tell(svc_.ui, problem);
    const std::size_t count = std::min<std::size_t>(list.entries.size(), MaxPrevMat);
    for (std::size_t k = 0; k < count; ++k)
        PrevMat[k] = list.entries[k].material;
    PrevMatCnt = static_cast<Integer>(count);
}

// Ends in one of three ways: a texture with its counted size is stored, NoTexture with an empty
// size is stored (plain), or a message is shown and PrevTexCnt stays as it was. Without a device
// it takes the last way.
void Rv3d::LoadTexture(const std::filesystem::path& path, shared::ColourKey key) {
    if (PrevTexCnt >= MaxPrevTex) return;
    shared::TextureHandle texture = shared::NoTexture;
    shared::BitmapSize counted{};
    bool plain = false;
    if (Dev) {
        const std::optional<shared::BitmapSize> size = bitmaps_.SizeOf(path);
        // The budget is asked with the size alone, before any pixels are decoded. A bitmap whose
        // size can't be found skips both branches and ends in the error message.
        if (size && !budget_.Take(*size)) {
            plain = true;
            budget_.Refuse(path.filename().string());
        } else if (size) {
            counted = *size;
            // The decoded pixels go before the next bitmap is looked at.
            if (const auto image = bitmaps_.Load(path)) {
                DeviceUse use(platform_);
                texture = Dev->CreateTexture(*image, shared::D3DCOLOR{key.low});
            }
            if (texture == shared::NoTexture) {
                // Nothing will be stored for this bitmap, so RemoveTexture could never return its
                // pixels; they go back here.
                budget_.Give(counted);
                counted = {};
            }
        }
    }
    if (texture == shared::NoTexture && !plain) {
        svc_.ui.Message(std::string(TextureErrorMessage) + "\n" + FailedBitmapLine(path.string()),
                        Buttons::Ok, Icon::Critical);
        return;
    }
    PrevTex[static_cast<std::size_t>(PrevTexCnt)] = texture;
    PrevTexSize[static_cast<std::size_t>(PrevTexCnt)] = counted;
    ++PrevTexCnt;
}

// Closes the gap by moving later entries down, so their indices drop by one: of three textures,
// removing 1 moves 2 to 1 and clears place 2. An index out of range is ignored.
void Rv3d::RemoveTexture(Integer index) {
    if (index < 0 || index >= PrevTexCnt) return;
    const auto i = static_cast<std::size_t>(index);
    // Kept aside because the shift below overwrites this entry.
    const shared::TextureHandle removed = PrevTex[i];
    budget_.Give(PrevTexSize[i]);
    std::copy(PrevTex.begin() + static_cast<std::ptrdiff_t>(i) + 1, PrevTex.begin() + PrevTexCnt,
              PrevTex.begin() + static_cast<std::ptrdiff_t>(i));
    std::copy(PrevTexSize.begin() + static_cast<std::ptrdiff_t>(i) + 1,
              PrevTexSize.begin() + PrevTexCnt,
              PrevTexSize.begin() + static_cast<std::ptrdiff_t>(i));
    --PrevTexCnt;
    PrevTex[static_cast<std::size_t>(PrevTexCnt)] = shared::NoTexture;
    PrevTexSize[static_cast<std::size_t>(PrevTexCnt)] = {};
    if (removed == shared::NoTexture) return;  // drawn plain, nothing on the device
    if (Dev) {
        DeviceUse use(platform_);
        Dev->ReleaseTexture(removed);
    }
}

void Rv3d::ReleaseBuffer() {
    if (Dev && PrevBuffer != shared::NoVertexBuffer) {
        DeviceUse use(platform_);
        Dev->ReleaseVertexBuffer(PrevBuffer);
    }
    PrevBuffer = shared::NoVertexBuffer;
}

void Rv3d::UnloadPreview() {
    DeviceUse use(platform_);
    ReleaseBuffer();
    while (PrevTexCnt > 0)
        RemoveTexture(0);
    PrevMatCnt = 0;
    if (Dev) {
        // The scene's light count may have changed since loading, so the larger number counts:
        // with 5 handed over and 3 in the scene now, lights 0 to 4 are switched off.
        const Integer count =
            std::max(lightsOn_, std::clamp<Integer>(cad_.Scene.LightCnt, 0, MaxLights));
        for (Integer j = 0; j < count; ++j)
            Dev->LightEnable(j, false);
    }
    lightsOn_ = 0;
}

}  // namespace quobix
