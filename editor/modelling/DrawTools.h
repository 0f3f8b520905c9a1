// The geometry of the plan view's drawing tools: a floor plate over two corners, a box,
// and a chain of walls, as four-cornered faces turned so that their front side (q - p) x
// (r - p) looks out of the solid (visibility 3), and the one way they enter the scene.
// Metres, y up; the clicked points are read at height 0 (only x and z count).
#pragma once

#include <string>
#include <vector>

#include "editor/modelling/DrawTextures.h"
#include "editor/scene/CadModul.h"

namespace quobix {

struct DrawQuad {
    D3DVECTOR c[4];
};

inline constexpr const char* DrawAreaMessage =
    "Please click two corners that do not lie on one line along x or z.";

// The quad a, b, c, d or d, c, b, a, whichever has its front side towards outward.
DrawQuad Oriented(const D3DVECTOR& a, const D3DVECTOR& b, const D3DVECTOR& c, const D3DVECTOR& d,
                  const D3DVECTOR& outward);

// lo, lo + step, lo + 2 step, ... and hi: the last piece is the shorter one; a rest below
// a thousandth of a step joins the piece before. Empty when hi <= lo.
std::vector<float> Marks(float lo, float hi, float step);

// The rectangle between the corners a and b at height 0, one quad per grid step in x and
// z, seen from above. Empty when it has no area.
std::vector<DrawQuad> FloorQuads(const D3DVECTOR& a, const D3DVECTOR& b, float gridStep);

// A closed box over the rectangle a, b from height 0 to height, each face one quad per
// metre each way, faces outward. Empty when it has no volume.
std::vector<DrawQuad> BoxQuads(const D3DVECTOR& a, const D3DVECTOR& b, float height);

// Walls on the segments of a chain of points (repeated points are taken once). Each wall
// is a prism of the height whose outer face stands on the clicked line and whose
// thickness lies to the left of the drawing direction (seen from above, x right and z up
// the screen) for an open chain, towards the inside for a closed one (by its orientation).
// Corners are mitred (the outer faces meet at the clicked points, the inner ones where
// their lines cross), open ends capped, no face inside a joint; faces one quad per metre
// along and up, the top and bottom strips sharing their corners. Empty for fewer than two
// points (three for a closed chain).
std::vector<DrawQuad> WallChainQuads(std::vector<D3DVECTOR> points, bool closed, float height,
                                     float thickness);

// Adds the quads as new polygons with visibility 3 through AddPoly, all or none: the
// earlier selection is dropped and the new polygons are selected, as "Add object" leaves
// them; when they do not fit, the maximum-polygons message and nothing added (false). The
// polygons get the texture and material of DrawTexture / DrawMaterial for kind (the
// scene first given the shipped lists when it has none), with the alignment that suits
// each face and the texture coordinates of the dialog's "separate" assignment; the first
// polygons of an empty scene without lights bring GiveDrawLight's light.
bool AddDrawnQuads(CadModul& cad, const Services& svc, const std::vector<DrawQuad>& quads,
                   DrawnKind kind = DrawnKind::Wall);

// The drawing texture and material of kind for the polygons from first on.
void TextureDrawn(CadModul& cad, const Services& svc, Integer first, DrawnKind kind);

}  // namespace quobix
