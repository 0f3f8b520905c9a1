// Small routines on vectors, triangles and polygons shared by the whole editor:
// distances and the near test, normals and centroids, corner access, moving
// polygons and vertices, bounding-box centres, the cached rotation about a centre,
// and snapping near vertices together. Corners 0..2 are vertices 0..2, corner 3 is vertex 4.
#pragma once

#include "editor/scene/CadModul.h"

namespace quobix {

struct TexCoord {
    float tu = 0, tv = 0;
};

D3DVECTOR MakeVector(float x, float y, float z);
// Three consecutive Singles: a vertex position or a vector.
D3DVECTOR CopyVector(const float* source);
D3DVECTOR CopyVector(const D3DVERTEX& v);
// Differences in single precision, squares summed in double precision.
double DistSq(const D3DVECTOR& a, const D3DVECTOR& b);
bool IsNear(const D3DVECTOR& a, const D3DVECTOR& b, double r);
// Unit normal of p, q, r; (0, 0, 0) for a degenerate triangle.
D3DVECTOR TriNormal(const D3DVECTOR& p, const D3DVECTOR& q, const D3DVECTOR& r);
D3DVECTOR TriCentre(const SceneContent& scene, Integer index, Integer tri);
D3DVECTOR CornerPos(const SceneContent& scene, Integer index, Integer corner);
TexCoord CornerTex(const SceneContent& scene, Integer index, Integer corner);
// Vertex index of a picked point (TriNr * 3 + VertNr).
int VertexIndex(const PntRef& ref);
void MovePoly(SceneContent& scene, SceneView& view, DocumentState& doc, Integer index,
              const D3DVECTOR& delta);
void MovePoint(SceneContent& scene, DocumentState& doc, const PntRef& ref, const D3DVECTOR& delta);
// The midpoint or a corner of the bounding box of the selected polygons or of all.
D3DVECTOR BoundsCentre(const SceneContent& scene, const Selection& sel, BoundsOf which,
                       BoundsPoint kind);
// BoundsCentre stored as SelCentre (of the selection) or SceneCentre (of all), made valid.
void CalcCentre(const SceneContent& scene, Selection& sel, SceneView& view, BoundsOf which,
                BoundsPoint kind);
// centre + (point - centre) * Rx * Ry * Rz, with the matrix cached per angle triple.
D3DVECTOR RotatePoint(RotationCache& cache, const D3DVECTOR& point, const D3DVECTOR& centre,
                      const D3DVECTOR& angles);
// Snaps vertices of later selected polygons onto vertices of earlier ones within radius.
void ConnectNearPoints(SceneContent& scene, const Selection& sel, DocumentState& doc, Ui& ui,
                       float radius);
// The same as a loop over every pair of selected vertices (quadratic); the reference the
// fast one is checked against.
void ConnectNearPointsPlain(SceneContent& scene, const Selection& sel, DocumentState& doc, Ui& ui,
                            float radius);

}  // namespace quobix
