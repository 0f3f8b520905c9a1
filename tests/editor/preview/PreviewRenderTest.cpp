// One preview frame through a recording device: camera from ViewRot, white clear,
// polygons in table order with texture, material and cull mode set only on change,
// the skip rules and the indices beyond the loaded lists.
#include <gtest/gtest.h>

#include <cmath>

#include "editor/lights/LightTemplate.h"
#include "editor/scene/Geometry.h"
#include "shared/math/Matrices.h"
#include "support/PreviewFixture.h"

namespace quobix::test {
namespace {

class PreviewRenderTest : public PreviewFixture {
  protected:
    void SetUp() override {
        Start();
        TextureList({"a.bmp", "b.bmp"});
        MaterialList(3);
    }
    // Loads the scene as it is now and renders one frame.
    void Frame() {
        rv3d->LoadPreview();
        Render();
    }
    void Render() {
        Dev().draws.clear();
        Dev().textureChanges = Dev().materialChanges = Dev().cullChanges = 0;
        rv3d->RenderPreview();
    }
    // The draws cut into polygons of six vertices, each with the states of its draw:
    // what a draw per polygon would have recorded.
    std::vector<::test::RecordedDraw> PolygonDraws() {
        std::vector<::test::RecordedDraw> polygons;
        for (const auto& d : Dev().draws) {
            EXPECT_EQ(d.vertices.size() % 6, 0u);
            for (std::size_t v = 0; v + 6 <= d.vertices.size(); v += 6) {
                ::test::RecordedDraw one = d;
                one.vertices.assign(d.vertices.begin() + std::ptrdiff_t(v),
                                    d.vertices.begin() + std::ptrdiff_t(v + 6));
                polygons.push_back(one);
            }
        }
        return polygons;
    }
};

TEST_F(PreviewRenderTest, CameraLooksAlongTheTurnedAxis) {
    const struct {
        D3DVECTOR rot;
        D3DVECTOR direction;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 1}},
        // The first angle turns left and right, the second up and down, the third not.
        {{0.5f, 0, 0}, {std::sin(0.5f), 0, std::cos(0.5f)}},
        {{0, 0.5f, 0}, {0, -std::sin(0.5f), std::cos(0.5f)}},
        {{0, 0, 0.7f}, {0, 0, 1}},
    };
    Square(0, 0);
    rv3d->LoadPreview();
    for (const auto& c : cases) {
        cad->View.ViewPos = {0, 5, -5};
        cad->View.ViewRot = c.rot;
        Render();
        ASSERT_EQ(Dev().DrawCount(), 1);
        const D3DVECTOR at{c.direction.x, 5 + c.direction.y, -5 + c.direction.z};
        const auto expected = *shared::ViewMatrix({0, 5, -5}, at, {0, 1, 0});
        for (int r = 0; r < 4; ++r)
            for (int k = 0; k < 4; ++k)
                EXPECT_NEAR(Dev().draws[0].view.m[r][k], expected.m[r][k], 1e-5)
                    << "rot " << c.rot.x << " " << c.rot.y << " " << c.rot.z;
    }
}

