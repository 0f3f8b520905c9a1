/*
 * Checks the generated landscape polygon by polygon, and the bitmaps of the texture catalogue. The
 * fixture builds the landscape anew for each test into an editor model; the tests then read that
 * model's polygons and lights, with the list of parts telling by index ranges which polygons form
 * a floor, wall, block or tube. Drawn sides follow from corner order and visibility, windows from
 * the corners' extents, and brightness from a light sum worked out on the CPU, so no device is
 * needed.
 */
#include "tools/content/Landscape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "editor/scene/Geometry.h"
#include "support/FakeUi.h"
#include "tools/content/Catalogue.h"

namespace content {
namespace {

using quobix::test::CountingListener;
using quobix::test::FakeUi;

class LandscapeTest : public ::testing::Test {
  protected:
    // The order of the members matters: svc is built from ui and listener, and the initialiser of
    // parts fills cad through svc, so parts has to come last.
    FakeUi ui;
    CountingListener listener;
    quobix::Services svc{ui, listener, "/nowhere"};
    std::unique_ptr<CadModul> cad = std::make_unique<CadModul>();
    std::vector<Part> parts = BuildLandscape(*cad, svc);

    D3DVECTOR Corner(int poly, int corner) const {
        return quobix::CornerPos(cad->Scene, static_cast<Integer>(poly),
                                 static_cast<Integer>(corner));
    }
    // Unit normal of the side the device draws; zero for a two-sided polygon.
    D3DVECTOR DrawnNormal(int poly) const {
        const D3DVECTOR n = quobix::TriNormal(Corner(poly, 0), Corner(poly, 1), Corner(poly, 2));
        // Visibility 3 keeps the normal given by the corner order and 2 turns it round. The zero
        // vector for other values fails each strict comparison in the test of drawn sides, so a
        // two-sided polygon counts as an error there.
        switch (cad->Scene.Polys[poly].Visibility) {
            case 3:
                return n;
            case 2:
                return {-n.x, -n.y, -n.z};
            default:
                return {0, 0, 0};
        }
    }
    D3DVECTOR Centre(int poly) const {
        D3DVECTOR c{0, 0, 0};
        for (int k = 0; k < 4; ++k) {
            const D3DVECTOR p = Corner(poly, k);
            c = {c.x + p.x / 4, c.y + p.y / 4, c.z + p.z / 4};
        }
        return c;
    }
};

TEST_F(LandscapeTest, PartsFollowEachOtherThroughTheWholeTableUnselected) {
    EXPECT_TRUE(ui.messages.empty());
    ASSERT_FALSE(parts.empty());
    // Each part must begin where the one before it ended: after a part with first 0 and count 6,
    // the next has to start at 6. Together with the comparison with PolyCnt below, this rules out
    // gaps, overlaps and polygons that belong to no part.
    Integer next = 0;
    for (const Part& part : parts) {
        EXPECT_EQ(part.first, next);
        EXPECT_GT(part.count, 0);
        next = static_cast<Integer>(part.first + part.count);
    }
    EXPECT_EQ(next, cad->Scene.PolyCnt);
    EXPECT_EQ(cad->Sel.SelPolyCnt, 0);
    for (int i = 0; i < cad->Scene.PolyCnt; ++i)
        EXPECT_EQ(cad->Sel.Selected[i], 0) << i;
}

// The floor is seen from above, the walls round the field from inside it, and every
// crate, brick wall, lamp and pillar from outside.
TEST_F(LandscapeTest, EveryPolygonShowsTheSideAPlayerSees) {
    for (const Part& part : parts) {
        for (int i = part.first; i < part.first + part.count; ++i) {
            const D3DVECTOR n = DrawnNormal(i);
            const D3DVECTOR c = Centre(i);
            // The dot product of the drawn normal and the way from the part's centre to the
            // polygon is positive when the polygon faces away from the centre.
            const float outward = n.x * (c.x - part.centre.x) + n.y * (c.y - part.centre.y) +
                                  n.z * (c.z - part.centre.z);
            // Leaves out the height, so only the horizontal direction counts. A wall 20 west of
            // its part's centre that faces east gives 1 * -20 = -20, which is below zero as a wall
            // needs. A level cap on a tube would give 0 and fail.
            const float sideways = n.x * (c.x - part.centre.x) + n.z * (c.z - part.centre.z);
            switch (part.kind) {
                case Part::Kind::Floor:
                    EXPECT_GT(n.y, 0.99f) << i;
                    break;
                case Part::Kind::Wall:
                    EXPECT_LT(sideways, 0) << i;
                    break;
                case Part::Kind::Block:
                    EXPECT_GT(outward, 0) << i;
                    break;
                case Part::Kind::Tube:
                    EXPECT_GT(sideways, 0) << i;
                    break;
            }
        }
    }
}

TEST_F(LandscapeTest, WestWallHasAWindowAtEachBonusPlace) {
    // True when an upright polygon in the plane x = FloorMinX holds (y, z).
    auto wallAt = [this](float y, float z) {
        for (int i = 0; i < cad->Scene.PolyCnt; ++i) {
            // The bounds start inverted, so the first corner replaces them all.
            float lowY = 1e9f, highY = -1e9f, lowZ = 1e9f, highZ = -1e9f;
            bool inPlane = true;
            for (int k = 0; k < 4; ++k) {
                const D3DVECTOR p = Corner(i, k);
                // The comparison is exact: a corner even slightly off FloorMinX takes the whole
                // polygon out of the plane.
                inPlane = inPlane && p.x == FloorMinX;
                lowY = std::min(lowY, p.y), highY = std::max(highY, p.y);
                lowZ = std::min(lowZ, p.z), highZ = std::max(highZ, p.z);
            }
            // The bounds themselves do not count, so a point on the seam between two polygons lies
            // in neither. The heights and offsets probed below must therefore keep off the seams.
            if (inPlane && y > lowY && y < highY && z > lowZ && z < highZ) return true;
        }
        return false;
    };
    const float eye = 2.8f;  // a player's eye
    for (const D3DVECTOR& place : BonusPlaces) {
        // The opening is probed at eye height, then the wall below and above it, then the wall
        // half a unit beyond either side. An opening that is missing, too tall or too wide fails
        // one of the five.
        EXPECT_FALSE(wallAt(eye, place.z)) << place.z;
        EXPECT_TRUE(wallAt(0.5f, place.z)) << place.z;
        EXPECT_TRUE(wallAt(3.5f, place.z)) << place.z;
        EXPECT_TRUE(wallAt(eye, place.z - WindowHalfWidth - 0.5f)) << place.z;
        EXPECT_TRUE(wallAt(eye, place.z + WindowHalfWidth + 0.5f)) << place.z;
    }
}

// The device's colour of a vertex with zero normals: emissive + ambient x (global
// ambient + the lights' ambient, attenuated, within range), per channel before saturation.
float LitRed(const CadModul& cad, const shared::D3DMATERIAL7& m, const quobix::D3DVERTEX& v,
             float globalAmbient) {
    float light = globalAmbient;
    for (int j = 0; j < cad.Scene.LightCnt; ++j) {
        const shared::D3DLIGHT7& l = cad.Scene.Lights[j];
        const float d =
            static_cast<float>(std::sqrt(quobix::DistSq(l.dvPosition, {v.x, v.y, v.z})));
        // A light beyond its range adds nothing at all, however weak its attenuation.
        if (d > l.dvRange) continue;
        // With attenuation factors 1, 0.1 and 0, a light 10 away counts 1 / (1 + 1) = 0.5 of its
        // ambient colour.
        const float atten =
            1 / (l.dvAttenuation0 + l.dvAttenuation1 * d + l.dvAttenuation2 * d * d);
        light += atten * l.dcvAmbient.r;
    }
    return m.emissive.r + m.ambient.r * light;
}

TEST_F(LandscapeTest, LightsShowEveryVertexAndMakeBrighterPlaces) {
    const auto materials = EditorMaterials();
    float darkest = 1e9f, brightest = 0;
    for (int i = 0; i < cad->Scene.PolyCnt; ++i) {
        const auto& m =
            materials.at(static_cast<std::size_t>(cad->Scene.Polys[i].MatIndex)).material;
        for (const auto& v : cad->Scene.Polys[i].Vertex) {
            // Visible even with the indirect light turned down to nothing.
            ASSERT_GT(LitRed(*cad, m, v, 0), 0.2f) << i;
            // Cut off at 1 as on the screen, so that light beyond saturation cannot widen the
            // spread measured below.
            const float full = std::min(1.0f, LitRed(*cad, m, v, 1));
            darkest = std::min(darkest, full);
            brightest = std::max(brightest, full);
        }
    }
    EXPECT_GT(darkest, 0.4f);
    // With the darkest vertex above 0.4, this also means that the brightest exceeds 0.7.
    EXPECT_GT(brightest - darkest, 0.3f);
}

TEST(CatalogueTest, BitmapsMatchTheirSizesAndNeverHoldTheTransparencyColour) {
    const auto textures = EditorTextures();
    // Both lists are read with the same index below, so their sizes must agree before the loop.
    ASSERT_EQ(textures.size(), Textures().size());
    for (std::size_t k = 0; k < textures.size(); ++k) {
        const TextureSpec& design = Textures()[k];
        const Bitmap bitmap = design.make(design.width, design.height);
        ASSERT_EQ(bitmap.pixels.size(), static_cast<std::size_t>(design.width * design.height));
        // A pixel equal to the texture's transparency colour would become a hole in the surface.
        EXPECT_EQ(std::count(bitmap.pixels.begin(), bitmap.pixels.end(), textures[k].colour), 0)
            << design.file;
        // Not a flat colour.
        EXPECT_GT(std::count_if(bitmap.pixels.begin(), bitmap.pixels.end(),
                                [&](std::uint32_t p) { return p != bitmap.pixels[0]; }),
                  design.width * design.height / 2)
            << design.file;
    }
}

}  // namespace
}  // namespace content
