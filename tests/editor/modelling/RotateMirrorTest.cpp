/*
 * Drives the rotate and mirror dialog's model without a window, with fakes standing in for the
 * message boxes, the listener and the form manager. The tests that act set ticks and angle texts,
 * call DoItClick or CancelClick, and then compare vertices, the Saved flag and the recorded form
 * calls. They fix three rules: the pivot is the middle of the selection, unselected polygons stay
 * put, and one bad angle stops the whole action.
 */
#include "editor/modelling/RotateMirror.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "editor/scene/Geometry.h"
#include "support/FakeForms.h"
#include "support/FakeUi.h"

namespace quobix {
namespace {

using test::CountingListener;
using test::FakeForms;
using test::FakeUi;

// Members are built in declaration order, so the form must come after the scene, the services and
// the form manager it is given.
class RotateMirrorTest : public ::testing::Test {
  protected:
    FakeUi ui;
    CountingListener app;
    FakeForms forms;
    Services svc{ui, app, "/tmp"};
    std::unique_ptr<CadModul> cad = std::make_unique<CadModul>();
    RotateMirror form{*cad, svc, forms};

    void SetUp() override {
        // The square (0,0,0), (1,0,0), (1,0,1), (0,0,1), selected, and an unselected one.
        AddPoly(*cad, svc, MakeVector(0, 0, 0), MakeVector(1, 0, 0), MakeVector(1, 0, 1),
                MakeVector(0, 0, 1), false, 3);
        // The true before the visibility makes AddPoly leave this polygon unselected; the first
        // one passes false.
        AddPoly(*cad, svc, MakeVector(5, 0, 0), MakeVector(6, 0, 0), MakeVector(6, 0, 1),
                MakeVector(5, 0, 1), true, 3);
        // Set after the polygons are added, so a false value later can only come from the dialog.
        cad->Doc.Saved = true;
        form.Activate();
    }
    D3DVECTOR At(int poly, int vertex) const {
        return CopyVector(cad->Scene.Polys[poly].Vertex[vertex]);
    }
};

TEST_F(RotateMirrorTest, CaptionsAreTheDialogs) {
    EXPECT_EQ(form.Caption, "Rotate / mirror");
    EXPECT_EQ(form.RotCheck[1].caption, "Rotate around the y axis,");
    EXPECT_EQ(form.MirrCheck[2].caption, "Mirror at the z axis.");
    EXPECT_EQ(form.DegreeLabel, "degree.");
    EXPECT_EQ(form.MirrorFrame, "Mirror");
}

TEST_F(RotateMirrorTest, ActivateClearsChecksAndAngles) {
    form.RotCheck[0].checked = true;
    form.MirrCheck[1].checked = true;
    form.Dreh[2].text = "45";
    form.Activate();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(form.RotCheck[i].checked);
        EXPECT_FALSE(form.MirrCheck[i].checked);
        EXPECT_EQ(form.Dreh[i].text, "");
    }
}

// The factor 0.017453 gives 1.57077 instead of pi/2 = 1.570796, about 0.000026 short. The corner
// (0,0,0) has rx = rz = -0.5 and lands near (1,0,0).
TEST_F(RotateMirrorTest, NinetyDegreesAboutYTurnsAboutTheCentreBy0017453) {
    form.RotCheck[1].checked = true;
    form.Dreh[1].text = "90";
    form.Dreh[0].text = "not read";  // unticked boxes are not read
    form.DoItClick();

    const float a = static_cast<float>(90 * 0.017453);
    const D3DVECTOR corners[4] = {MakeVector(0, 0, 0), MakeVector(1, 0, 0), MakeVector(1, 0, 1),
                                  MakeVector(0, 0, 1)};
    // A polygon holds six vertices, and its fourth corner is found at index 4, not 3.
    const int vertexOf[4] = {0, 1, 2, 4};
    for (int k = 0; k < 4; ++k) {
        const double rx = corners[k].x - 0.5, rz = corners[k].z - 0.5;
        const D3DVECTOR got = At(0, vertexOf[k]);
        EXPECT_NEAR(got.x, 0.5 + rx * std::cos(a) - rz * std::sin(a), 1e-6) << k;
        EXPECT_NEAR(got.y, 0, 1e-6);
        EXPECT_NEAR(got.z, 0.5 + rx * std::sin(a) + rz * std::cos(a), 1e-6) << k;
        // Slightly less than a quarter turn.
        const double exact = 0.5 - rz;
        // An exact quarter turn would give x = 0.5 - rz. The shortfall times the half side of 0.5
        // is about 1.3e-5, so the limit of 5e-6 tells the two factors apart, while the 1e-6
        // tolerance above accepts only the rounded one.
        EXPECT_GT(std::abs(got.x - exact), 5e-6) << k;
    }
    EXPECT_EQ(At(1, 0), MakeVector(5, 0, 0));  // unselected stays
    // Turning about the selection's centre leaves that centre where it was, but the scene's centre
    // has to be marked for recalculation.
    EXPECT_TRUE(cad->Sel.SelCentreValid);
    EXPECT_FLOAT_EQ(cad->Sel.SelCentre.x, 0.5f);
    EXPECT_FALSE(cad->View.SceneCentreValid);
    EXPECT_FALSE(cad->Doc.Saved);
    EXPECT_FALSE(forms.IsFormVisible(FormId::RotateMirror));
    EXPECT_EQ(forms.calls.back(), std::make_pair(FormId::RotateMirror, false));
    EXPECT_EQ(app.redraws, 1);
    EXPECT_GE(app.updates, 1);
}

TEST_F(RotateMirrorTest, MirrorAtXMapsAboutTheCentreAndTwiceRestores) {
    // This is changed after SetUp has activated the form, so x must map to 3 - x (3 becomes 0). A
    // centre kept from the original square would give 1 - x instead.
    cad->Scene.Polys[0].Vertex[1].x = 3;  // x 0..3, centre 1.5
    cad->Scene.Polys[0].Visibility = 2;
    const Poly before = cad->Scene.Polys[0];
    form.MirrCheck[0].checked = true;
    form.DoItClick();
    for (int v = 0; v < 6; ++v) {
        EXPECT_FLOAT_EQ(cad->Scene.Polys[0].Vertex[v].x, 3 - before.Vertex[v].x) << v;
        EXPECT_FLOAT_EQ(cad->Scene.Polys[0].Vertex[v].z, before.Vertex[v].z) << v;
    }
    EXPECT_EQ(cad->Scene.Polys[0].Visibility, 2);

    // Activate clears the ticks, so the mirror box has to be ticked again for the second run.
    form.Activate();
    form.MirrCheck[0].checked = true;
    form.DoItClick();
    for (int v = 0; v < 6; ++v) {
        EXPECT_FLOAT_EQ(cad->Scene.Polys[0].Vertex[v].x, before.Vertex[v].x) << v;
        EXPECT_FLOAT_EQ(cad->Scene.Polys[0].Vertex[v].y, before.Vertex[v].y) << v;
    }
}

// The angles are all read before any is applied. In the cases where box 0 keeps its valid 30,
// turning it first would lift vertex 1 off y = 0 by 0.25. The form also stays open, so the entry
// can be corrected.
TEST_F(RotateMirrorTest, InvalidTickedAngleIsReportedBeforeAnythingMoves) {
    struct Case {
        int box;
        const char* text;
    } cases[] = {{0, ""}, {1, "abc"}, {2, "9o"}, {1, "1e39"}};  // the last beyond a Single
    for (const auto& c : cases) {
        ui.messages.clear();
        // Activate follows this line, so the empty list expected below also shows that activating
        // makes no form call.
        forms.calls.clear();
        form.Activate();
        form.RotCheck[0].checked = true;
        form.Dreh[0].text = "30";  // a good first box does not turn anything either
        form.RotCheck[c.box].checked = true;
        form.Dreh[c.box].text = c.text;
        form.MirrCheck[1].checked = true;
        form.DoItClick();
        ASSERT_EQ(ui.messages.size(), 1u) << c.text;
        EXPECT_EQ(ui.messages[0].text, "You have entered a invalid number.");
        EXPECT_EQ(ui.messages[0].icon, Icon::Information);
        EXPECT_EQ(At(0, 1), MakeVector(1, 0, 0));
        EXPECT_TRUE(forms.calls.empty());
        EXPECT_TRUE(cad->Doc.Saved);
    }
}

// The ticked 90 is valid, so a Cancel that acted on it would take vertex 1 from (1,0,0) to about
// (1,0,1).
TEST_F(RotateMirrorTest, CancelOnlyHides) {
    form.RotCheck[1].checked = true;
    form.Dreh[1].text = "90";
    form.CancelClick();
    EXPECT_EQ(At(0, 1), MakeVector(1, 0, 0));
    EXPECT_EQ(forms.calls.back(), std::make_pair(FormId::RotateMirror, false));
    EXPECT_TRUE(cad->Doc.Saved);
}

}  // namespace
}  // namespace quobix
