// What a framed view shows, for the tests of Home and "Frame scene".
#pragma once

#include <gtest/gtest.h>

#include "editor/scene/CadModul.h"
#include "editor/view/Canvas.h"
#include "editor/view/Drawing.h"

namespace quobix::test {

// Every corner projects inside the view, the view looks down at 30 to 45 degrees towards
// the scene's centre, and only the position and the rotation change.
inline void ExpectFramed(CadModul& cad, const Canvas& canvas, Integer ppm) {
    EXPECT_EQ(cad.Settings.PPM, ppm);
    EXPECT_GE(cad.View.ViewRot.x, 30 * 3.14159265 / 180);
    EXPECT_LE(cad.View.ViewRot.x, 45 * 3.14159265 / 180);
    EXPECT_EQ(cad.View.ViewRot.y, 0);
    EXPECT_EQ(cad.View.ViewRot.z, 0);
    const Projection proj = MakeProjection(cad.View, cad.Settings, canvas);
    const auto centre = ProjectPoint(cad.View, proj, cad.View.SceneCentre);
    ASSERT_TRUE(centre);
    EXPECT_NEAR(centre->x, canvas.WidthTwips() / 2, 15);
    EXPECT_NEAR(centre->y, canvas.HeightTwips() / 2, 15);
    for (int i = 0; i < cad.Scene.PolyCnt; ++i) {
        for (const D3DVERTEX& v : cad.Scene.Polys[i].Vertex) {
            const auto p = ProjectPoint(cad.View, proj, {v.x, v.y, v.z});
            ASSERT_TRUE(p) << i;
            EXPECT_GE(p->x, 0);
            EXPECT_LE(p->x, canvas.WidthTwips());
            EXPECT_GE(p->y, 0);
            EXPECT_LE(p->y, canvas.HeightTwips());
        }
    }
}

}  // namespace quobix::test
