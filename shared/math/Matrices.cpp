/*
 * Builds the matrices that carry points into camera space and on to the projection, and the one
 * that carries normals. The functions share no state; AspectOf yields the ratio that
 * ProjectionMatrix takes. Input that would lead to a division by zero or a meaningless axis is
 * caught first: NormalMatrix then hands back its argument, the others return nullopt.
 */
#include "shared/math/Matrices.h"

#include <cmath>

#include "shared/math/Rotation.h"
#include "shared/math/Vectors.h"

namespace shared {

std::optional<D3DMATRIX> ViewMatrix(const D3DVECTOR& eye, const D3DVECTOR& at,
                                    const D3DVECTOR& up) {
    const auto zAxis = NormalisedOrNone(Sub(at, eye));
    if (!zAxis) return std::nullopt;
    const auto xAxis = NormalisedOrNone(Cross(up, *zAxis));
    if (!xAxis) return std::nullopt;
    // The two axes are perpendicular and of unit length, so their cross product needs no
    // normalising.
    const D3DVECTOR yAxis = Cross(*zAxis, *xAxis);
    D3DMATRIX m = IdentityMatrix();
    const D3DVECTOR axes[3] = {*xAxis, yAxis, *zAxis};
    for (int column = 0; column < 3; ++column) {
        m.m[0][column] = axes[column].x;
        m.m[1][column] = axes[column].y;
        m.m[2][column] = axes[column].z;
        // The eye measured along each axis, negated, so that the eye itself lands on the origin.
        m.m[3][column] = -Dot(axes[column], eye);
    }
    return m;
}

std::optional<D3DMATRIX> ProjectionMatrix(float nearPlane, float farPlane, float fov,
                                          float aspect) {
    // Tested as a negated whole so that a NaN argument is refused too.
    if (!(nearPlane > 0 && farPlane > nearPlane && fov > 0 && fov < 3.14159265f && aspect > 0))
        return std::nullopt;
    const float scale = 1.0f / std::tan(fov / 2);
    const float q = farPlane / (farPlane - nearPlane);
    if (!std::isfinite(scale) || !std::isfinite(q) || !std::isfinite(scale * aspect))
        return std::nullopt;
    D3DMATRIX m;
    m.m[0][0] = scale;
    m.m[1][1] = scale * aspect;
    m.m[2][2] = q;
    m.m[2][3] = 1;
    // With near 1 and far 101, q is 1.01: z = 1 gives 1.01 - 1.01 = 0, and z = 101 gives 102.01 -
    // 1.01 = 101, which divided by w = z is 1.
    m.m[3][2] = -q * nearPlane;
    return m;
}

std::optional<float> AspectOf(std::uint32_t width, std::uint32_t height) {
    if (width == 0 || height == 0) return std::nullopt;
    return static_cast<float>(width) / static_cast<float>(height);
}

D3DMATRIX NormalMatrix(const D3DMATRIX& m) {
    const auto& a = m.m;
    // Cofactors of the upper 3 x 3; the transposed inverse is cofactor / determinant.
    const double c00 = double(a[1][1]) * a[2][2] - double(a[1][2]) * a[2][1];
    const double c01 = double(a[1][2]) * a[2][0] - double(a[1][0]) * a[2][2];
    const double c02 = double(a[1][0]) * a[2][1] - double(a[1][1]) * a[2][0];
    const double c10 = double(a[0][2]) * a[2][1] - double(a[0][1]) * a[2][2];
    const double c11 = double(a[0][0]) * a[2][2] - double(a[0][2]) * a[2][0];
    const double c12 = double(a[0][1]) * a[2][0] - double(a[0][0]) * a[2][1];
    const double c20 = double(a[0][1]) * a[1][2] - double(a[0][2]) * a[1][1];
    const double c21 = double(a[0][2]) * a[1][0] - double(a[0][0]) * a[1][2];
    const double c22 = double(a[0][0]) * a[1][1] - double(a[0][1]) * a[1][0];
    const double det = a[0][0] * c00 + a[0][1] * c01 + a[0][2] * c02;
    // A uniform scale of 0.00001 has a determinant near 1e-15 and comes back unchanged.
    if (!(std::abs(det) > 1e-12) || !std::isfinite(det)) return m;
    const double cof[3][3] = {{c00, c01, c02}, {c10, c11, c12}, {c20, c21, c22}};
    D3DMATRIX n = IdentityMatrix();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            n.m[r][c] = static_cast<float>(cof[r][c] / det);
    return n;
}

}  // namespace shared
