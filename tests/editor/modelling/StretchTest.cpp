/*
 * Exercises the stretch dialog's model without a window. Activate puts it in a neutral state, the
 * tests alter ticks or factor texts, and DoItClick scales the selected polygon about its centre.
 * The results are read from the vertices, the Saved flag, the messages and the recorded form
 * calls. Ticked factors must all be valid before any vertex changes.
 */
#include "editor/modelling/Stretch.h"

#include <gtest/gtest.h>

#include <memory>

#include "editor/scene/Geometry.h"
#include "support/FakeForms.h"
#include "support/FakeUi.h"

namespace quobix {
namespace {

using test::CountingListener;
using test::FakeForms;
using test::FakeUi;

class StretchTest : public ::testing::Test {
  protected:
    FakeUi ui;
    CountingListener app;
    FakeForms forms;
    Services svc{ui, app, "/tmp"};
    std::unique_ptr<CadModul> cad = std::make_unique<CadModul>();
    Stretch form{*cad, svc, forms};

    // The corner at x 0.5 makes the shape uneven, so the middle of its extent (1) differs from the
    // mean of its corners (1.125), and the expected values hold only for the former.
    void SetUp() override {
        // Selected: x 0..2, y 0..1, z 0..4 (centre 1, 0.5, 2); one unselected polygon.
        AddPoly(*cad, svc, MakeVector(0, 0, 0), MakeVector(2, 1, 0), MakeVector(2, 1, 4),
                MakeVector(0.5f, 0, 4), false, 3);
        AddPoly(*cad, svc, MakeVector(5, 0, 0), MakeVector(6, 0, 0), MakeVector(6, 0, 1),
                MakeVector(5, 0, 1), true, 3);
        // Cleared of the changes made by AddPoly, so the tests can tell whether the dialog marks
        // the document as changed.
        cad->Doc.Saved = true;
        form.Activate();
    }
};

TEST_F(StretchTest, ActivateTicksAllAxesWithFactorOne) {
    form.Check[1].checked = false;
    form.Stret[2].text = "7";
    form.Activate();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(form.Check[i].checked);
        EXPECT_EQ(form.Stret[i].text, "1");
    }
    EXPECT_EQ(form.Caption, "Stretch / compress");
    EXPECT_EQ(form.Check[2].caption, "Stretch the z axis with factor");
}

// Factor 1 is still carried out as an action: the form hides, the document counts as changed and
// one redraw follows, although the vertices keep their values exactly.
TEST_F(StretchTest, DefaultFactorsChangeNothing) {
    const Poly before = cad->Scene.Polys[0];
    form.DoItClick();
    for (int v = 0; v < 6; ++v)
        EXPECT_EQ(cad->Scene.Polys[0].Vertex[v], before.Vertex[v]) << v;
    EXPECT_FALSE(forms.IsFormVisible(FormId::Stretch));
    EXPECT_EQ(forms.calls.back(), std::make_pair(FormId::Stretch, false));
    EXPECT_FALSE(cad->Doc.Saved);
    EXPECT_EQ(app.redraws, 1);
}

// With centre 1 and factor 2, x 0 becomes -1, 2 becomes 3 and 0.5 becomes 0.
TEST_F(StretchTest, FactorTwoOnXDoublesDistancesFromTheCentre) {
    const Poly before = cad->Scene.Polys[0];
    form.Stret[0].text = "2";
    form.Check[1].checked = false;
    form.Stret[1].text = "junk";  // unticked: factor 1, not read
    form.DoItClick();
    EXPECT_TRUE(ui.messages.empty());
    for (int v = 0; v < 6; ++v) {
        EXPECT_FLOAT_EQ(cad->Scene.Polys[0].Vertex[v].x, 1 + 2 * (before.Vertex[v].x - 1)) << v;
        EXPECT_FLOAT_EQ(cad->Scene.Polys[0].Vertex[v].y, before.Vertex[v].y) << v;
        EXPECT_FLOAT_EQ(cad->Scene.Polys[0].Vertex[v].z, before.Vertex[v].z) << v;
    }
    // Compares the whole vertex of the unselected polygon, not just its position.
    EXPECT_EQ(cad->Scene.Polys[1].Vertex[0], (D3DVERTEX{5, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(cad->View.SceneCentreValid);
}

// About the z centre 2, factor -1 maps z to 4 - z, so 0 and 4 change places. The visibility is not
// turned over along with the shape.
TEST_F(StretchTest, NegativeFactorMirrorsAndKeepsVisibility) {
    form.Stret[2].text = "-1";
    form.DoItClick();
    EXPECT_FLOAT_EQ(cad->Scene.Polys[0].Vertex[0].z, 4);
    EXPECT_FLOAT_EQ(cad->Scene.Polys[0].Vertex[2].z, 0);
    EXPECT_EQ(cad->Scene.Polys[0].Visibility, 3);
}

// Activate ticks every axis, so the texts are read without further ticks. The valid 3 on x would
// move vertex 1 from 2 to 4 if it were applied before the bad z factor was found.
TEST_F(StretchTest, InvalidTickedFactorIsReportedAndNothingChanges) {
    for (const char* text : {"", "two", "1.2.3", "-1e39"}) {  // the last beyond a Single
        ui.messages.clear();
        forms.calls.clear();
        form.Activate();
        form.Stret[0].text = "3";
        form.Stret[2].text = text;
        form.DoItClick();
        ASSERT_EQ(ui.messages.size(), 1u) << text;
        EXPECT_EQ(ui.messages[0].text, "You have entered a invalid number.");
        EXPECT_EQ(ui.messages[0].icon, Icon::Information);
        EXPECT_FLOAT_EQ(cad->Scene.Polys[0].Vertex[1].x, 2);
        EXPECT_TRUE(forms.calls.empty());
        EXPECT_TRUE(cad->Doc.Saved);
    }
}

}  // namespace
}  // namespace quobix
