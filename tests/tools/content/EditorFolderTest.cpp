/*
 * Generates one editor folder for the whole suite and checks it from the reader's side: before
 * each test the landscape object is opened anew with the editor's own reader, and the tests
 * inspect the scene and the lists and bitmaps it names. Two tests compare with something made
 * again, a scene built in memory and a second folder. The folder and its report are shared, so the
 * tests only read them, while the scene, the messages and the opening report belong to one test.
 */
#include "tools/content/EditorFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "editor/scene/Geometry.h"
#include "editor/scene/ObjectFiles.h"
#include "shared/formats/ListFiles.h"
#include "support/FakeUi.h"
#include "support/TempFolder.h"
#include "tools/content/BmpFile.h"
#include "tools/content/Landscape.h"

namespace content {
namespace {

namespace fs = std::filesystem;
using quobix::test::CountingListener;
using quobix::test::FakeUi;
using ::test::ReadText;
using ::test::TempFolder;

// One generated editor folder, opened as the editor opens it.
class EditorFolderTest : public ::testing::Test {
  protected:
    // Runs once before the first test. The folder has to exist before the report, since
    // WriteEditorFolder writes into it; both are held by pointer so that TearDownTestSuite can end
    // their lives before the program exits.
    static void SetUpTestSuite() {
        folder_ = new TempFolder;
        report_ = new ContentReport(WriteEditorFolder(folder_->Path()));
    }
    static void TearDownTestSuite() {
        delete report_;
        delete folder_;
    }

    // Opening is not judged here: its outcome stays in opened and ui.messages, which
    // SceneOpensWithoutAnyMessage checks.
    void SetUp() override {
        quobix::Services svc{ui, listener, folder_->Path()};
        cad = std::make_unique<CadModul>();
        opened =
            quobix::OpenObjectFile(*cad, svc, (Folder() / "Objects" / LandscapeObject).string());
    }

    static const fs::path& Folder() { return folder_->Path(); }

