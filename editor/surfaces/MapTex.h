// Texture coordinates of polygon vertices: the whole texture on one polygon turned
// in quarter turns, or one texture laid over the selection from three clicked
// points (upper-left, upper-right, lower-left corner). Positions in metres are read,
// only tu and tv (unbounded) are written.
#pragma once

#include "editor/scene/CadModul.h"
#include "editor/ui/Forms.h"

namespace quobix {

inline constexpr const char* TexSetMessage = "The texture has been set.";
inline constexpr const char* TexErrorMessage = "The texture couldn't be set because of an error.";

// Corners get (0,0), (1,0), (1,1), (0,1) turned TexAlign times; the caller has set
// TexIndex and TexAlign.
void MapTexSeparate(SceneContent& scene, Integer index);

// Crossing point of the line through a and b with the line through c and d, solved
// in the first of the planes xy, xz, yz where they are not parallel. The origin when
// they are parallel everywhere or pass farther than 0.25 apart.
D3DVECTOR LineCross(const D3DVECTOR& a, const D3DVECTOR& b, const D3DVECTOR& c, const D3DVECTOR& d);

// Maps every selected polygon and gives it texture t and alignment a, then shows
// the assignment dialog again with the result. Points where p1 or p2 equals p0, or
// three points on one line, change nothing and report the error; false then.
bool MapTexTotal(SceneContent& scene, const Selection& sel, DocumentState& doc, Ui& ui,
                 Forms& forms, const D3DVECTOR& p0, const D3DVECTOR& p1, const D3DVECTOR& p2,
                 Integer t, Integer a);

}  // namespace quobix
