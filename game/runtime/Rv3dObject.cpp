/*
 * Loads a mesh with its lights, textures and materials, and keeps the vertices in local
 * coordinates beside a separate position. CreateFromFile sorts the polygons and builds the batch
 * table over that order; the renderer then walks the table and asks for textures and materials by
 * index. Methods that alter vertices or position call Changed, and RenderBuffer compares revision_
 * with the revision it last uploaded to decide whether the device copy still holds. Texture holds
 * and the vertex buffer belong to one object at a time and are given back through rv3d_, which has
 * to outlive the object.
 */
#include "game/runtime/Rv3dObject.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "game/runtime/Rv3d.h"
#include "shared/files/Paths.h"
#include "shared/formats/ListFiles.h"
#include "shared/formats/ObjectFormat.h"
#include "shared/math/Rotation.h"

namespace bolto {
namespace {

std::string InFolder(const GameFiles& files, const char* folder, const std::string& name) {
    const std::filesystem::path found = files.Find(folder, name);
    // A file found nowhere still gets its program folder path, so the later read fails with a full
    // path to report in FailedFile.
    return (found.empty() ? files.Program() / folder / name : found).string();
}

}  // namespace

ObjectFilePaths PathsOf(const GameFiles& files, const std::string& objectFile,
                        const shared::ObjectRecords& records) {
    // The light file is derived from the object file's own path, while both lists are named inside
    // the object file and looked up in their folders.
    return {shared::LightFilePath(objectFile),
            InFolder(files, shared::TexturesFolder, records.TexList),
            InFolder(files, shared::MaterialsFolder, records.MatList)};
}

// The centre is the middle of the bounding box, not the average of the vertices: x values 2, 3 and
// 10 have the middle 6 and become -4, -3 and 4. An axis that is switched off keeps its values.
void CentreVertices(std::vector<shared::D3DVERTEX>& vertices, bool cenX, bool cenY, bool cenZ) {
    if (vertices.empty()) return;
    // The box starts at a real vertex; starting at zero would stretch it to the origin for a mesh
    // lying off to one side.
    shared::D3DVERTEX low = vertices.front();
    shared::D3DVERTEX high = vertices.front();
    for (const shared::D3DVERTEX& v : vertices) {
        low.x = std::min(low.x, v.x);
        low.y = std::min(low.y, v.y);
        low.z = std::min(low.z, v.z);
        high.x = std::max(high.x, v.x);
        high.y = std::max(high.y, v.y);
        high.z = std::max(high.z, v.z);
    }
    const float cx = (low.x + high.x) / 2;
    const float cy = (low.y + high.y) / 2;
    const float cz = (low.z + high.z) / 2;
    for (shared::D3DVERTEX& v : vertices) {
        if (cenX) v.x -= cx;
        if (cenY) v.y -= cy;
        if (cenZ) v.z -= cz;
    }
}

Rv3dObject::Rv3dObject(Rv3d& rv3d) : rv3d_(&rv3d) {}

Rv3dObject::~Rv3dObject() {
    ReleaseTextures();
    ReleaseBuffer();
}

Rv3dObject::Rv3dObject(Rv3dObject&& other) noexcept
    : VertexCount(other.VertexCount),
      VertexTOCCount(other.VertexTOCCount),
      LightCount(other.LightCount),
      TextureCount(other.TextureCount),
      MaterialCount(other.MaterialCount),
      VertexFile(std::move(other.VertexFile)),
      LightFile(std::move(other.LightFile)),
      TextureFile(std::move(other.TextureFile)),
      MaterialFile(std::move(other.MaterialFile)),
      rv3d_(other.rv3d_),
      VertexList(std::move(other.VertexList)),
      VertexTOC(std::move(other.VertexTOC)),
      LightList(std::move(other.LightList)),
      LightSlot(std::move(other.LightSlot)),
      TextureList(std::move(other.TextureList)),
      MaterialList(std::move(other.MaterialList)),
      ObjPosition(other.ObjPosition),
      revision_(other.revision_),
      buffer_(other.buffer_),
      bufferCount_(other.bufferCount_),
      bufferRevision_(other.bufferRevision_) {
    // Both objects name the same device resources at this point. Emptying the source keeps its
    // destructor from releasing what the new owner now holds.
    other.TextureList.clear();
    other.TextureCount = 0;
    other.buffer_ = shared::NoVertexBuffer;
}

Rv3dObject& Rv3dObject::operator=(Rv3dObject&& other) noexcept {
    // Without this test, assigning an object to itself would release its own textures and buffer.
    if (this == &other) return *this;
    // The old resources go back first, while rv3d_ still points to the module they came from and
    // the handles are not yet overwritten.
    ReleaseTextures();
    ReleaseBuffer();
    VertexCount = other.VertexCount;
    VertexTOCCount = other.VertexTOCCount;
    LightCount = other.LightCount;
    TextureCount = other.TextureCount;
    MaterialCount = other.MaterialCount;
    VertexFile = std::move(other.VertexFile);
    LightFile = std::move(other.LightFile);
    TextureFile = std::move(other.TextureFile);
    MaterialFile = std::move(other.MaterialFile);
    rv3d_ = other.rv3d_;
    VertexList = std::move(other.VertexList);
    VertexTOC = std::move(other.VertexTOC);
    LightList = std::move(other.LightList);
    LightSlot = std::move(other.LightSlot);
    TextureList = std::move(other.TextureList);
    MaterialList = std::move(other.MaterialList);
    ObjPosition = other.ObjPosition;
    revision_ = other.revision_;
    buffer_ = other.buffer_;
    bufferCount_ = other.bufferCount_;
    bufferRevision_ = other.bufferRevision_;
    other.TextureList.clear();
    other.TextureCount = 0;
    other.buffer_ = shared::NoVertexBuffer;
    return *this;
}

void Rv3dObject::ReleaseTextures() {
    // Entries may be NoTexture, for bitmaps over the budget; Rv3d::ReleaseTexture ignores those.
    for (const shared::TextureHandle texture : TextureList)
        rv3d_->ReleaseTexture(texture);
    TextureList.clear();
    TextureCount = 0;
}

// Callable from const methods because the buffer is only a cache of the world vertices and can be
// rebuilt from them.
void Rv3dObject::ReleaseBuffer() const {
    if (buffer_ != shared::NoVertexBuffer) rv3d_->Dev().ReleaseVertexBuffer(buffer_);
    buffer_ = shared::NoVertexBuffer;
    bufferCount_ = 0;
}

// Gives back the current buffer when nothing changed, refills it when only the content changed,
// and makes a new one when the vertex count differs or the refill fails.
shared::VertexBufferHandle Rv3dObject::RenderBuffer() const {
    if (buffer_ != shared::NoVertexBuffer && bufferRevision_ == revision_) return buffer_;
    const std::vector<shared::D3DVERTEX> world = GetRenderVertexWorld();
    const auto count = static_cast<std::int32_t>(world.size());
    shared::Device& device = rv3d_->Dev();
    // The order of the tests matters: the update is tried only on an existing buffer of the same
    // vertex count.
    if (buffer_ == shared::NoVertexBuffer || count != bufferCount_ ||
        !device.UpdateVertexBuffer(buffer_, world.data(), count)) {
        ReleaseBuffer();
        buffer_ = device.CreateVertexBuffer(world.data(), count);
        bufferCount_ = buffer_ == shared::NoVertexBuffer ? 0 : count;
    }
    // Noted even when no buffer could be made; the first test also asks for a buffer, so the next
    // call tries again.
    bufferRevision_ = revision_;
    return buffer_;
}

// Runs in steps and stops at the first failure, with FailedFile naming the file at fault. A
// failure while reading the polygons leaves the previous mesh in place, but a later one leaves the
// object partly replaced, so a caller should not draw it after false.
bool Rv3dObject::CreateFromFile(const std::string& FileName, bool LightEnable) {
    // 1. The polygons, into a staging table.
    shared::ObjectRecords records;
    FailedFile = FileName;
    LoadFiles& texts = rv3d_->LoadTexts();
    // During a load every file is read and parsed once; the objects that share it copy
    // its records.
    if (const auto* kept = texts.Object(shared::ResolvePath(FileName))) {
        if (!*kept) return false;
        records = **kept;
    } else if (!shared::ReadObjectFileStrict(FileName, records)) {
        return false;
    }
    if (records.Polys.size() > static_cast<std::size_t>(shared::GamePolyLimit)) return false;

    // 2. Paths.
    const GameFiles& files = rv3d_->Files();
    const ObjectFilePaths paths = PathsOf(files, FileName, records);
    VertexFile = FileName;
    TextureFile = paths.textures;
    MaterialFile = paths.materials;

    // 3.-5. Sorted vertices and the batch table.
    Changed();
    // VertexList and the batch table have to come from the same sorted list, since the table's
    // start and end values are positions in VertexList.
    const std::vector<shared::PolyRecord> sorted = SortPolys(records.Polys);
    VertexList.clear();
    VertexList.reserve(sorted.size() * 6);
    for (const shared::PolyRecord& poly : sorted) {
        for (shared::D3DVERTEX v : poly.Vertex) {
            v.nx = v.ny = v.nz = 0;
            VertexList.push_back(v);
        }
    }
    VertexCount = static_cast<Long>(VertexList.size());
    VertexTOC = BuildTOC(sorted);
    VertexTOCCount = static_cast<Integer>(VertexTOC.size());

    // 6. Lights.
    LightFile = paths.lights;
    FailedFile = LightFile;
    std::vector<shared::D3DLIGHT7> lights;
    const LoadFiles::Kept* lightText = texts.Text(shared::ResolvePath(LightFile));
    // A kept entry decides alone: if it has no text, the load fails here without trying the file.
    if (!(lightText ? lightText->text && shared::ReadLightsStrict(*lightText->text, lights)
                    : shared::ReadLightFileStrict(LightFile, lights)))
        return false;
    LightList = std::move(lights);
    LightCount = static_cast<Integer>(LightList.size());
    // -1 means not on the device, and stays so for every light when LightEnable is false.
    LightSlot.assign(LightList.size(), -1);
    if (LightEnable) {
        for (std::size_t k = 0; k < LightList.size(); ++k)
            LightSlot[k] = rv3d_->AddLight(LightList[k]);
    }

    // 7. Textures of the game texture list.
    ReleaseTextures();
    FailedFile = TextureFile;
    if (!shared::IsBareName(records.TexList)) return false;
    const LoadFiles::Kept* listText = texts.Text(shared::ResolvePath(TextureFile));
    // The empty text only gives the parser something to read; the next line rejects a kept entry
    // without text before the result is used.
    const auto textures = listText ? shared::ReadGameTextureListText(listText->text.value_or(""))
                                   : shared::ReadGameTextureList(TextureFile);
    if (listText && !listText->text) return false;
    if (!textures.Complete() || !textures.badNames.empty()) return false;
    for (const std::string& name : textures.entries) {
        const std::filesystem::path bitmap = files.Find(shared::TexturesFolder, name);
        FailedFile = bitmap.empty() ? name : bitmap.string();
        if (bitmap.empty()) return false;
        const shared::TextureHandle texture = rv3d_->CreateTextureFromFile(bitmap);
        // A bitmap beyond the texture budget is drawn plain; any other failure fails.
        if (texture == shared::NoTexture && !rv3d_->LastOverBudget()) return false;
        // A NoTexture entry is stored too, because batches refer to textures by position: leaving
        // out entry 1 would make entry 2 answer for it.
        TextureList.push_back(texture);
        // Counted inside the loop so that an early return leaves the count equal to the entries
        // held.
        TextureCount = static_cast<Integer>(TextureList.size());
    }

    // 8. Materials of the game material list.
    MaterialList.clear();
    MaterialCount = 0;
    FailedFile = MaterialFile;
    if (!shared::IsBareName(records.MatList)) return false;
    const LoadFiles::Kept* materialText = texts.Text(shared::ResolvePath(MaterialFile));
    if (materialText && !materialText->text) return false;
    auto materials = materialText ? shared::ReadGameMaterialListText(*materialText->text)
                                  : shared::ReadGameMaterialList(MaterialFile);
    if (!materials.Complete()) return false;
    MaterialList = std::move(materials.entries);
    MaterialCount = static_cast<Integer>(MaterialList.size());
    FailedFile.clear();
    return true;
}

// Only the position changes; vertices stay local and the sum is formed when world vertices are
// asked for.
void Rv3dObject::Move(const shared::D3DVECTOR& MoveDelta) {
    Changed();
    ObjPosition.x += MoveDelta.x;
    ObjPosition.y += MoveDelta.y;
    ObjPosition.z += MoveDelta.z;
}

void Rv3dObject::MoveTo(const shared::D3DVECTOR& Position) {
    // Moving to the place it already has keeps the device buffer valid, so an object placed anew
    // each frame without moving is not uploaded again.
    if (!(Position == ObjPosition)) Changed();
    ObjPosition = Position;
}

// Shifts the mesh against its own origin, unlike Move. A later Rotate then swings the shifted
// vertices around that origin.
void Rv3dObject::VertexMove(const shared::D3DVECTOR& MoveDelta) {
    Changed();
    for (shared::D3DVERTEX& v : VertexList) {
        v.x += MoveDelta.x;
        v.y += MoveDelta.y;
        v.z += MoveDelta.z;
    }
}

void Rv3dObject::Central(bool CenX, bool CenY, bool CenZ) {
    Changed();
    CentreVertices(VertexList, CenX, CenY, CenZ);
}

// Turns the local vertices about the object's own origin, wherever the object stands. The result
// replaces them, so turns add up: 0.1 twice about y gives 0.2. Normals are not turned;
// CreateFromFile leaves them at zero.
void Rv3dObject::Rotate(const shared::D3DVECTOR& RotAngle) {
    Changed();
    const shared::D3DMATRIX rotation = shared::RotationMatrix(RotAngle);
    for (shared::D3DVERTEX& v : VertexList) {
        const shared::D3DVECTOR turned = shared::TransformVector({v.x, v.y, v.z}, rotation);
        v.x = turned.x;
        v.y = turned.y;
        v.z = turned.z;
    }
}

shared::D3DVERTEX Rv3dObject::GetVertex(Long Index) const {
    if (Index < 0 || Index >= static_cast<Long>(VertexList.size())) return {};
    return VertexList[static_cast<std::size_t>(Index)];
}

shared::D3DVERTEX Rv3dObject::GetVertexWorld(Long Index) const {
    // An Index outside the list is not an error here: the result is an empty vertex moved by
    // ObjPosition.
    shared::D3DVERTEX v = GetVertex(Index);
    v.x += ObjPosition.x;
    v.y += ObjPosition.y;
    v.z += ObjPosition.z;
    return v;
}

// Works on a copy, so the local mesh stays as it is: local x 2 at position x 10 gives 12.
std::vector<shared::D3DVERTEX> Rv3dObject::GetRenderVertexWorld() const {
    std::vector<shared::D3DVERTEX> world = VertexList;
    for (shared::D3DVERTEX& v : world) {
        v.x += ObjPosition.x;
        v.y += ObjPosition.y;
        v.z += ObjPosition.z;
    }
    return world;
}

void Rv3dObject::PutVertex(Long Index, const shared::D3DVERTEX& WrVertex) {
    // Tested before Changed, so a refused write does not cost a new upload.
    if (Index < 0 || Index >= static_cast<Long>(VertexList.size())) return;
    Changed();
    VertexList[static_cast<std::size_t>(Index)] = WrVertex;
}

void Rv3dObject::PutVector(Long Index, const shared::D3DVECTOR& WrVector) {
    if (Index < 0 || Index >= static_cast<Long>(VertexList.size())) return;
    Changed();
    // Only the position is replaced; normal and texture coordinates stay.
    shared::D3DVERTEX& v = VertexList[static_cast<std::size_t>(Index)];
    v.x = WrVector.x;
    v.y = WrVector.y;
    v.z = WrVector.z;
}

shared::D3DLIGHT7 Rv3dObject::GetLight(Integer Index) const {
    if (Index < 0 || Index >= static_cast<Integer>(LightList.size())) return {};
    return LightList[static_cast<std::size_t>(Index)];
}

// Changes the stored light only. To show it, the caller also passes it to Rv3d::SetDevLight with
// the number from GetLightSlot. The vertex buffer holds no lights, so Changed is not needed.
void Rv3dObject::PutLight(Integer Index, const shared::D3DLIGHT7& WrLight) {
    if (Index < 0 || Index >= static_cast<Integer>(LightList.size())) return;
    LightList[static_cast<std::size_t>(Index)] = WrLight;
}

Integer Rv3dObject::GetLightSlot(Integer Index) const {
    // -1 answers both for an index outside the list and for a light that was never put on the
    // device, so test for it before using the number.
    if (Index < 0 || Index >= static_cast<Integer>(LightSlot.size())) return -1;
    return LightSlot[static_cast<std::size_t>(Index)];
}

shared::TextureHandle Rv3dObject::GetTexture(Integer Index) const {
    // The same answer as for a bitmap over the budget, so the renderer draws both cases plain.
    if (Index < 0 || Index >= static_cast<Integer>(TextureList.size())) return shared::NoTexture;
    return TextureList[static_cast<std::size_t>(Index)];
}

shared::D3DMATERIAL7 Rv3dObject::GetMaterial(Integer Index) const {
    if (Index < 0 || Index >= static_cast<Integer>(MaterialList.size())) return DefaultMaterial();
    return MaterialList[static_cast<std::size_t>(Index)];
}

Rv3dTOCEntry Rv3dObject::TOC(Integer Index) const {
    if (Index < 0 || Index >= static_cast<Integer>(VertexTOC.size())) return {};
    return VertexTOC[static_cast<std::size_t>(Index)];
}

}  // namespace bolto
