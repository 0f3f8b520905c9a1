#include "shared/math/Rotation.h"

#include <cmath>

namespace shared {

D3DMATRIX IdentityMatrix() {
    D3DMATRIX m;
    for (int i = 0; i < 4; ++i)
        m.m[i][i] = 1;
    return m;
}

// (x, y, z) -> (x, y cos a + z sin a, -y sin a + z cos a)
D3DMATRIX RotateXMatrix(float a) {
    D3DMATRIX m = IdentityMatrix();
    const float c = std::cos(a), s = std::sin(a);
    m.m[1][1] = c;
    m.m[1][2] = -s;
    m.m[2][1] = s;
    m.m[2][2] = c;
    return m;
}

// (x, y, z) -> (x cos a - z sin a, y, x sin a + z cos a)
D3DMATRIX RotateYMatrix(float a) {
    D3DMATRIX m = IdentityMatrix();
    const float c = std::cos(a), s = std::sin(a);
    m.m[0][0] = c;
    m.m[0][2] = s;
    m.m[2][0] = -s;
    m.m[2][2] = c;
    return m;
}

// (x, y, z) -> (x cos a + y sin a, -x sin a + y cos a, z)
D3DMATRIX RotateZMatrix(float a) {
    D3DMATRIX m = IdentityMatrix();
    const float c = std::cos(a), s = std::sin(a);
    m.m[0][0] = c;
    m.m[0][1] = -s;
    m.m[1][0] = s;
    m.m[1][1] = c;
    return m;
}

D3DMATRIX MatrixMultiply(const D3DMATRIX& a, const D3DMATRIX& b) {
    D3DMATRIX r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a.m[i][k] * b.m[k][j];
            r.m[i][j] = sum;
        }
    return r;
}

D3DMATRIX RotationMatrix(const D3DVECTOR& angles) {
    return MatrixMultiply(MatrixMultiply(RotateXMatrix(angles.x), RotateYMatrix(angles.y)),
                          RotateZMatrix(angles.z));
}

D3DVECTOR TransformPoint(const D3DVECTOR& v, const D3DMATRIX& m) {
    return {v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0] + m.m[3][0],
            v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1] + m.m[3][1],
            v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2] + m.m[3][2]};
}

D3DVECTOR TransformVector(const D3DVECTOR& v, const D3DMATRIX& m) {
    return {v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0],
            v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1],
            v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2]};
}

D3DVECTOR RotateVector(const D3DVECTOR& v, const D3DVECTOR& angles) {
    return TransformVector(v, RotationMatrix(angles));
}

}  // namespace shared
