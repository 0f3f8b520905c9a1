// Key-frame blending of animated objects.
#include <gtest/gtest.h>

#include "game/runtime/Rv3dAnimatedObject.h"
#include "shared/math/Rotation.h"
#include "support/RuntimeFixture.h"

namespace test {
namespace {

using bolto::Rv3dAnimatedObject;
using bolto::Rv3dObject;
using shared::D3DVECTOR;

// Each test starts with a bot made of three loaded frames. Frames 0 and 1 have 12 vertices each
// and can be blended; frame 2 has 6 and cannot be blended with them. CalcAnimObject writes its
// blend into the one mesh that GetAnimObj returns.
class Rv3dAnimatedObjectTest : public RuntimeTest {
  protected:
    // Two frames with the same keys in an order the sort changes; frame b is frame a
    // shifted by (2, 4, -6).
    void SetUp() override {
        // The second square has texture 0 and is sorted in front of the first, so vertex 0 is (3,
        // 1, 1). Equal keys in `b` give the same order there, which keeps vertex i of both frames
        // the same corner.
        const std::vector<Quad> a = {FloorQuad(0, 0, 0, 1, 0), FloorQuad(3, 1, 1, 0, 0)};
        std::vector<Quad> b = a;
        for (Quad& q : b)
            for (D3DVECTOR& c : q.corners)
                c = {c.x + 2, c.y + 4, c.z - 6};
        ASSERT_TRUE(frames[0].CreateFromFile(WriteObject("Bot Stand", a), false));
        ASSERT_TRUE(frames[1].CreateFromFile(WriteObject("Bot StepRight", b), false));
        ASSERT_TRUE(frames[2].CreateFromFile(WriteObject("Bot Died", {FloorQuad(0, 0)}), false));
        // The frames must be loaded before this call, since it refuses a frame that has no file.
        ASSERT_TRUE(bot.CreateFromObjects(3, pointers));
    }

    // `pointers` takes the addresses of `frames`, so it has to follow them; `bot` comes last and
    // is destroyed before the frames it was given.
    Rv3dObject frames[3] = {Rv3dObject(rv3d), Rv3dObject(rv3d), Rv3dObject(rv3d)};
    Rv3dObject* pointers[3] = {&frames[0], &frames[1], &frames[2]};
    Rv3dAnimatedObject bot{rv3d};
};

TEST_F(Rv3dAnimatedObjectTest, BlendsBetweenKeyFrames) {
    EXPECT_EQ(bot.KeyFrameCnt, 3);
    EXPECT_EQ(bot.GetAnimObj().VertexFile, frames[0].VertexFile);
    EXPECT_EQ(bot.GetAnimObj().LightCount, 0);
    // 150 goes past the second frame and is not clamped: vertex 0 moves from (3, 1, 1) to (6, 7,
    // -8), with t = 1.5.
    for (const float percent : {0.0f, 50.0f, 100.0f, 150.0f}) {
        Rv3dObject* mesh = bot.CalcAnimObject(0, 1, percent);
        ASSERT_EQ(mesh, &bot.GetAnimObj());
        const float t = percent / 100;
        for (std::int32_t i = 0; i < mesh->VertexCount; ++i) {
            const auto a = frames[0].GetVertex(i);
            EXPECT_FLOAT_EQ(mesh->GetVertex(i).x, a.x + 2 * t) << percent << " " << i;
            EXPECT_FLOAT_EQ(mesh->GetVertex(i).y, a.y + 4 * t) << percent << " " << i;
            EXPECT_FLOAT_EQ(mesh->GetVertex(i).z, a.z - 6 * t) << percent << " " << i;
            EXPECT_EQ(mesh->GetVertex(i).tu, a.tu);
        }
    }
}

TEST_F(Rv3dAnimatedObjectTest, DifferentVertexCountsGiveNoObjectAndChangeNothing) {
    // Puts a real blend into the mesh first, so that a failed call which cleared or overwrote it
    // would show.
    bot.CalcAnimObject(0, 1, 50);
    const auto before = bot.GetAnimObj().GetRenderVertex();
    // 12 vertices against 6. The next call swaps the two and uses 0 percent, where the second
    // frame would add nothing, and the third names a frame past the last index, 2.
    EXPECT_EQ(bot.CalcAnimObject(0, 2, 50), nullptr);
    EXPECT_EQ(bot.CalcAnimObject(2, 0, 0), nullptr);
    EXPECT_EQ(bot.CalcAnimObject(0, 3, 0), nullptr);
    EXPECT_EQ(bot.GetAnimObj().GetRenderVertex(), before);
}

TEST_F(Rv3dAnimatedObjectTest, BlendAfterRotateIsTheRotatedBlend) {
    bot.CalcAnimObject(0, 1, 30);
    const auto blended = bot.GetAnimObj().GetRenderVertex();
    bot.Rotate({0, 1, 0});
    // The mesh is computed anew from the key frames here, so the turn survives only if Rotate also
    // turned those. A blend is linear, so turning the frames and then blending gives the turned
    // blend, up to rounding.
    const Rv3dObject* mesh = bot.CalcAnimObject(0, 1, 30);
    ASSERT_NE(mesh, nullptr);
    for (std::size_t i = 0; i < blended.size(); ++i) {
        const D3DVECTOR turned =
            shared::RotateVector({blended[i].x, blended[i].y, blended[i].z}, {0, 1, 0});
        const auto v = mesh->GetVertex(static_cast<std::int32_t>(i));
        EXPECT_NEAR(v.x, turned.x, 1e-5);
        EXPECT_NEAR(v.y, turned.y, 1e-5);
        EXPECT_NEAR(v.z, turned.z, 1e-5);
    }
}

TEST_F(Rv3dAnimatedObjectTest, MoveAndMoveToKeepEveryFrameAndTheMeshTogether) {
    bot.MoveTo({5, 0, 7});
    bot.Move({1, 1, 1});
    // (5, 0, 7) plus (1, 1, 1) is (6, 1, 8), held by the three frames and by the mesh alike.
    for (std::int16_t k = 0; k < 3; ++k)
        EXPECT_EQ(bot.GetKeyFrameObj(k)->GetPosition(), (D3DVECTOR{6, 1, 8}));
    EXPECT_EQ(bot.GetAnimObj().GetPosition(), (D3DVECTOR{6, 1, 8}));
    EXPECT_EQ(bot.GetKeyFrameObj(3), nullptr);
}

TEST_F(Rv3dAnimatedObjectTest, CreateFromObjectsFailsWithoutFramesOrFile) {
    Rv3dAnimatedObject other(rv3d);
    // The frames behind `pointers` are loaded, so the count 0 alone causes this failure.
    EXPECT_FALSE(other.CreateFromObjects(0, pointers));
    Rv3dObject unloaded(rv3d);
    Rv3dObject* one[1] = {&unloaded};
    EXPECT_FALSE(other.CreateFromObjects(1, one));
}

}  // namespace
}  // namespace test
