// The one rotation convention of both programs: a row vector turned first about x,
// then about y, then about z (angles in radians), and the matrix helpers behind it.
#pragma once

#include "shared/math/Records.h"

namespace shared {

D3DMATRIX IdentityMatrix();
D3DMATRIX RotateXMatrix(float a);
D3DMATRIX RotateYMatrix(float a);
D3DMATRIX RotateZMatrix(float a);
// a * b, so that v * (a * b) = (v * a) * b.
D3DMATRIX MatrixMultiply(const D3DMATRIX& a, const D3DMATRIX& b);
// Rx(angles.x) * Ry(angles.y) * Rz(angles.z).
D3DMATRIX RotationMatrix(const D3DVECTOR& angles);
// v * m for the point v (w = 1, translation row applied).
D3DVECTOR TransformPoint(const D3DVECTOR& v, const D3DMATRIX& m);
// v * m without the translation row.
D3DVECTOR TransformVector(const D3DVECTOR& v, const D3DMATRIX& m);
// v turned by the angle triple.
D3DVECTOR RotateVector(const D3DVECTOR& v, const D3DVECTOR& angles);

}  // namespace shared