    static TempFolder* folder_;
    static ContentReport* report_;
    FakeUi ui;
    CountingListener listener;
    std::unique_ptr<CadModul> cad;
    quobix::ReadReport opened;
};

TempFolder* EditorFolderTest::folder_ = nullptr;
ContentReport* EditorFolderTest::report_ = nullptr;

TEST_F(EditorFolderTest, WritesEveryFileWithoutErrors) {
    EXPECT_TRUE(report_->Ok()) << report_->errors.front();
    // A fresh folder has no file changed by a user, so there must be nothing the install kept.
    EXPECT_TRUE(report_->install.kept.empty());
    for (const char* name : {"Objects/Landscape.obj", "Objects/Landscape.lig",
                             "Textures/Landscape.tex", "Materials/Global.mat"})
        EXPECT_TRUE(fs::is_regular_file(Folder() / name)) << name;
    EXPECT_FALSE(fs::exists(Folder() / ".make_content-new"));
}

TEST_F(EditorFolderTest, SceneOpensWithoutAnyMessage) {
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().text;
    EXPECT_TRUE(opened.complete);
    EXPECT_LE(cad->Scene.PolyCnt, 5461);  // the game's limit for one object
    EXPECT_EQ(cad->Scene.TexFile, (Folder() / "Textures" / "Landscape.tex").string());
    EXPECT_EQ(cad->Scene.MatFile, (Folder() / "Materials" / "Global.mat").string());
    EXPECT_TRUE(cad->Doc.Saved);
}

TEST_F(EditorFolderTest, SceneReadsBackAsBuilt) {
    // Building gets its own Ui, so its messages do not mix with those from opening the file.
    FakeUi otherUi;
    quobix::Services builtSvc{otherUi, listener, Folder()};
    auto built = std::make_unique<CadModul>();
    BuildLandscape(*built, builtSvc);
    // Two empty scenes would pass every loop below, so the built one must hold polygons.
    ASSERT_GT(built->Scene.PolyCnt, 0);
    ASSERT_EQ(cad->Scene.PolyCnt, built->Scene.PolyCnt);
    for (int i = 0; i < cad->Scene.PolyCnt; ++i) {
        const quobix::Poly &read = cad->Scene.Polys[i], &made = built->Scene.Polys[i];
        ASSERT_EQ(read.Visibility, made.Visibility) << i;
        ASSERT_EQ(read.TexIndex, made.TexIndex) << i;
        ASSERT_EQ(read.MatIndex, made.MatIndex) << i;
        // Vertices are compared with == and no tolerance, so writing the file and reading it back
        // must not lose any digits that matter.
        for (int k = 0; k < 6; ++k)
            ASSERT_EQ(read.Vertex[k], made.Vertex[k]) << i << " vertex " << k;
    }
    ASSERT_EQ(cad->Scene.LightCnt, built->Scene.LightCnt);
    for (int j = 0; j < cad->Scene.LightCnt; ++j)
        EXPECT_EQ(cad->Scene.Lights[j], built->Scene.Lights[j]) << j;
}

TEST_F(EditorFolderTest, EveryPolygonHasATextureAndMaterialOfTheLists) {
    const auto textures = shared::ReadEditorTextureList(cad->Scene.TexFile);
    const auto materials = shared::ReadEditorMaterialList(cad->Scene.MatFile);
    ASSERT_TRUE(textures.Complete());
    ASSERT_TRUE(materials.Complete());
    EXPECT_TRUE(textures.badNames.empty());
    for (int i = 0; i < cad->Scene.PolyCnt; ++i) {
        const quobix::Poly& poly = cad->Scene.Polys[i];
        // Valid indices run from 0 to the list's size less one: with six entries 5 passes and 6
        // fails. The cast keeps the comparison signed, so a negative index is not turned into a
        // huge unsigned one.
        ASSERT_GE(poly.TexIndex, 0) << i;
        ASSERT_LT(poly.TexIndex, static_cast<int>(textures.entries.size())) << i;
        ASSERT_GE(poly.MatIndex, 0) << i;
        ASSERT_LT(poly.MatIndex, static_cast<int>(materials.entries.size())) << i;
        ASSERT_EQ(cad->Sel.Selected[i], 0) << i;
    }
}

TEST_F(EditorFolderTest, EveryPolygonHasTextureCoordinatesThatSpreadTheBitmap) {
    for (int i = 0; i < cad->Scene.PolyCnt; ++i) {
        const auto& v = cad->Scene.Polys[i].Vertex;
        float lowU = v[0].tu, highU = v[0].tu, lowV = v[0].tv, highV = v[0].tv;
        for (const auto& vertex : v) {
            // This must come before the minimum and maximum: std::min(lowU, NaN) returns lowU, so
            // a NaN coordinate would drop out of the spread unnoticed.
            ASSERT_TRUE(std::isfinite(vertex.tu) && std::isfinite(vertex.tv)) << i;
            lowU = std::min(lowU, vertex.tu), highU = std::max(highU, vertex.tu);
            lowV = std::min(lowV, vertex.tv), highV = std::max(highV, vertex.tv);
        }
        // Not one texel stretched over the polygon, and no bitmap squeezed tens of times.
        EXPECT_GT(highU - lowU, 0.05f) << i;
        EXPECT_GT(highV - lowV, 0.05f) << i;
        // The span counts how often a wrapped bitmap repeats across the polygon: coordinates from
        // 0 to 4 show it four times, and 20 or more fails.
        EXPECT_LT(highU - lowU, 20.0f) << i;
        EXPECT_LT(highV - lowV, 20.0f) << i;
    }
}

TEST_F(EditorFolderTest, EveryBitmapIsReadableWithPowerOfTwoSides) {
    const auto textures = shared::ReadEditorTextureList(cad->Scene.TexFile);
    ASSERT_FALSE(textures.entries.empty());
    for (const auto& texture : textures.entries) {
        const auto size = ReadBmpSize(shared::TexturePath(Folder(), texture.name));
        // An unreadable bitmap gives no size, and the assertion ends the test before the empty
        // optional is dereferenced below.
        ASSERT_TRUE(size) << texture.name;
        EXPECT_TRUE(shared::IsPow2(size->width)) << texture.name;
        EXPECT_TRUE(shared::IsPow2(size->height)) << texture.name;
    }
}

// True when a floor polygon (flat at y = 0, drawn from above) holds x, z.
bool OnFloor(const CadModul& cad, float x, float z) {
    for (int i = 0; i < cad.Scene.PolyCnt; ++i) {
        const quobix::Poly& poly = cad.Scene.Polys[i];
        // The limits start far outside the scene so that the first vertex sets all four: with x =
        // 4, lowX becomes min(1e9, 4) = 4 and highX becomes max(-1e9, 4) = 4.
        float lowX = 1e9f, highX = -1e9f, lowZ = 1e9f, highZ = -1e9f;
        bool flat = true;
        for (const auto& v : poly.Vertex) {
            flat = flat && v.y == 0;
            lowX = std::min(lowX, v.x), highX = std::max(highX, v.x);
            lowZ = std::min(lowZ, v.z), highZ = std::max(highZ, v.z);
        }
        if (!flat || poly.Visibility != 3) continue;
        // The first three corners decide which way the polygon faces. A flat polygon's normal
        // points straight up or straight down depending on their order, so the test on n.y drops
        // those facing down.
        const auto n = quobix::TriNormal(quobix::CopyVector(poly.Vertex[0]),
                                         quobix::CopyVector(poly.Vertex[1]),
                                         quobix::CopyVector(poly.Vertex[2]));
        if (n.y < 0.99f) continue;
        // The bounding box stands for the polygon, which is exact for a rectangle with sides along
        // x and z. The edges count as inside, so a point on the seam between two floor polygons is
        // found.
        if (x >= lowX && x <= highX && z >= lowZ && z <= highZ) return true;
    }
    return false;
}

TEST_F(EditorFolderTest, FloorSeenFromAboveCoversTheFieldAndTheBonusPlaces) {
    // Steps of 0.5 are exact in a float, so x takes 101 values from 4 to 54 with both ends
    // included; with z from 10 to 60 that makes 10201 points.
    for (float x = 4; x <= 54; x += 0.5f)
        for (float z = 10; z <= 60; z += 0.5f)
            ASSERT_TRUE(OnFloor(*cad, x, z)) << x << ", " << z;
    for (const D3DVECTOR& place : BonusPlaces)
        EXPECT_TRUE(OnFloor(*cad, place.x, place.z)) << place.x << ", " << place.z;
}

TEST_F(EditorFolderTest, LightFileHoldsPointLightsAboveTheFieldReachingAllOfIt) {
    ASSERT_EQ(cad->Scene.LightCnt, 4);
    // The floor is a rectangle, and the point of it farthest from a light is one of its corners,
    // so reaching these four means reaching all of it.
    const D3DVECTOR corners[4] = {{FloorMinX, 0, FloorMinZ},
                                  {FloorMaxX, 0, FloorMinZ},
                                  {FloorMinX, 0, FloorMaxZ},
                                  {FloorMaxX, 0, FloorMaxZ}};
    for (int j = 0; j < cad->Scene.LightCnt; ++j) {
        const shared::D3DLIGHT7& light = cad->Scene.Lights[j];
        EXPECT_TRUE(cad->Scene.LightOn[j]);
        EXPECT_EQ(light.dltType, shared::D3DLIGHT_POINT);
        EXPECT_GT(light.dvPosition.y, WallHeight);
        EXPECT_GT(light.dvPosition.x, FloorMinX);
        EXPECT_LT(light.dvPosition.x, FloorMaxX);
        EXPECT_GT(light.dvPosition.z, FloorMinZ);
        EXPECT_LT(light.dvPosition.z, FloorMaxZ);
        // One ambient channel above zero is enough for the sum; ambient light also reaches faces
        // turned away from the light.
        EXPECT_GT(light.dcvAmbient.r + light.dcvAmbient.g + light.dcvAmbient.b, 0);
        for (const D3DVECTOR& corner : corners)
            EXPECT_GT(light.dvRange * light.dvRange, quobix::DistSq(light.dvPosition, corner));
    }
}

TEST_F(EditorFolderTest, TwoRunsWriteTheSameBytes) {
    TempFolder other;
    ASSERT_TRUE(WriteEditorFolder(other.Path()).Ok());
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(other.Path())) {
        if (!entry.is_regular_file()) continue;
        // The path below the second folder finds the matching file in the suite's folder, so the
        // two temporary locations do not matter.
        const fs::path relative = entry.path().lexically_relative(other.Path());
        EXPECT_EQ(ReadText(entry.path()), ReadText(Folder() / relative)) << relative;
        ++files;
    }
    EXPECT_EQ(files, 11);  // manifest, object and light file, six bitmaps, two lists
}

}  // namespace
}  // namespace content
