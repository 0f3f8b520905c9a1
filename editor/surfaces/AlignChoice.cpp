#include "editor/surfaces/AlignChoice.h"

#include <cmath>

#include "editor/scene/Geometry.h"

namespace quobix {

namespace {

// A polygon lies rather than stands when its normal is within 45 degrees of vertical.
constexpr double LyingNormalY = 0.7071;

D3DVECTOR AlignMinus(const D3DVECTOR& a, const D3DVECTOR& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

template <typename Wanted>
Integer SuitedTexAlignWhere(const SceneContent& scene, Wanted wanted) {
    double normal[3] = {0, 0, 0};
    // How far down the texture's v runs on each alignment, summed over the selection:
    // alignment a puts (0, 0) on corner a and (0, 1) on corner a + 3 (mod 4).
    double down[4] = {0, 0, 0, 0};
    bool any = false;
    for (Integer i = 0; i < scene.PolyCnt; ++i) {
        if (!wanted(i)) continue;
        any = true;
        D3DVECTOR c[4];
        for (Integer k = 0; k < 4; ++k)
            c[k] = CornerPos(scene, i, k);
        for (const D3DVECTOR& n : {TriNormal(c[0], c[1], c[2]), TriNormal(c[2], c[3], c[0])}) {
            normal[0] += n.x;
            normal[1] += n.y;
            normal[2] += n.z;
        }
        for (int a = 0; a < 4; ++a) {
            const D3DVECTOR v = AlignMinus(c[(a + 3) % 4], c[a]);
            const double length = std::sqrt(DistSq(v, {0, 0, 0}));
            if (length > 0) down[a] -= v.y / length;
        }
    }
    if (!any) return -1;
    const double length =
        std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
    if (!(length > 0) || std::fabs(normal[1]) >= LyingNormalY * length) return 0;
    int best = 0;
    for (int a = 1; a < 4; ++a)
        if (down[a] > down[best] + 1e-9) best = a;
    return static_cast<Integer>(best);
}

}  // namespace

Integer SuitedTexAlign(const SceneContent& scene, const Selection& sel) {
    return SuitedTexAlignWhere(scene, [&sel](Integer i) { return sel.Selected[i] == 1; });
}

Integer SuitedTexAlignOf(const SceneContent& scene, Integer index) {
    return SuitedTexAlignWhere(scene, [index](Integer i) { return i == index; });
}

}  // namespace quobix
