// View and projection matrices of the fixed-function device, for row vectors in the
// left-handed world (v' = v * M): a look-at view and D3D's perspective projection with
// depth 0 at the near plane and 1 at the far plane. Angles in radians.
#pragma once

#include <cstdint>
#include <optional>

#include "shared/math/Records.h"

namespace shared {

// Camera at eye looking at at, up giving the vertical; camera x right, y up, z ahead.
// nullopt when eye and at coincide or up is parallel to the line of sight.
std::optional<D3DMATRIX> ViewMatrix(const D3DVECTOR& eye, const D3DVECTOR& at, const D3DVECTOR& up);

// Perspective with the horizontal field of view fov: x scale cot(fov / 2), y scale
// cot(fov / 2) * aspect, where aspect is the target's width / height, so a square
// stays square on any target. nullopt unless 0 < nearPlane < farPlane, 0 < fov < pi
// and aspect > 0.
std::optional<D3DMATRIX> ProjectionMatrix(float nearPlane, float farPlane, float fov, float aspect);

// Width / height of the viewport; nullopt when it is empty.
std::optional<float> AspectOf(std::uint32_t width, std::uint32_t height);

// Transposed inverse of the upper 3 x 3 of m (in the upper 3 x 3 of the result), the
// matrix that carries normals; m itself when that part cannot be inverted.
D3DMATRIX NormalMatrix(const D3DMATRIX& m);

}  // namespace shared
