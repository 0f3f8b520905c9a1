/*
 * Does the vector arithmetic on the scene's polygons: distances, normals, centres, moves, rotation
 * about a point and the joining of nearby vertices. A polygon is six vertices in two triangles,
 * and corners are mapped onto them in one place. Bounds are computed without side effects by
 * BoundsCentre, and CalcCentre stores the result in the view's or the selection's cache. Joining
 * normally runs through a grid and falls back to the plain pairwise loop, which defines the
 * result.
 */
#include "editor/scene/Geometry.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "editor/scene/VertexGrid.h"
#include "shared/math/Rotation.h"

namespace quobix {
namespace {

// Corner k of a polygon: vertices 0, 1, 2 for k <= 2, vertex 4 for corner 3.
int CornerVertex(Integer corner) {
    return corner <= 2 ? corner : 4;
}

}  // namespace

D3DVECTOR MakeVector(float x, float y, float z) {
    return D3DVECTOR{x, y, z};
}

D3DVECTOR CopyVector(const float* source) {
    return D3DVECTOR{source[0], source[1], source[2]};
}

D3DVECTOR CopyVector(const D3DVERTEX& v) {
    return D3DVECTOR{v.x, v.y, v.z};
}

// Differences are taken in float, but the squares and their sum in double, so large or tiny
// distances neither overflow nor vanish in the squaring.
double DistSq(const D3DVECTOR& a, const D3DVECTOR& b) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float dz = b.z - a.z;
    return static_cast<double>(dx) * dx + static_cast<double>(dy) * dy +
           static_cast<double>(dz) * dz;
}

// Compares squares, which saves the root; a distance of exactly r counts as near.
bool IsNear(const D3DVECTOR& a, const D3DVECTOR& b, double r) {
    return DistSq(a, b) <= r * r;
}

// The cross product of the edges from p to q and from p to r, scaled to length 1. Swapping q and r
// reverses it: (0,0,0), (1,0,0), (0,1,0) give (0,0,1).
D3DVECTOR TriNormal(const D3DVECTOR& p, const D3DVECTOR& q, const D3DVECTOR& r) {
    const D3DVECTOR d1{q.x - p.x, q.y - p.y, q.z - p.z};
    const D3DVECTOR d2{r.x - p.x, r.y - p.y, r.z - p.z};
    D3DVECTOR n{d1.y * d2.z - d1.z * d2.y, d1.z * d2.x - d1.x * d2.z, d1.x * d2.y - d1.y * d2.x};
    // Coincident or collinear points have no normal; returning zero here also avoids dividing by a
    // zero length.
    if (n.x == 0 && n.y == 0 && n.z == 0) return D3DVECTOR{0, 0, 0};
    // Length in double precision so that tiny normals do not underflow to zero.
    const double length =
        std::sqrt(static_cast<double>(n.x) * n.x + static_cast<double>(n.y) * n.y +
                  static_cast<double>(n.z) * n.z);
    return D3DVECTOR{static_cast<float>(n.x / length), static_cast<float>(n.y / length),
                     static_cast<float>(n.z / length)};
}

D3DVECTOR TriCentre(const SceneContent& scene, Integer index, Integer tri) {
    const float third = 1.0f / 3.0f;
    // Triangle 0 starts at vertex 0 and triangle 1 at vertex 3, so tri must be 0 or 1.
    const D3DVERTEX* v = &scene.Polys[index].Vertex[tri * 3];
    return D3DVECTOR{(v[0].x + v[1].x + v[2].x) * third, (v[0].y + v[1].y + v[2].y) * third,
                     (v[0].z + v[1].z + v[2].z) * third};
}

D3DVECTOR CornerPos(const SceneContent& scene, Integer index, Integer corner) {
    return CopyVector(scene.Polys[index].Vertex[CornerVertex(corner)]);
}

TexCoord CornerTex(const SceneContent& scene, Integer index, Integer corner) {
    const D3DVERTEX& v = scene.Polys[index].Vertex[CornerVertex(corner)];
    return TexCoord{v.tu, v.tv};
}

