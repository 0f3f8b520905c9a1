// Key-frame animation: key frames are runtime objects with the same polygons in the
// same order (shared with the caller, which loaded them and keeps them alive); the
// blended mesh is owned and loaded from key frame 0's file. Moving or turning the
// animated object moves or turns every key frame and the blended mesh alike.
#pragma once

#include <vector>

#include "game/runtime/Rv3dObject.h"

namespace bolto {

class Rv3dAnimatedObject {
  public:
    explicit Rv3dAnimatedObject(Rv3d& rv3d);

    Integer KeyFrameCnt = 0;

    // Keeps Obj[0 ... ObjCount - 1] and loads the blended mesh from Obj[0]'s file
    // without lights; false when ObjCount < 1 or that load fails.
    bool CreateFromObjects(Integer ObjCount, Rv3dObject* const* Obj);
    bool CreateFromObjects(std::vector<Rv3dObject*> Obj);
    // The blended mesh with its positions a + (b - a) * StatePercent / 100 (not
    // clamped); nullptr, nothing changed, when the two key frames differ in
    // VertexCount or an index is outside the key frames.
    Rv3dObject* CalcAnimObject(Integer KeyFrameIndex, Integer NewFrameIndex, float StatePercent);
    Rv3dObject& GetAnimObj() { return AnimMesh; }
    // nullptr outside the key frames.
    Rv3dObject* GetKeyFrameObj(Integer Index) const;
    void Move(const shared::D3DVECTOR& MoveDelta);
    void MoveTo(const shared::D3DVECTOR& Position);
    void Rotate(const shared::D3DVECTOR& RotAngle);

  private:
    std::vector<Rv3dObject*> KeyFrames;
    Rv3dObject AnimMesh;
};

}  // namespace bolto
