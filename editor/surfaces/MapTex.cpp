/*
 * Writes texture coordinates into polygon vertices in two ways. MapTexSeparate spreads the four
 * texture corners over one polygon according to its TexAlign. MapTexTotal drops each vertex of the
 * selected polygons onto the plane of three points, lets LineCross find its place along the top
 * edge, and passes the two relative distances to Align. Align and the rotation in MapTexSeparate
 * must turn the same way, or one TexAlign would look different in the two mappings.
 */
#include "editor/surfaces/MapTex.h"

#include <algorithm>
#include <cmath>

#include "editor/scene/Geometry.h"
#include "shared/math/Vectors.h"

namespace quobix {

using shared::Add;
using shared::Dot;
using shared::Scale;
using shared::Sub;

namespace {

float Component(const D3DVECTOR& v, int k) {
    return k == 0 ? v.x : (k == 1 ? v.y : v.z);
}

// Corner k of the quad is vertex 0 and 5 (C0), 1 (C1), 2 and 3 (C2), 4 (C3).
constexpr int CornerOfVertex[6] = {0, 1, 2, 2, 3, 0};

// Turns a texture point by a quarter turns. The upper-left corner u = v = 0 becomes (0, 1) for a =
// 1, the pair MapTexSeparate gives C0 after one turn. Values other than 1, 2 and 3 leave the point
// unturned.
TexCoord Align(double u, double v, Integer a) {
    switch (a) {
        case 1:
            return {static_cast<float>(v), static_cast<float>(1 - u)};
        case 2:
            return {static_cast<float>(1 - u), static_cast<float>(1 - v)};
        case 3:
            return {static_cast<float>(1 - v), static_cast<float>(u)};
        default:
            return {static_cast<float>(u), static_cast<float>(v)};
    }
}

}  // namespace

void MapTexSeparate(SceneContent& scene, Integer index) {
    if (index < 0 || index >= scene.PolyCnt) return;
    Poly& poly = scene.Polys[index];
    TexCoord corner[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // A negative TexAlign counts as no turn; its negative remainder would put the middle of
    // std::rotate past the array. TexAlign 5 makes one turn: C0 gets (0, 1) and C1 gets (0, 0).
    const int turns = poly.TexAlign > 0 ? poly.TexAlign % 4 : 0;
    // One turn: every corner takes the coordinates of the corner before it.
    std::rotate(corner, corner + 4 - turns, corner + 4);
    for (int k = 0; k < 6; ++k) {
        poly.Vertex[k].tu = corner[CornerOfVertex[k]].tu;
        poly.Vertex[k].tv = corner[CornerOfVertex[k]].tv;
    }
}

D3DVECTOR LineCross(const D3DVECTOR& a, const D3DVECTOR& b, const D3DVECTOR& c,
                    const D3DVECTOR& d) {
    const D3DVECTOR r = Sub(b, a);
    const D3DVECTOR q = Sub(d, c);
    const D3DVECTOR w = Sub(c, a);
    constexpr int Planes[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    for (const auto& plane : Planes) {
        const int i = plane[0], j = plane[1];
        const double det =
            double(Component(r, i)) * Component(q, j) - double(Component(r, j)) * Component(q, i);
        if (det == 0) continue;
        const double t = (double(Component(w, i)) * Component(q, j) -
                          double(Component(w, j)) * Component(q, i)) /
                         det;
        const double s = (double(Component(w, i)) * Component(r, j) -
                          double(Component(w, j)) * Component(r, i)) /
                         det;
        // Two coordinates fix t and s, so the third may disagree; comparing the points on both
        // lines catches lines that miss each other. For a (0,0,0), b (2,0,0), c (1,1,0), d (1,2,0)
        // the xy plane gives det 2, t 0.5, s -1 and (1,0,0) twice.
        const D3DVECTOR q1 = Add(a, Scale(r, static_cast<float>(t)));
        const D3DVECTOR q2 = Add(c, Scale(q, static_cast<float>(s)));
        if (!IsNear(q1, q2, 0.25)) return {0, 0, 0};
        return Scale(Add(q1, q2), 0.5f);
    }
    return {0, 0, 0};
}

bool MapTexTotal(SceneContent& scene, const Selection& sel, DocumentState& doc, Ui& ui,
                 Forms& forms, const D3DVECTOR& p0, const D3DVECTOR& p1, const D3DVECTOR& p2,
                 Integer t, Integer a) {
    const D3DVECTOR n = TriNormal(p0, p1, p2);
    const double topLen = std::sqrt(DistSq(p1, p0));
    const double leftLen = std::sqrt(DistSq(p2, p0));
    // Equal points would divide by zero; points on one line give no plane to project on.
    if (topLen == 0 || leftLen == 0 || n == D3DVECTOR{0, 0, 0}) {
        ui.Message(TexErrorMessage, Buttons::Ok, Icon::Information);
        forms.ShowForm(FormId::EditPolyForm);
        return false;
    }
    const D3DVECTOR leftEdge = Sub(p0, p2);
    for (Integer i = 0; i < scene.PolyCnt; ++i) {
        Poly& poly = scene.Polys[i];
        if (sel.Selected[i] != 1) continue;
        TexCoord coord[6];
        for (int k = 0; k < 6; ++k) {
            const D3DVECTOR pos = CopyVector(poly.Vertex[k]);
            // Taking away n times dist reaches the plane only if n has length 1.
            const float dist = Dot(Sub(pos, p0), n);
            const D3DVECTOR onPlane = Sub(pos, Scale(n, dist));
            // Where the parallel to the left edge through the vertex meets the top edge.
            const D3DVECTOR top = LineCross(p0, p1, onPlane, Add(onPlane, leftEdge));
            // With p0 (0,0,0), p1 (4,0,0), p2 (0,-2,0), a vertex at (1,-1,0) has top (1,0,0), so u
            // = 1/4 and v = 1/2.
            const double u = std::sqrt(DistSq(top, p0)) / topLen;
            const double v = std::sqrt(DistSq(onPlane, top)) / leftLen;
            coord[k] = Align(u, v, a);
        }
        poly.TexIndex = t;
        poly.TexAlign = a;
        for (int k = 0; k < 6; ++k) {
            poly.Vertex[k].tu = coord[k].tu;
            poly.Vertex[k].tv = coord[k].tv;
        }
    }
    doc.Saved = false;
    forms.ShowForm(FormId::EditPolyForm);
    ui.Message(TexSetMessage, Buttons::Ok, Icon::Information);
    return true;
}

}  // namespace quobix
