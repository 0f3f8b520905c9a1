/*
 * Collects triangles in an array of fixed size so that they can be drawn with one call, one
 * texture and one material. Initsialize has to make room first; EffectFileLoad then fills
 * FileVerts with the centred model that EffectFileAdd copies to each place. All appends write at
 * EffectVcnt and advance it, so setting it to 0 starts the list anew without clearing slots.
 */
#include "game/runtime/Rv3dEffectObject.h"

#include <algorithm>

#include "game/runtime/Rv3d.h"
#include "game/runtime/Rv3dObject.h"
#include "shared/formats/ListFiles.h"
#include "shared/formats/ObjectFormat.h"
#include "shared/files/Paths.h"

namespace bolto {

Rv3dEffectObject::Rv3dEffectObject(Rv3d& rv3d) : rv3d_(&rv3d) {}

Rv3dEffectObject::~Rv3dEffectObject() {
    if (EffectTex != shared::NoTexture) rv3d_->ReleaseTexture(EffectTex);
}

void Rv3dEffectObject::Initsialize(Long MaxVertex) {
    EffectVmax = std::max<Long>(MaxVertex, 0);
    EffectVerts.assign(static_cast<std::size_t>(EffectVmax), shared::D3DVERTEX{});
}

bool Rv3dEffectObject::TextureSet(const std::filesystem::path& TexturePath) {
    const shared::TextureHandle texture = rv3d_->CreateTextureFromFile(TexturePath);
    if (texture == shared::NoTexture) return false;
    // The new texture is taken before the old one goes. Setting the same path again therefore
    // raises its holders from 1 to 2 and back to 1, with no reload.
    if (EffectTex != shared::NoTexture) rv3d_->ReleaseTexture(EffectTex);
    EffectTex = texture;
    return true;
}

bool Rv3dEffectObject::MaterialSet(const std::filesystem::path& MaterialPath, Integer MatIndex) {
    const auto list = shared::ReadGameMaterialList(MaterialPath);
    const std::size_t wanted = static_cast<std::size_t>(std::max<Integer>(MatIndex, 0));
    const bool reached = list.entries.size() > wanted;
    const bool whole = list.status == shared::ListStatus::Ok;
    // A list that breaks off after three entries still serves MatIndex 2 but fails for 3; a whole
    // list of three answers 5 with its last entry.
    if (!reached && !whole) return false;
    if (list.entries.empty())
        EffectMat = {};
    else
        EffectMat = list.entries[std::min(wanted, list.entries.size() - 1)];
    return true;
}

bool Rv3dEffectObject::EffectFileLoad(const std::filesystem::path& FileName) {
    shared::ObjectRecords records;
    if (!shared::ReadObjectFileStrict(FileName, records)) return false;
    if (records.Polys.size() > static_cast<std::size_t>(shared::GamePolyLimit)) return false;
    // The old model is dropped only now, after both checks passed.
    FileVerts.clear();
    for (const shared::PolyRecord& poly : records.Polys) {
        for (shared::D3DVERTEX v : poly.Vertex) {
            v.nx = v.ny = v.nz = 0;
            FileVerts.push_back(v);
        }
    }
    FileVcnt = static_cast<Integer>(FileVerts.size());
    EffectFileCentral(true, true, true);
    return true;
}

void Rv3dEffectObject::EffectFileCentral(bool CenX, bool CenY, bool CenZ) {
    CentreVertices(FileVerts, CenX, CenY, CenZ);
}

bool Rv3dEffectObject::Fits(Long added) const {
    // An append goes in whole or not at all: with 10 slots and 6 in use, a floor square of 6 is
    // refused while a single vertex fits. The negative test comes first because the cast would
    // turn such a count into a huge one.
    return EffectVcnt >= 0 && static_cast<std::size_t>(EffectVcnt) + added <= EffectVerts.size();
}

void Rv3dEffectObject::EffectFileAdd(const shared::D3DVECTOR& MP) {
    if (!Fits(static_cast<Long>(FileVerts.size()))) return;
    for (shared::D3DVERTEX v : FileVerts) {
        v.x += MP.x;
        v.y += MP.y;
        v.z += MP.z;
        EffectVerts[static_cast<std::size_t>(EffectVcnt++)] = v;
    }
}

void Rv3dEffectObject::EffectFloorAdd(const shared::D3DVECTOR& MP, float r) {
    if (!Fits(6)) return;
    const auto corner = [&](float x, float z, float tu, float tv) {
        shared::D3DVERTEX v;
        v.x = x;
        v.y = MP.y;
        v.z = z;
        v.tu = tu;
        v.tv = tv;
        return v;
    };
    const shared::D3DVERTEX c0 = corner(MP.x - r, MP.z + r, 0, 0);
    const shared::D3DVERTEX c1 = corner(MP.x + r, MP.z + r, 1, 0);
    const shared::D3DVERTEX c2 = corner(MP.x + r, MP.z - r, 1, 1);
    const shared::D3DVERTEX c3 = corner(MP.x - r, MP.z - r, 0, 1);
    // Two triangles share the diagonal c0 to c2. For MP (10, 0, 5) and r = 2 that runs from (8, 0,
    // 7) to (12, 0, 3).
    for (const shared::D3DVERTEX& v : {c0, c1, c2, c2, c3, c0})
        EffectVerts[static_cast<std::size_t>(EffectVcnt++)] = v;
}

void Rv3dEffectObject::EffectVertexAdd(const shared::D3DVERTEX& EffectVertex) {
    if (!Fits(1)) return;
    EffectVerts[static_cast<std::size_t>(EffectVcnt++)] = EffectVertex;
}

void Rv3dEffectObject::EffectVertexSet(Long Index, const shared::D3DVERTEX& EffectVertex) {
    // The limit is the capacity, not EffectVcnt, so slots beyond those in use can be written.
    if (Index < 0 || static_cast<std::size_t>(Index) >= EffectVerts.size()) return;
    EffectVerts[static_cast<std::size_t>(Index)] = EffectVertex;
    ++EffectVcnt;
}

void Rv3dEffectObject::EffectVertexDelete(Long Index) {
    if (Index < 0 || Index >= EffectVcnt ||
        static_cast<std::size_t>(EffectVcnt) > EffectVerts.size())
        return;
    // With 5 in use and Index 1, slots 2 to 4 move to 1 to 3; slot 4 keeps its old content but is
    // no longer counted.
    std::copy(EffectVerts.begin() + Index + 1, EffectVerts.begin() + EffectVcnt,
              EffectVerts.begin() + Index);
    --EffectVcnt;
}

}  // namespace bolto