// Triangle 1, vertex 1 gives 4. Only for references to a real polygon: with PickedPosition, VertNr
// indexes PickPos instead.
int VertexIndex(const PntRef& ref) {
    return ref.TriNr * 3 + ref.VertNr;
}

void MovePoly(SceneContent& scene, SceneView& view, DocumentState& doc, Integer index,
              const D3DVECTOR& delta) {
    for (auto& v : scene.Polys[index].Vertex) {
        v.x += delta.x;
        v.y += delta.y;
        v.z += delta.z;
    }
    view.SceneCentreValid = false;
    doc.Saved = false;
}

// Moves a single vertex. The corners stored twice, at 0 and 5 and at 2 and 3, need a call for each
// copy to stay together.
void MovePoint(SceneContent& scene, DocumentState& doc, const PntRef& ref, const D3DVECTOR& delta) {
    D3DVERTEX& v = scene.Polys[ref.PolyNr].Vertex[VertexIndex(ref)];
    v.x += delta.x;
    v.y += delta.y;
    v.z += delta.z;
    doc.Saved = false;
}

D3DVECTOR BoundsCentre(const SceneContent& scene, const Selection& sel, BoundsOf which,
                       BoundsPoint kind) {
    D3DVECTOR lo{0, 0, 0}, hi{0, 0, 0};
    bool first = true;
    for (int i = 0; i < scene.PolyCnt; ++i) {
        const Poly& poly = scene.Polys[i];
        if (which == BoundsOf::Selection && sel.Selected[i] != 1) continue;
        for (const auto& v : poly.Vertex) {
            // The first vertex seeds both bounds. Starting from zero would pull the origin in: x
            // from 2 to 6 has its centre at 4, not 3. With no polygon to measure, the result is
            // the zero vector.
            if (first) {
                lo = hi = CopyVector(v);
                first = false;
                continue;
            }
            if (v.x < lo.x) lo.x = v.x;
            if (v.y < lo.y) lo.y = v.y;
            if (v.z < lo.z) lo.z = v.z;
            if (v.x > hi.x) hi.x = v.x;
            if (v.y > hi.y) hi.y = v.y;
            if (v.z > hi.z) hi.z = v.z;
        }
    }
    D3DVECTOR result;
    if (kind == BoundsPoint::Minimum)
        result = lo;
    else if (kind == BoundsPoint::Maximum)
        result = hi;
    else
        result = D3DVECTOR{(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, (lo.z + hi.z) * 0.5f};
    return result;
}

// The point asked for by kind is what gets cached, so a call for the minimum leaves the minimum in
// the centre field.
void CalcCentre(const SceneContent& scene, Selection& sel, SceneView& view, BoundsOf which,
                BoundsPoint kind) {
    const D3DVECTOR result = BoundsCentre(scene, sel, which, kind);
    if (which == BoundsOf::Selection) {
        sel.SelCentre = result;
        sel.SelCentreValid = true;
    } else {
        view.SceneCentre = result;
        view.SceneCentreValid = true;
    }
}

D3DVECTOR RotatePoint(RotationCache& cache, const D3DVECTOR& point, const D3DVECTOR& centre,
                      const D3DVECTOR& angles) {
    // Many points are usually turned by the same angles, so the matrix is rebuilt only when they
    // change. For zero angles identity is written again, whatever the cache held.
    if (angles == cache.Angles) {
        if (angles.x == 0 && angles.y == 0 && angles.z == 0)
            cache.Matrix = shared::IdentityMatrix();
    } else {
        // The order X, Y, Z matters, since matrix products do not commute.
        D3DMATRIX m = shared::IdentityMatrix();
        m = shared::MatrixMultiply(m, shared::RotateXMatrix(angles.x));
        m = shared::MatrixMultiply(m, shared::RotateYMatrix(angles.y));
        m = shared::MatrixMultiply(m, shared::RotateZMatrix(angles.z));
        cache.Matrix = m;
        cache.Angles = angles;
    }
    // The matrix turns about the origin, so the point is taken relative to centre and shifted back
    // afterwards.
    const D3DVECTOR rel{point.x - centre.x, point.y - centre.y, point.z - centre.z};
    const D3DVECTOR turned = shared::TransformVector(rel, cache.Matrix);
    return D3DVECTOR{centre.x + turned.x, centre.y + turned.y, centre.z + turned.z};
}

// Each selected vertex in table order pulls the vertices of other selected polygons within radius
// onto itself. A pulled vertex later acts from its new place, so order decides the result: with
// radius 1 and vertices of three polygons at x = 0, 0.8 and 1.6, the first pulls the second to 0,
// and the third stays.
void ConnectNearPointsPlain(SceneContent& scene, const Selection& sel, DocumentState& doc, Ui& ui,
                            float radius) {
    BusyCursor busy(ui);
    const float limit = radius * radius;
    for (int i = 0; i < scene.PolyCnt; ++i) {
        if (sel.Selected[i] != 1) continue;
        for (int t = 0; t < 2; ++t) {
            for (int k = 0; k < 3; ++k) {
                const D3DVERTEX& anchor = scene.Polys[i].Vertex[t * 3 + k];
                for (int l = 0; l < scene.PolyCnt; ++l) {
                    // Skipping the anchor's own polygon keeps it from collapsing when its edges
                    // are shorter than radius.
                    if (l == i || sel.Selected[l] != 1) continue;
                    for (auto& w : scene.Polys[l].Vertex) {
                        const D3DVECTOR v = CopyVector(anchor);
                        if (static_cast<float>(DistSq(v, CopyVector(w))) <= limit) {
                            w.x = v.x;
                            w.y = v.y;
                            w.z = v.z;
                        }
                    }
                }
            }
        }
    }
    doc.Saved = false;
}

// The loop above through a grid of the selected vertices. For one anchor the order of
// the vertices it pulls does not matter (each test reads only the anchor and the vertex),
// so the anchors run in table order and each pulls its candidates; a pulled vertex is
// filed again at its new place and anchors later polygons from there.
void ConnectNearPoints(SceneContent& scene, const Selection& sel, DocumentState& doc, Ui& ui,
                       float radius) {
    const float limit = radius * radius;
    VertexGrid grid;
    // If the grid cannot be set up or cannot take a vertex, the plain loop does the work. Both
    // exits come before a vertex has moved, so it starts from the unchanged scene.
    if (!grid.Init(VertexGrid::ReachOfSingleTest(limit), scene.PolyCnt * 6))
        return ConnectNearPointsPlain(scene, sel, doc, ui, radius);
    for (int i = 0; i < scene.PolyCnt; ++i) {
        if (sel.Selected[i] != 1) continue;
        // A slot number packs polygon and vertex: slot 20 is polygon 3, vertex 2, recovered below
        // by division and remainder.
        for (int v = 0; v < 6; ++v)
            if (!grid.Insert(i * 6 + v, CopyVector(scene.Polys[i].Vertex[v])))
                return ConnectNearPointsPlain(scene, sel, doc, ui, radius);
    }

    // Created only after the fallbacks, since the plain loop makes its own.
    BusyCursor busy(ui);
    std::vector<int> candidates;
    std::vector<int> pulled;
    for (int i = 0; i < scene.PolyCnt; ++i) {
        if (sel.Selected[i] != 1) continue;
        for (int a = 0; a < 6; ++a) {
            const D3DVECTOR v = CopyVector(scene.Polys[i].Vertex[a]);
            candidates.clear();
            grid.Candidates(v, candidates);
            pulled.clear();
            for (const int slot : candidates) {
                if (slot / 6 == i) continue;
                D3DVERTEX& w = scene.Polys[slot / 6].Vertex[slot % 6];
                // The grid only proposes candidates; this is the same float comparison as in the
                // plain loop, so vertices exactly on the limit are treated alike.
                if (static_cast<float>(DistSq(v, CopyVector(w))) <= limit) {
                    w.x = v.x;
                    w.y = v.y;
                    w.z = v.z;
                    pulled.push_back(slot);
                }
            }
            // Refiling has to finish before the next anchor asks for candidates, or the grid would
            // look for these vertices at their old places.
            for (const int slot : pulled)
                grid.Move(slot, v);
        }
    }
    doc.Saved = false;
}

}  // namespace quobix
