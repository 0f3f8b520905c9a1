#include "editor/view/ViewEye.h"

#include <cmath>

#include "shared/math/Rotation.h"
#include "shared/rules/GameRules.h"

namespace quobix {

ViewEye EyeOfView(const SceneView& view) {
    if (view.PlanView && view.ViewMode != ViewKind::Preview) {
        ViewEye eye;
        eye.position = {static_cast<float>(view.PlanX), shared::EyeHeight,
                        static_cast<float>(view.PlanZ)};
        eye.direction = {0, 0, 1};
        eye.heading = 0;
        return eye;
    }
    const D3DVECTOR c = view.SceneCentreValid ? view.SceneCentre : D3DVECTOR{0, 0, 0};
    const D3DMATRIX m = shared::RotationMatrix(view.ViewRot);
    // The projection turns p - c by m; the eye sits at (0, 0, -ViewDist) before ViewPos.
    const D3DVECTOR rel{view.ViewPos.x - c.x, view.ViewPos.y - c.y,
                        view.ViewPos.z - c.z - static_cast<float>(view.ViewDist)};
    // Rows of the transpose: v * m^T has the components v . (row j of m).
    const auto back = [&m](const D3DVECTOR& v) {
        D3DVECTOR r;
        r.x = v.x * m.m[0][0] + v.y * m.m[0][1] + v.z * m.m[0][2];
        r.y = v.x * m.m[1][0] + v.y * m.m[1][1] + v.z * m.m[1][2];
        r.z = v.x * m.m[2][0] + v.y * m.m[2][1] + v.z * m.m[2][2];
        return r;
    };
    ViewEye eye;
    const D3DVECTOR world = back(rel);
    eye.position = {c.x + world.x, c.y + world.y, c.z + world.z};
    eye.direction = back({0, 0, 1});
    float heading = std::atan2(-eye.direction.x, eye.direction.z);
    if (heading < 0) heading += 2 * static_cast<float>(M_PI);
    eye.heading = heading;
    return eye;
}

}  // namespace quobix
