// A growing list of textured triangles drawn as one batch with one texture and one
// material (the blood stains): a small centred model, the effect file, copied to
// places. Fixed capacity; appending beyond it adds nothing. Owns its texture.
#pragma once

#include <filesystem>
#include <vector>

#include "game/runtime/Rv3dSort.h"
#include "shared/render/Device.h"
#include "shared/math/Records.h"

namespace bolto {

class Rv3d;

class Rv3dEffectObject {
  public:
    explicit Rv3dEffectObject(Rv3d& rv3d);
    ~Rv3dEffectObject();
    Rv3dEffectObject(const Rv3dEffectObject&) = delete;
    Rv3dEffectObject& operator=(const Rv3dEffectObject&) = delete;

    // Vertices in use; the game sets it to 0 at every level start.
    Long EffectVcnt = 0;
    Long EffectVmax = 0;
    Integer FileVcnt = 0;
    shared::TextureHandle EffectTex = shared::NoTexture;

    // EffectVmax = MaxVertex cleared slots; EffectVcnt is kept.
    void Initsialize(Long MaxVertex);
    // EffectTex from the bitmap; false (EffectTex kept) when it cannot be made.
    bool TextureSet(const std::filesystem::path& TexturePath);
    // Material MatIndex of the game material list, the last one when the list is
    // shorter, zeros when it is empty. False (material kept) when the list cannot be
    // opened or breaks off before MatIndex.
    bool MaterialSet(const std::filesystem::path& MaterialPath, Integer MatIndex);
    shared::D3DMATERIAL7 MaterialGet() const { return EffectMat; }
    // The object file's vertices in file order, centred on all axes; no light file.
    // False (nothing changed) when the file is missing or does not read.
    bool EffectFileLoad(const std::filesystem::path& FileName);
    void EffectFileCentral(bool CenX, bool CenY, bool CenZ);
    // Appends the file vertices moved by MP.
    void EffectFileAdd(const shared::D3DVECTOR& MP);
    // Appends a flat square of half size r at height MP.y around MP.
    void EffectFloorAdd(const shared::D3DVECTOR& MP, float r);
    void EffectVertexAdd(const shared::D3DVERTEX& EffectVertex);
    // Slot Index = EffectVertex, and EffectVcnt grows by one as well.
    void EffectVertexSet(Long Index, const shared::D3DVERTEX& EffectVertex);
    // Moves the slots after Index down by one; EffectVcnt -= 1.
    void EffectVertexDelete(Long Index);
    std::vector<shared::D3DVERTEX> GetEffectVertex() const { return EffectVerts; }
    // The same without a copy, for drawing.
    const std::vector<shared::D3DVERTEX>& EffectVertices() const { return EffectVerts; }
    std::vector<shared::D3DVERTEX> GetFileVertex() const { return FileVerts; }

  private:
    bool Fits(Long added) const;

    Rv3d* rv3d_;
    std::vector<shared::D3DVERTEX> EffectVerts;
    std::vector<shared::D3DVERTEX> FileVerts;
    shared::D3DMATERIAL7 EffectMat;
};

}  // namespace bolto
