// Objects built with the modelling tools are saved and read back unchanged.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "editor/modelling/AddPolyForm.h"
#include "editor/modelling/DirectCr.h"
#include "editor/modelling/EditPosForm.h"
#include "editor/modelling/GeometryOps.h"
#include "editor/scene/ObjectFiles.h"
#include "support/AddObjectFixture.h"
#include "support/NoPictures.h"
#include "support/TempFolder.h"

namespace quobix::test {
namespace {

class RoundTripTest : public AddObjectFixture {};

TEST_F(RoundTripTest, EveryObjectSavesAndReopensEqual) {
    AddPolyForm addPoly{*cad, svc, forms};
    EditPosForm size{*cad, svc, forms, addPoly};
    // Texts for W, L, H, h, a, b, R; unused boxes are not read.
    const char* typed[] = {"2.5", "1.75", "1.2", "-0.3", "6", "6", "0.8"};
    ui.answers = {Answer::No};  // the curvature hangs down
    for (int option = 0; option < 8; ++option) {
        SCOPED_TRACE(option);
        const Integer before = cad->Scene.PolyCnt;
        addPoly.AuswahlClick(option);
        addPoly.OkClick();
        size.Activate();
        for (int i = 0; i < EditPosForm::BoxCount; ++i)
            size.PositionsBox[i].text = typed[i];
        size.OkClick();
        EXPECT_GT(cad->Scene.PolyCnt, before);
        DeselectAll(cad->Scene, cad->Sel);
    }
    // A split polygon and two Direct Creator segments join them.
    SelectPoly(cad->Sel, 0);
    ui.answers = {Answer::Yes};
    EditSzenePolyDen(*cad, svc);
    NoPictures pictures;
    DirectCr dc(*cad, svc, forms, pictures);
    dc.ActWorkClick(1);
    const DcPos clicks[] = {{2250, 750}, {2400, 900}, {2550, 750}};
    for (const DcPos& at : clicks) {
        dc.PicBoxMouseDown(0, at.x, at.y);
        dc.PicBoxMouseUp(0);
    }
    dc.SetPointClick();
    ASSERT_EQ(ui.messages.size(), 2u);  // the curvature's and the density's questions
    // polygon, floor, wall, curvature, cuboid, pyramid, cylinder, ball; split; segments
    ASSERT_EQ(cad->Scene.PolyCnt, 1 + 36 + 36 + 36 + 6 * 36 + 5 * 36 + 36 + 36 + 3 + 2);

    ::test::TempFolder folder;
    cad->Doc.DocFile = (folder / "Made.obj").string();
    ASSERT_TRUE(SaveObjectFile(cad->Scene, cad->Doc));

    FakeUi otherUi;
    CountingListener otherApp;
    Services openedSvc{otherUi, otherApp, "/nonexistent"};
    auto opened = std::make_unique<CadModul>();
    const ReadReport report = OpenObjectFile(*opened, svc, cad->Doc.DocFile);
    EXPECT_TRUE(report.complete);
    ASSERT_EQ(opened->Scene.PolyCnt, cad->Scene.PolyCnt);
    for (int i = 0; i < cad->Scene.PolyCnt; ++i) {
        const Poly& made = cad->Scene.Polys[i];
        const Poly& read = opened->Scene.Polys[i];
        EXPECT_EQ(read.Visibility, made.Visibility) << i;
        EXPECT_EQ(read.TexIndex, made.TexIndex) << i;
        EXPECT_EQ(read.MatIndex, made.MatIndex) << i;
        for (int v = 0; v < 6; ++v) {
            EXPECT_EQ(read.Vertex[v].x, made.Vertex[v].x) << i << " " << v;
            EXPECT_EQ(read.Vertex[v].y, made.Vertex[v].y) << i << " " << v;
            EXPECT_EQ(read.Vertex[v].z, made.Vertex[v].z) << i << " " << v;
        }
    }
}

}  // namespace
}  // namespace quobix::test
