// The commands of "Edit 3d szene" that change existing polygons as a whole: optimising
// the scene, splitting polygons, joining near points and starting the two connect click
// actions. Positions in metres; the commands work on the parts they are given and talk
// through the Services beside them.
#pragma once

#include "editor/scene/CadModul.h"
#include "editor/ui/NumberFormat.h"

namespace quobix {

// "Optimze object": deletes polygons with two or fewer distinct positions and moves
// the scene so that its smallest x, y and z become 0. Lights stay where they are.
void EditSzeneOptimize(SceneContent& scene, Selection& sel, SceneView& view, DocumentState& doc,
                       Listener& app);

// "Increase polygonal density": after the question, splits every selected polygon
// into four selected quarters.
void EditSzenePolyDen(CadModul& cad, const Services& svc);

// "Connect near points": asks for the distance (preset 0.1 written with format, the
// answer read with parse) and joins close vertices of different selected polygons.
void EditSzeneConnNearPoint(SceneContent& scene, const Selection& sel, DocumentState& doc,
                            const Services& svc, const ParseNumber& parse = ParseNumberAnyDecimal,
                            const FormatNumber& format = FormatNumberPoint);

// "Connect points together" (click action 10) and "Connect polygons together"
// (click action 9), two points each.
void EditSzeneConnPoint(DocumentState& doc, ClickState& click, const Services& svc);
void EditSzeneConnPoly(DocumentState& doc, ClickState& click, const Services& svc);

// "Change visibility": front-only and back-only swap on every selected polygon.
void ChangeVisibility(SceneContent& scene, const Selection& sel, DocumentState& doc);

// Number of distinct positions among the six vertices of a polygon (exact comparison).
int DistinctPositions(const Poly& poly);

}  // namespace quobix
