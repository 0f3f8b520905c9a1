/*
 * Checks the generated bot, weapon, shell and blood models by measuring their geometry. Each test
 * builds its model in memory through the fixture, then looks at bounding boxes, drawn normals, and
 * texture and material indices. The sizes and directions tested are those on which placing a model
 * relies: the bot stands on y = 0 facing -z, the weapon points along +x, and the shell surrounds
 * its origin. The bot's poses are built one by one and compared with the standing one.
 */
#include "tools/content/Models.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "editor/scene/Geometry.h"
#include "support/FakeUi.h"
#include "tools/content/Catalogue.h"
#include "tools/content/Level.h"

namespace content {
namespace {

using quobix::CadModul;
using quobix::D3DVECTOR;
using quobix::test::CountingListener;
using quobix::test::FakeUi;

struct Box {
    // Starts inverted, so that the first vertex sets both corners. Size and Centre make sense only
    // after at least one vertex has been added.
    D3DVECTOR lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    D3DVECTOR Size() const { return {hi.x - lo.x, hi.y - lo.y, hi.z - lo.z}; }
    D3DVECTOR Centre() const { return {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2}; }
};

Box Bounds(const CadModul& cad, int first = 0, int end = -1) {
    Box box;
    // The range is half open and a negative end means up to the last polygon, so (i, i + 1)
    // measures polygon i alone.
    for (int i = first; i < (end < 0 ? cad.Scene.PolyCnt : end); ++i)
        for (const auto& v : cad.Scene.Polys[i].Vertex) {
            box.lo = {std::min(box.lo.x, v.x), std::min(box.lo.y, v.y), std::min(box.lo.z, v.z)};
            box.hi = {std::max(box.hi.x, v.x), std::max(box.hi.y, v.y), std::max(box.hi.z, v.z)};
        }
    return box;
}

// Unit normal of the side the device draws; zero for a two-sided polygon.
D3DVECTOR DrawnNormal(const CadModul& cad, int i) {
    auto corner = [&](int k) {
        return quobix::CornerPos(cad.Scene, static_cast<quobix::Integer>(i),
                                 static_cast<quobix::Integer>(k));
    };
    const D3DVECTOR n = quobix::TriNormal(corner(0), corner(1), corner(2));
    const int visibility = cad.Scene.Polys[i].Visibility;
    // Visibility 2 draws the side opposite to the one the corner order gives, and 3 the side it
    // does give.
    if (visibility == 2) return {-n.x, -n.y, -n.z};
    return visibility == 3 ? n : D3DVECTOR{};
}

class ModelsTest : public ::testing::Test {
  protected:
    // Takes the builder as a function pointer, so one helper serves all models without a pose, and
    // checks that the builder raised no message and left nothing selected. These are EXPECTs
    // because gtest's ASSERT macros cannot be used in a function that returns a value.
    std::unique_ptr<CadModul> Build(void (*build)(CadModul&, const quobix::Services&)) {
        auto cad = std::make_unique<CadModul>();
        build(*cad, svc);
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_EQ(cad->Sel.SelPolyCnt, 0);
        return cad;
    }
    // BuildBot also takes a pose, so it does not fit the function pointer of Build.
    std::unique_ptr<CadModul> Bot(BotPose pose) {
        auto cad = std::make_unique<CadModul>();
        BuildBot(*cad, svc, pose);
        return cad;
    }
    FakeUi ui;
    CountingListener listener;
    quobix::Services svc{ui, listener, "/nowhere"};
};

TEST_F(ModelsTest, BotKeyFramesShareTheirPolygonsAndKeysAndDifferOnlyInPlace) {
    const auto stand = Bot(BotPose::Stand);
    ASSERT_GT(stand->Scene.PolyCnt, 6);
    for (const BotPose pose : {BotPose::StepRight, BotPose::StepLeft, BotPose::Died}) {
        const auto frame = Bot(pose);
        // Has to be fatal: the loop below reads both frames with the same polygon index.
        ASSERT_EQ(frame->Scene.PolyCnt, stand->Scene.PolyCnt);
        bool moved = false;
        for (int i = 0; i < stand->Scene.PolyCnt; ++i) {
            const quobix::Poly &a = stand->Scene.Polys[i], &b = frame->Scene.Polys[i];
            EXPECT_EQ(a.Visibility, b.Visibility) << i;
            EXPECT_EQ(a.TexIndex, b.TexIndex) << i;
            EXPECT_EQ(a.MatIndex, b.MatIndex) << i;
            for (int k = 0; k < 6; ++k) {
                EXPECT_EQ(a.Vertex[k].tu, b.Vertex[k].tu) << i;
                EXPECT_EQ(a.Vertex[k].tv, b.Vertex[k].tv) << i;
                // One coordinate of one vertex is enough to count as moved; a pose equal to the
                // standing one leaves this false.
                moved = moved || a.Vertex[k].x != b.Vertex[k].x || a.Vertex[k].y != b.Vertex[k].y ||
                        a.Vertex[k].z != b.Vertex[k].z;
            }
        }
        EXPECT_TRUE(moved);
    }
}

// Centred in x and z as the game centres a key frame, every frame stands on y = 0
// within the bot's collision square; upright it is about as tall as a player.
TEST_F(ModelsTest, BotFramesStandOnTheFloorWithinItsSquare) {
    struct Case {
        BotPose pose;
        float lowHeight, highHeight;
    };
    const Case cases[] = {{BotPose::Stand, 2.8f, 3.2f},
                          {BotPose::StepRight, 2.7f, 3.2f},
                          {BotPose::StepLeft, 2.7f, 3.2f},
                          {BotPose::Died, 0.2f, 1.0f}};
    for (const Case& c : cases) {
        // The temporary model lives until the end of this statement, and the box is a copy, so it
        // can be used afterwards.
        const Box box = Bounds(*Bot(c.pose));
        EXPECT_NEAR(box.lo.y, 0, 1e-5f) << static_cast<int>(c.pose);
        EXPECT_GE(box.Size().y, c.lowHeight) << static_cast<int>(c.pose);
        EXPECT_LE(box.Size().y, c.highHeight) << static_cast<int>(c.pose);
        // Compares the full width with twice the half side, not the bounds with the square,
        // because the frame is centred only later.
        EXPECT_LE(box.Size().x, 2 * BotHalfSide) << static_cast<int>(c.pose);
        // The small allowance absorbs float rounding in a frame that fills the square exactly.
        EXPECT_LE(box.Size().z, 2 * BotHalfSide + 1e-5f) << static_cast<int>(c.pose);
    }
}

TEST_F(ModelsTest, BotFacesMinusZAndStepsWithTheNamedFootForward) {
    const auto stand = Bot(BotPose::Stand);
    int faces = 0;
    for (int i = 0; i < stand->Scene.PolyCnt; ++i) {
        if (stand->Scene.Polys[i].TexIndex != 2) continue;  // Face.bmp of Bot.tex
        EXPECT_LT(DrawnNormal(*stand, i).z, -0.99f);
        EXPECT_GT(Bounds(*stand, i, i + 1).lo.y, 2.3f);
        ++faces;
    }
    EXPECT_EQ(faces, 1);

    // The feet: what lies below 0.6, on the bot's right (-x, it faces -z) and left.
    auto footZ = [](const CadModul& cad, bool right) {
        float sum = 0;
        int n = 0;
        for (int i = 0; i < cad.Scene.PolyCnt; ++i)
            for (const auto& v : cad.Scene.Polys[i].Vertex)
                if (v.y < 0.6f && (v.x < 0) == right) sum += v.z, ++n;
        return sum / static_cast<float>(n);
    };
    const auto stepRight = Bot(BotPose::StepRight), stepLeft = Bot(BotPose::StepLeft);
    // Forward is -z, so the leading foot has the smaller mean. Means of -0.4 and 0.3 pass, since
    // -0.4 is below 0.3 - 0.5 = -0.2.
    EXPECT_LT(footZ(*stepRight, true), footZ(*stepRight, false) - 0.5f);
    EXPECT_LT(footZ(*stepLeft, false), footZ(*stepLeft, true) - 0.5f);
}

TEST_F(ModelsTest, WeaponLiesAlongXWithTheMuzzleFlashAsLightZero) {
    const auto cad = Build(BuildWeapon);
    const Box box = Bounds(*cad);
    EXPECT_NEAR(box.Size().x, 1.2f, 0.1f);
    EXPECT_LT(box.Size().y, 0.5f);
    EXPECT_LT(box.Size().z, 0.2f);
    // Has to be fatal, as light 0 is read next.
    ASSERT_GE(cad->Scene.LightCnt, 1);
    const shared::D3DLIGHT7& flash = cad->Scene.Lights[0];
    EXPECT_EQ(flash.dltType, shared::D3DLIGHT_POINT);
    EXPECT_GT(flash.dvPosition.x, box.hi.x - 0.1f);  // at the muzzle end
    // Red above green above blue, with blue still above zero, makes the flash a warm colour and
    // not a pure one.
    EXPECT_GT(flash.dcvAmbient.r, flash.dcvAmbient.g);
    EXPECT_GT(flash.dcvAmbient.g, flash.dcvAmbient.b);
    EXPECT_GT(flash.dcvAmbient.b, 0);
    EXPECT_GT(flash.dvRange, 5);
    // The part beyond the receiver is a round barrel along +x: polygons facing away from it.
    int barrel = 0;
    for (int i = 0; i < cad->Scene.PolyCnt; ++i) {
        const Box poly = Bounds(*cad, i, i + 1);
        // Keeps the long polygons that lie wholly beyond x = 0.6. The length limit drops a flat
        // end cap, whose extent along x is 0.
        if (poly.lo.x < 0.6f || poly.Size().x < 0.3f) continue;
        const D3DVECTOR n = DrawnNormal(*cad, i);
        const D3DVECTOR c = poly.Centre();
        // Measures from an axis at y = 0.07, z = 0; a positive product means that the side faces
        // away from it. The check of n.x then requires the sides to run parallel to x, without a
        // taper.
        EXPECT_GT(n.y * (c.y - 0.07f) + n.z * c.z, 0) << i;
        EXPECT_NEAR(n.x, 0, 1e-4f) << i;
        ++barrel;
    }
    // Fewer than six sides would hardly look round, and none at all would let the loop pass
    // untested.
    EXPECT_GE(barrel, 6);
}

TEST_F(ModelsTest, ShellIsSmallAroundItsOwnOrigin) {
    const Box box = Bounds(*Build(BuildBullet));
    for (const float c : {box.Centre().x, box.Centre().y, box.Centre().z})
        EXPECT_NEAR(c, 0, 1e-3f);
    for (const float s : {box.Size().x, box.Size().y, box.Size().z}) {
        // The lower bound catches a model that is flat in one direction, the upper one a model
        // built at the wrong scale.
        EXPECT_GT(s, 0.01f);
        EXPECT_LT(s, 0.15f);
    }
}

TEST_F(ModelsTest, BloodIsOneFlatPolygonSeenFromAboveWithMaterialZero) {
    const auto cad = Build(BuildBlood);
    ASSERT_EQ(cad->Scene.PolyCnt, 1);
    const Box box = Bounds(*cad);
    EXPECT_EQ(box.lo.y, 0);
    EXPECT_EQ(box.hi.y, 0);
    EXPECT_FLOAT_EQ(box.Size().x, 1.5f);
    EXPECT_FLOAT_EQ(box.Size().z, 1.5f);
    // A single polygon drawn from below would be invisible on the floor, so its drawn side must
    // point up.
    EXPECT_GT(DrawnNormal(*cad, 0).y, 0.99f);
    EXPECT_EQ(cad->Scene.Polys[0].MatIndex, 0);
    EXPECT_EQ(cad->Scene.Polys[0].TexIndex, 0);
    const auto& lists = ModelTextureLists();
    const auto blood = std::find_if(lists.begin(), lists.end(), [](const ModelTextureList& l) {
        return std::string(l.name) == "Blood.tex";
    });
    // Has to be fatal, because the iterator is dereferenced next. Entry 0 of the list is the
    // bitmap that the polygon's texture index 0 selects.
    ASSERT_NE(blood, lists.end());
    EXPECT_EQ(std::string(blood->bitmaps.at(0).file), "Blood.bmp");
}

}  // namespace
}  // namespace content