TEST_F(PreviewRenderTest, FrameClearsToWhiteAndPresents) {
    Square(0, 0);
    Frame();
    ASSERT_EQ(Dev().clears.size(), 1u);
    EXPECT_EQ(Dev().clears[0].rect, (shared::D3DRECT{0, 0, 640, 480}));
    EXPECT_EQ(Dev().clears[0].flags, shared::D3DCLEAR_TARGET | shared::D3DCLEAR_ZBUFFER);
    EXPECT_EQ(Dev().clears[0].colour & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(Dev().clears[0].z, 1.0f);
    EXPECT_EQ(Dev().scenes, 1);
    EXPECT_EQ(platform.presents, 1);
    EXPECT_EQ(Dev().refusedCalls, 0);
    EXPECT_EQ(platform.callsOutsideUse, 0);
}

TEST_F(PreviewRenderTest, CullModeIsSetOnlyWhenVisibilityChanges) {
    const struct {
        std::vector<Long> visibilities;
        int changes;
        std::vector<std::uint32_t> cullModes;
        int drawCalls;  // one per run of equal states
    } cases[] = {
        {{3, 2, 1}, 3, {3, 2, 1}, 3},
        {{3, 3, 3}, 1, {3, 3, 3}, 1},
        {{2, 2, 1, 1, 2}, 3, {2, 2, 1, 1, 2}, 3},
    };
    for (const auto& c : cases) {
        cad->Scene.PolyCnt = 0;
        for (Long v : c.visibilities)
            Square(0, 0, v);
        Frame();
        EXPECT_EQ(Dev().cullChanges, c.changes);
        EXPECT_EQ(Dev().DrawCount(), c.drawCalls);
        std::vector<std::uint32_t> modes;
        for (const auto& d : PolygonDraws())
            modes.push_back(d.cullMode);
        EXPECT_EQ(modes, c.cullModes);
    }
}

TEST_F(PreviewRenderTest, TextureSharedByThreePolygonsIsSetOnce) {
    for (int i = 0; i < 3; ++i)
        Square(1, 0);
    Frame();
    EXPECT_EQ(Dev().textureChanges, 1);
    EXPECT_EQ(Dev().DrawCount(), 1);
    const auto polygons = PolygonDraws();
    ASSERT_EQ(polygons.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(polygons[std::size_t(i)].texture, rv3d->PrevTex[1]);
        EXPECT_EQ(polygons[std::size_t(i)].vertices[2], cad->Scene.Polys[i].Vertex[2]);
    }
}

TEST_F(PreviewRenderTest, MaterialIsSetOnlyOnChange) {
    for (Integer mat : {0, 0, 1, 1, 0, 2})
        Square(0, mat);
    Frame();
    EXPECT_EQ(Dev().materialChanges, 4);
    EXPECT_EQ(Dev().DrawCount(), 4);
    const auto polygons = PolygonDraws();
    ASSERT_EQ(polygons.size(), 6u);
    const float emissive[] = {0, 0, 0.01f, 0.01f, 0, 0.02f};
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(polygons[static_cast<std::size_t>(i)].material.emissive.r, emissive[i]);
}

TEST_F(PreviewRenderTest, BatchesDrawWhatOneDrawPerPolygonDraws) {
    // Runs of equal states broken by changes and by polygons that are skipped.
    const struct {
        Integer tex, mat;
        Long visibility;
    } polys[] = {{0, 0, 3}, {0, 0, 3}, {-1, 0, 3}, {0, 0, 3}, {1, 0, 3}, {1, -1, 3},
                 {1, 0, 3}, {1, 2, 3}, {1, 2, 2},  {1, 2, 2}, {0, 2, 2}, {0, 2, 2}};
    for (const auto& p : polys)
        Square(p.tex, p.mat, p.visibility, float(cad->Scene.PolyCnt));
    rv3d->LoadPreview();
    Dev().draws.clear();
    rv3d->RenderPreview(Rv3d::DrawPath::PerPolygon);
    const auto perPolygon = Dev().draws;
    const int changes[] = {Dev().textureChanges, Dev().materialChanges, Dev().cullChanges};
    Render();
    EXPECT_EQ(Dev().DrawCount(), 7);
    const int batchedChanges[] = {Dev().textureChanges, Dev().materialChanges, Dev().cullChanges};
    const auto batched = PolygonDraws();
    ASSERT_EQ(batched.size(), perPolygon.size());
    ASSERT_EQ(perPolygon.size(), 10u);
    for (std::size_t k = 0; k < batched.size(); ++k) {
        EXPECT_EQ(batched[k].vertices, perPolygon[k].vertices) << k;
        EXPECT_EQ(batched[k].texture, perPolygon[k].texture) << k;
        EXPECT_EQ(batched[k].material, perPolygon[k].material) << k;
        EXPECT_EQ(batched[k].cullMode, perPolygon[k].cullMode) << k;
    }
    EXPECT_EQ(batchedChanges[0], changes[0]);
    EXPECT_EQ(batchedChanges[1], changes[1]);
    EXPECT_EQ(batchedChanges[2], changes[2]);
}

TEST_F(PreviewRenderTest, SkipRules) {
    Square(-1, 0);     // no texture: skipped, nothing set
    Square(1, -1);     // no material: skipped, but its texture is set
    Square(1, 0, 2);   // drawn with that texture, set no second time
    Square(0, -1, 1);  // skipped
    Frame();
    ASSERT_EQ(Dev().DrawCount(), 1);
    EXPECT_EQ(Dev().draws[0].vertices[0], cad->Scene.Polys[2].Vertex[0]);
    EXPECT_EQ(Dev().draws[0].texture, rv3d->PrevTex[1]);
    EXPECT_EQ(Dev().draws[0].cullMode, 2u);
    EXPECT_EQ(Dev().textureChanges, 2);  // texture 1, then texture 0 for the last one
    EXPECT_EQ(Dev().materialChanges, 1);
    EXPECT_EQ(Dev().cullChanges, 1);
}

TEST_F(PreviewRenderTest, IndicesBeyondTheLoadedListsDrawPlainAndWithTheTemplate) {
    Square(5, 0);   // texture 5 of a list of 2
    Square(1, 99);  // material 99 of a list of 3
    Square(0, 2);
    Frame();
    ASSERT_EQ(Dev().DrawCount(), 3);
    EXPECT_EQ(Dev().draws[0].texture, shared::NoTexture);
    EXPECT_EQ(Dev().draws[1].texture, rv3d->PrevTex[1]);
    EXPECT_EQ(Dev().draws[1].material, MatTemplate());
    EXPECT_EQ(Dev().draws[2].texture, rv3d->PrevTex[0]);
    EXPECT_EQ(Dev().draws[2].material, rv3d->PrevMat[2]);
    EXPECT_EQ(Dev().refusedCalls, 0);
}

TEST_F(PreviewRenderTest, FrameDrawsTheCopyTakenOnEntryAndReadsAssignmentsLive) {
    Square(0, 0);
    rv3d->LoadPreview();
    const D3DVERTEX copied = cad->Scene.Polys[0].Vertex[1];
    MovePoly(cad->Scene, cad->View, cad->Doc, 0, {0, 3, 0});
    cad->Scene.Polys[0].TexIndex = 1;
    Square(0, 0, 3, 5);  // added after the copy
    Render();
    ASSERT_EQ(Dev().DrawCount(), 1);
    EXPECT_EQ(Dev().draws[0].vertices[1], copied);
    EXPECT_EQ(Dev().draws[0].texture, rv3d->PrevTex[1]);
    EXPECT_EQ(Dev().draws[0].vertices.size(), 6u);

    cad->Scene.PolyCnt = 0;  // polygons removed meanwhile: nothing drawn, nothing read past
    Render();
    EXPECT_EQ(Dev().DrawCount(), 0);
    EXPECT_EQ(Dev().scenes, 2);
}

}  // namespace
}  // namespace quobix::test
