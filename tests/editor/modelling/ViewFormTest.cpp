/*
 * Tests the dialog that shows and changes the visibility of the selected polygons. Activate
 * derives the chosen option from the selection, AcceptClick writes the chosen option's value back,
 * and ViewChangeClick turns visibilities over without regard to the options. Build gives a test
 * its own scene, and Chosen reduces the three option flags to one number for comparison.
 */
#include "editor/modelling/ViewForm.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "editor/scene/Geometry.h"
#include "support/FakeForms.h"
#include "support/FakeUi.h"

namespace quobix {
namespace {

using test::CountingListener;
using test::FakeForms;
using test::FakeUi;

// The form is held by pointer because it is bound to one CadModul, and Build has to replace both
// together.
class ViewFormTest : public ::testing::Test {
  protected:
    FakeUi ui;
    CountingListener app;
    FakeForms forms;
    Services svc{ui, app, "/tmp"};
    std::unique_ptr<CadModul> cad = std::make_unique<CadModul>();
    std::unique_ptr<ViewForm> form = std::make_unique<ViewForm>(*cad, svc, forms);

    // One polygon per entry: (visibility, selected).
    void Build(const std::vector<std::pair<Long, bool>>& polys) {
        cad = std::make_unique<CadModul>();
        form = std::make_unique<ViewForm>(*cad, svc, forms);
        // AddPoly's flag means unselected, hence the negation of sel.
        for (const auto& [vis, sel] : polys)
            AddPoly(*cad, svc, MakeVector(0, 0, 0), MakeVector(1, 0, 0), MakeVector(1, 0, 1),
                    MakeVector(0, 0, 1), !sel, vis);
        cad->Doc.Saved = true;
    }
    // Returns the index of the single set option, -1 when none is set and -2 when several are, so
    // a failure to clear an old option shows up as a wrong result.
    int Chosen() const {
        int chosen = -1, count = 0;
        for (int i = 0; i < 3; ++i)
            if (form->ViewOption[i].value) chosen = i, ++count;
        return count > 1 ? -2 : chosen;
    }
};

// Visibility 3, 2 and 1 correspond to options 0, 1 and 2. Unselected polygons do not count, so 3,
// 3 and an unselected 2 still give option 0. A mixed or empty selection gives no option at all.
TEST_F(ViewFormTest, ActivateChoosesTheSelectionsCommonVisibility) {
    struct Case {
        std::vector<std::pair<Long, bool>> polys;
        int option;
    } cases[] = {
        {{{3, true}, {3, true}, {2, false}}, 0},
        {{{2, true}}, 1},
        {{{1, true}, {1, true}}, 2},
        {{{3, true}, {2, true}}, -1},
        {{{3, false}}, -1},
    };
    for (const auto& c : cases) {
        Build(c.polys);
        form->ViewOption[1].value = true;  // left over from an earlier use
        form->Activate();
        EXPECT_EQ(Chosen(), c.option);
    }
}

// With no option set, accepting writes no value, yet it still hides the form, marks the document
// as changed and redraws once.
TEST_F(ViewFormTest, DoneWithMixedSelectionAndNoOptionChangesNoVisibility) {
    Build({{3, true}, {2, true}});
    form->Activate();
    form->AcceptClick();
    EXPECT_EQ(cad->Scene.Polys[0].Visibility, 3);
    EXPECT_EQ(cad->Scene.Polys[1].Visibility, 2);
    EXPECT_EQ(forms.calls.back(), std::make_pair(FormId::ViewForm, false));
    EXPECT_FALSE(cad->Doc.Saved);
    EXPECT_EQ(app.redraws, 1);
}

// Option n writes 3 - n. The unselected polygon starts at 2, so options 0 and 2 would reveal a
// write that ignored the selection.
TEST_F(ViewFormTest, DoneWritesTheChosenValueToSelectedPolygonsOnly) {
    const Long expected[3] = {3, 2, 1};
    for (int option = 0; option < 3; ++option) {
        Build({{3, true}, {2, true}, {2, false}});
        form->Activate();
        form->ViewOptionClick(option);
        form->AcceptClick();
        EXPECT_EQ(cad->Scene.Polys[0].Visibility, expected[option]);
        EXPECT_EQ(cad->Scene.Polys[1].Visibility, expected[option]);
        EXPECT_EQ(cad->Scene.Polys[2].Visibility, 2);
    }
}

TEST_F(ViewFormTest, OptionClickChoosesExactlyOne) {
    form->ViewOptionClick(0);
    form->ViewOptionClick(2);
    EXPECT_EQ(Chosen(), 2);
}

// Values 3 and 2 change places while 1 stays as it is. Option 2 is clicked first because it would
// set the selected polygons to 1 if it had any influence here.
TEST_F(ViewFormTest, ChangeVisibilityTurnsSelectedOverAndIgnoresOptions) {
    Build({{3, true}, {2, true}, {1, true}, {3, false}});
    form->Activate();
    form->ViewOptionClick(2);
    form->ViewChangeClick();
    EXPECT_EQ(cad->Scene.Polys[0].Visibility, 2);
    EXPECT_EQ(cad->Scene.Polys[1].Visibility, 3);
    EXPECT_EQ(cad->Scene.Polys[2].Visibility, 1);
    EXPECT_EQ(cad->Scene.Polys[3].Visibility, 3);
    EXPECT_EQ(forms.calls.back(), std::make_pair(FormId::ViewForm, false));
    EXPECT_FALSE(cad->Doc.Saved);
    EXPECT_EQ(app.redraws, 1);
}

// Option 1 would write 2, so the unchanged 3 shows that the pending choice was dropped. No redraw
// is requested either.
TEST_F(ViewFormTest, CancelOnlyHides) {
    Build({{3, true}});
    form->ViewOptionClick(1);
    form->CancelClick();
    EXPECT_EQ(cad->Scene.Polys[0].Visibility, 3);
    EXPECT_EQ(forms.calls.back(), std::make_pair(FormId::ViewForm, false));
    EXPECT_TRUE(cad->Doc.Saved);
    EXPECT_EQ(app.redraws, 0);
}

}  // namespace
}  // namespace quobix
