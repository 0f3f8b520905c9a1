/*
 * Blends pairs of key frames into one mesh. CreateFromObjects keeps the frame pointers and loads
 * the mesh from frame 0's file, after which CalcAnimObject overwrites the mesh's vertex positions
 * with a mix of two frames. Only positions are written, so batches, textures and materials stay
 * those of frame 0's file. Movement goes to the frames and the mesh together, which keeps later
 * blends in line with earlier turns.
 */
#include "game/runtime/Rv3dAnimatedObject.h"

namespace bolto {

Rv3dAnimatedObject::Rv3dAnimatedObject(Rv3d& rv3d) : AnimMesh(rv3d) {}

bool Rv3dAnimatedObject::CreateFromObjects(Integer ObjCount, Rv3dObject* const* Obj) {
    if (ObjCount < 1 || Obj == nullptr) return false;
    return CreateFromObjects(std::vector<Rv3dObject*>(Obj, Obj + ObjCount));
}

bool Rv3dAnimatedObject::CreateFromObjects(std::vector<Rv3dObject*> Obj) {
    // Checked before anything is assigned, so a list holding a null leaves the previous key frames
    // in place.
    for (const Rv3dObject* frame : Obj)
        if (frame == nullptr) return false;
    if (Obj.empty()) return false;
    KeyFrames = std::move(Obj);
    KeyFrameCnt = static_cast<Integer>(KeyFrames.size());
    return AnimMesh.CreateFromFile(KeyFrames[0]->VertexFile, false);
}

Rv3dObject* Rv3dAnimatedObject::CalcAnimObject(Integer KeyFrameIndex, Integer NewFrameIndex,
                                               float StatePercent) {
    const Rv3dObject* from = GetKeyFrameObj(KeyFrameIndex);
    const Rv3dObject* to = GetKeyFrameObj(NewFrameIndex);
    if (!from || !to || from->VertexCount != to->VertexCount ||
        from->VertexCount != AnimMesh.VertexCount)
        return nullptr;
    // These are the objects' own coordinates, without ObjPosition; the mesh adds its own position
    // when it gives world vertices.
    const std::vector<shared::D3DVERTEX> a = from->GetRenderVertex();
    const std::vector<shared::D3DVERTEX> b = to->GetRenderVertex();
    // StatePercent 25 gives t = 0.25, so a coordinate going from 2 to 6 becomes 3; 150 overshoots
    // to 8.
    const float t = StatePercent / 100;
    for (std::size_t i = 0; i < a.size(); ++i) {
        AnimMesh.PutVector(static_cast<Long>(i),
                           {a[i].x + (b[i].x - a[i].x) * t, a[i].y + (b[i].y - a[i].y) * t,
                            a[i].z + (b[i].z - a[i].z) * t});
    }
    return &AnimMesh;
}

Rv3dObject* Rv3dAnimatedObject::GetKeyFrameObj(Integer Index) const {
    if (Index < 0 || Index >= static_cast<Integer>(KeyFrames.size())) return nullptr;
    return KeyFrames[static_cast<std::size_t>(Index)];
}

void Rv3dAnimatedObject::Move(const shared::D3DVECTOR& MoveDelta) {
    for (Rv3dObject* frame : KeyFrames)
        frame->Move(MoveDelta);
    AnimMesh.Move(MoveDelta);
}

void Rv3dAnimatedObject::MoveTo(const shared::D3DVECTOR& Position) {
    for (Rv3dObject* frame : KeyFrames)
        frame->MoveTo(Position);
    AnimMesh.MoveTo(Position);
}

void Rv3dAnimatedObject::Rotate(const shared::D3DVECTOR& RotAngle) {
    for (Rv3dObject* frame : KeyFrames)
        frame->Rotate(RotAngle);
    AnimMesh.Rotate(RotAngle);
}

}  // namespace bolto
