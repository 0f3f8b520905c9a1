// The alignment offered for polygons that have none: the texture's top up on standing
// polygons whatever corner the polygon starts at, "Normal" on lying ones; and the first
// assignment of a fresh polygon goes through with it.
#include "editor/surfaces/AlignChoice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "editor/scene/Geometry.h"
#include "editor/surfaces/EditPolyForm.h"
#include "support/FakeForms.h"
#include "support/FakeUi.h"
#include "support/TempFolder.h"

namespace quobix {
namespace {

using test::CountingListener;
using test::FakeForms;
using test::FakeUi;

// Corners of a 2 x 3 m wall in the plane z = 4, as seen from -z.
constexpr D3DVECTOR BottomLeft{0, 0, 4}, TopLeft{0, 3, 4}, TopRight{2, 3, 4}, BottomRight{2, 0, 4};

struct AlignCase {
    const char* name;
    D3DVECTOR c[4];
    Integer suited;
};

class AlignChoiceTest : public ::testing::TestWithParam<AlignCase> {
  protected:
    void Add(const D3DVECTOR (&c)[4], bool selected) {
        AddPoly(*cad, svc, c[0], c[1], c[2], c[3], !selected, 3);
    }
    FakeUi ui;
    CountingListener app;
    Services svc{ui, app, "/tmp/none"};
    std::unique_ptr<CadModul> cad = std::make_unique<CadModul>();
};

TEST_P(AlignChoiceTest, SuitsTheSelectedPolygon) {
    const AlignCase& c = GetParam();
    Add(c.c, true);
    // An unselected polygon of another kind does not count.
    Add({{0, 5, 0}, {5, 5, 0}, {5, 0, 0}, {0, 0, 0}}, false);
    EXPECT_EQ(SuitedTexAlign(cad->Scene, cad->Sel), c.suited);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AlignChoiceTest,
    ::testing::Values(
        // The wall generator's order: bottom left, top left, top right, bottom right.
        AlignCase{"WallFromBottomLeftUp", {BottomLeft, TopLeft, TopRight, BottomRight}, 1},
        AlignCase{"WallFromTopLeft", {TopLeft, TopRight, BottomRight, BottomLeft}, 0},
        AlignCase{"WallFromBottomRight", {BottomRight, BottomLeft, TopLeft, TopRight}, 2},
        AlignCase{"WallFromTopRightDown", {TopRight, BottomRight, BottomLeft, TopLeft}, 3},
        AlignCase{"WallFromBottomLeftAlong", {BottomLeft, BottomRight, TopRight, TopLeft}, 2},
        // Leaning back 30 degrees from standing still counts as standing.
        AlignCase{"LeaningWall", {{0, 0, 0}, {0, 2.598f, 1.5f}, {2, 2.598f, 1.5f}, {2, 0, 0}}, 1},
        AlignCase{"Floor", {{0, 0, 0}, {0, 0, 5}, {5, 0, 5}, {5, 0, 0}}, 0},
        AlignCase{"FloorFromAnotherCorner", {{5, 0, 5}, {5, 0, 0}, {0, 0, 0}, {0, 0, 5}}, 0},
        AlignCase{"Ceiling", {{0, 3, 0}, {5, 3, 0}, {5, 3, 5}, {0, 3, 5}}, 0},
        AlignCase{"Slope", {{0, 0, 0}, {0, 1, 5}, {5, 1, 5}, {5, 0, 0}}, 0}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(AlignChoiceTest, NothingSelectedSuitsNothing) {
    Add({BottomLeft, TopLeft, TopRight, BottomRight}, false);
    EXPECT_EQ(SuitedTexAlign(cad->Scene, cad->Sel), -1);
}

class FirstAssignmentTest : public AlignChoiceTest {
  protected:
    void UseList() {
        ::test::WriteText(folder.Path() / "Textures" / "Castle.tex",
                          "1\r\n\"a.bmp\"\r\n0\r\n0.5\r\n1\r\n");
        cad->Scene.TexFile = (folder.Path() / "Textures" / "Castle.tex").string();
    }
    ::test::TempFolder folder;
    FakeForms forms;
    Services svcHere{ui, app, folder.Path()};
    EditPolyForm form{*cad, svcHere, forms};
};

TEST_F(FirstAssignmentTest, FreshWallGetsItsTextureUprightAtOnce) {
    UseList();
    Add({BottomLeft, TopLeft, TopRight, BottomRight}, true);
    forms.ShowForm(FormId::EditPolyForm);
    form.Activate();
    EXPECT_TRUE(form.RotOption[1].value);
    form.TexAcceptClick();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "The texture has been set.");
    const Poly& wall = cad->Scene.Polys[0];
    EXPECT_EQ(wall.TexIndex, 0);
    EXPECT_EQ(wall.TexAlign, 1);
    // The texture's top row on the top edge, its left column on the left edge.
    for (Integer k = 0; k < 4; ++k) {
        const D3DVECTOR p = CornerPos(cad->Scene, 0, k);
        const TexCoord t = CornerTex(cad->Scene, 0, k);
        EXPECT_EQ(t.tv, p.y > 0 ? 0.f : 1.f) << k;
        EXPECT_EQ(t.tu, p.x > 0 ? 1.f : 0.f) << k;
    }
}

TEST_F(FirstAssignmentTest, AnAlignmentTheSelectionHasIsShownAndAChoiceIsKept) {
    UseList();
    Add({BottomLeft, TopLeft, TopRight, BottomRight}, true);
    cad->Scene.Polys[0].TexAlign = 3;
    form.Activate();
    EXPECT_TRUE(form.RotOption[3].value);
    EXPECT_FALSE(form.RotOption[1].value);
    form.RotOptionClick(2);
    form.TexAcceptClick();
    EXPECT_EQ(cad->Scene.Polys[0].TexAlign, 2);
}

}  // namespace
}  // namespace quobix
