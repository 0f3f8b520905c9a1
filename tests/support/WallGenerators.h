// Walls as the editor's "Add object" makes them, placed anywhere: the wall dialog's
// corner layout (the top edge first, from the foot's start) along any foot, through the
// real plate generator, and windows cut out of a wall's rows and columns. Metres.
#pragma once

#include "editor/modelling/PasteModul.h"
#include "editor/scene/CadModul.h"

namespace quobix::test {

// A wall of a x b polygons (a along the foot, b rows from the top down) standing on the
// x-z foot from `from` to `to` between the heights h and h + height, visibility 3, as
// "Add a wall" by size builds it on the foot (0, 0)-(W, 0); the index of its first polygon.
inline int AddWallAlong(CadModul& cad, const Services& svc, const D3DVECTOR& from,
                        const D3DVECTOR& to, float h, float height, Integer a, Integer b) {
    const int first = cad.Scene.PolyCnt;
    AddPlate(cad, svc, {from.x, h + height, from.z}, {to.x, h + height, to.z}, {to.x, h, to.z},
             {from.x, h, from.z}, a, b, 3);
    return first;
}

// Deletes the polygons of the rows rowFrom..rowTo (0 the top row) and the columns
// colFrom..colTo of the wall a polygons wide whose first polygon is `first`; nothing
// stays selected.
inline void CutWindow(CadModul& cad, int first, int a, int rowFrom, int rowTo, int colFrom,
                      int colTo) {
    DeselectAll(cad.Scene, cad.Sel);
    for (int j = rowTo; j >= rowFrom; --j)
        for (int k = colTo; k >= colFrom; --k)
            DeletePoly(cad.Scene, cad.Sel, cad.Doc, Integer(first + j * a + k));
}

}  // namespace quobix::test
