// The game's loaded 3D object: an object file with its light file, game texture list
// and game material list, as a flat vertex array sorted into batches (the TOC). It
// holds its device textures (handed back with it or on the next load) and a device
// vertex buffer of its vertices in world position, and keeps its place in the world as
// a translation; rotations are baked into the vertices. Metres, radians.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/runtime/Rv3dSort.h"
#include "shared/formats/ObjectFormat.h"
#include "shared/math/Records.h"
#include "shared/render/Device.h"

namespace bolto {

class GameFiles;
class Rv3d;

// Where CreateFromFile finds the files an object file names: its light file beside it,
// its texture and material lists in the Textures and Materials folders.
struct ObjectFilePaths {
    std::string lights, textures, materials;
};
ObjectFilePaths PathsOf(const GameFiles& files, const std::string& objectFile,
                        const shared::ObjectRecords& records);

class Rv3dObject {
  public:
    explicit Rv3dObject(Rv3d& rv3d);
    ~Rv3dObject();
    Rv3dObject(Rv3dObject&& other) noexcept;
    Rv3dObject& operator=(Rv3dObject&& other) noexcept;
    Rv3dObject(const Rv3dObject&) = delete;
    Rv3dObject& operator=(const Rv3dObject&) = delete;

    Long VertexCount = 0;
    Integer VertexTOCCount = 0;
    Integer LightCount = 0;
    Integer TextureCount = 0;
    Integer MaterialCount = 0;
    std::string VertexFile;
    std::string LightFile;
    std::string TextureFile;
    std::string MaterialFile;
    // After CreateFromFile returned False: the file whose step failed (the object file,
    // its light file, the texture list, a bitmap or the material list); else empty.
    std::string FailedFile;

    // Loads FileName with its light file, texture list and material list; the lights
    // go to the device (AddLight) when LightEnable. False on any failure: a file that
    // is missing or does not read, more than GamePolyLimit polygons, a list name that
    // is not a bare file name, a bitmap that gives no texture. ObjPosition is kept.
    bool CreateFromFile(const std::string& FileName, bool LightEnable);

    void Move(const shared::D3DVECTOR& MoveDelta);
    void MoveTo(const shared::D3DVECTOR& Position);
    shared::D3DVECTOR GetPosition() const { return ObjPosition; }
    // Adds MoveDelta to every vertex (the object's own coordinates).
    void VertexMove(const shared::D3DVECTOR& MoveDelta);
    // Centres the vertices on the chosen axes around the middle of their extent.
    void Central(bool CenX, bool CenY, bool CenZ);
    // Turns every vertex position about the own origin (x, then y, then z).
    void Rotate(const shared::D3DVECTOR& RotAngle);

    // Accessors take indices within the counts; outside them they change nothing and
    // give a zero value, NoTexture, -1 or DefaultMaterial (Rv3d.h), so such a batch
    // draws untextured or with the default material.
    shared::D3DVERTEX GetVertex(Long Index) const;
    shared::D3DVERTEX GetVertexWorld(Long Index) const;
    std::vector<shared::D3DVERTEX> GetRenderVertex() const { return VertexList; }
    std::vector<shared::D3DVERTEX> GetRenderVertexWorld() const;
    void PutVertex(Long Index, const shared::D3DVERTEX& WrVertex);
    void PutVector(Long Index, const shared::D3DVECTOR& WrVector);
    shared::D3DLIGHT7 GetLight(Integer Index) const;
    void PutLight(Integer Index, const shared::D3DLIGHT7& WrLight);
    // The device light index of light Index when loaded with lights, else -1.
    Integer GetLightSlot(Integer Index) const;
    shared::TextureHandle GetTexture(Integer Index) const;
    shared::D3DMATERIAL7 GetMaterial(Integer Index) const;
    Integer GetTOCStart(Integer Index) const { return TOC(Index).TOCStart; }
    Integer GetTOCEnd(Integer Index) const { return TOC(Index).TOCEnd; }
    Integer GetTOCTex(Integer Index) const { return TOC(Index).TOCTex; }
    Integer GetTOCMat(Integer Index) const { return TOC(Index).TOCMat; }
    Long GetTOCCull(Integer Index) const { return TOC(Index).TOCCull; }

    // GetRenderVertexWorld as a device vertex buffer, uploaded again only when the
    // vertices or ObjPosition changed since; NoVertexBuffer when the device refuses it.
    shared::VertexBufferHandle RenderBuffer() const;

  private:
    Rv3dTOCEntry TOC(Integer Index) const;
    void ReleaseTextures();
    void ReleaseBuffer() const;
    void Changed() { ++revision_; }

    Rv3d* rv3d_;
    std::vector<shared::D3DVERTEX> VertexList;
    std::vector<Rv3dTOCEntry> VertexTOC;
    std::vector<shared::D3DLIGHT7> LightList;
    std::vector<Integer> LightSlot;
    std::vector<shared::TextureHandle> TextureList;
    std::vector<shared::D3DMATERIAL7> MaterialList;
    shared::D3DVECTOR ObjPosition;
    std::uint64_t revision_ = 1;  // counts every change of vertices or position
    mutable shared::VertexBufferHandle buffer_ = shared::NoVertexBuffer;
    mutable std::int32_t bufferCount_ = 0;
    mutable std::uint64_t bufferRevision_ = 0;
};

// The middle of the vertices' extent per axis subtracted on the chosen axes; shared by
// Central and the effect file.
void CentreVertices(std::vector<shared::D3DVERTEX>& vertices, bool cenX, bool cenY, bool cenZ);

}  // namespace bolto
