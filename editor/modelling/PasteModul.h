// The primitive generators: plate, curvature, cuboid, pyramid, open cylinder and ball,
// built from a few corner points and two counts and appended through AddPoly (selected).
// Units: metres; the angle constants are the rounded 3.1415 and 6.283. They only append.
#pragma once

#include "editor/scene/CadModul.h"

namespace quobix {

inline constexpr const char* PlateFailedMessage = "Failed to add the plate!";
inline constexpr const char* CurvatureFailedMessage = "Failed to add the curvature!";
inline constexpr const char* CurvatureQuestion =
    "Would you like to generate the curvature to the upper? If not, it is generated to the "
    "lower.";

// a x b polygons between the corners p0..p3 (a along p0->p1, b along p0->p3), row by row.
// A zero count or an overflow ends the plate with its message; earlier polygons stay.
void AddPlate(CadModul& cad, const Services& svc, const D3DVECTOR& p0, const D3DVECTOR& p1,
              const D3DVECTOR& p2, const D3DVECTOR& p3, Integer a, Integer b, Long visibility);

// An arch across the width (a even, at least 4) running along the length, after asking
// whether it bulges up (visibility 3) or down (visibility 2). Adds nothing on failure.
void AddCurvature(CadModul& cad, const Services& svc, const D3DVECTOR& p0, const D3DVECTOR& p1,
                  const D3DVECTOR& p2, const D3DVECTOR& p3, Integer a, Integer b, float height);

// Six plates between the opposite corners a and b: bottom, top, front, back, left, right.
void AddCuboid(CadModul& cad, const Services& svc, const D3DVECTOR& cornerA,
               const D3DVECTOR& cornerB, Integer a, Integer b);

// The base p0..p3 and four sides narrowing to the apex p4.
void AddPyramid(CadModul& cad, const Services& svc, const D3DVECTOR& p0, const D3DVECTOR& p1,
                const D3DVECTOR& p2, const D3DVECTOR& p3, const D3DVECTOR& p4, Integer a,
                Integer b);

// An upright tube without caps: a strips (at least 6) of b polygons; the radius is half
// the x extent, the z extent only places the centre.
void AddCylinder(CadModul& cad, const Services& svc, const D3DVECTOR& cornerA,
                 const D3DVECTOR& cornerB, Integer a, Integer b);

// b rings of equal height from the bottom, a segments each. False when the arithmetic
// fails (the caller reports it); polygons appended before stay.
bool AddBall(CadModul& cad, const Services& svc, const D3DVECTOR& centre, float radius, Integer a,
             Integer b);

}  // namespace quobix
