// Loading the preview: textures with their colour keys up to 1000, the texture
// message once, materials, lights by LightOn, and lists that cannot be read.
#include <gtest/gtest.h>

#include "shared/formats/TextureBudget.h"
#include "shared/math/Colour.h"
#include "support/BmpBytes.h"
#include "support/PreviewFixture.h"

namespace quobix::test {
namespace {

// Starts the device but loads nothing, so each test can prepare lists, lights and failures before
// calling LoadPreview itself.
class PreviewLoadTest : public PreviewFixture {
  protected:
    void SetUp() override { Start(); }
    // Gives t0.bmp, t1.bmp and so on, so the number in a name is also its index in the list and in
    // PrevTex.
    std::vector<std::string> Names(int count) {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i)
            names.push_back("t" + std::to_string(i) + ".bmp");
        return names;
    }
};

TEST_F(PreviewLoadTest, TexturesLoadInOrderWithTheirColourKey) {
    TextureList({"a.bmp", "b.bmp", "c.bmp"});
    rv3d->LoadPreview();
    ASSERT_EQ(rv3d->PrevTexCnt, 3);
    ASSERT_EQ(bitmaps.loaded.size(), 3u);
    // List entries are bare names; the loader looks for them in the Textures folder.
    EXPECT_EQ(bitmaps.loaded[0], folder.Path() / "Textures" / "a.bmp");
    EXPECT_EQ(bitmaps.loaded[2], folder.Path() / "Textures" / "c.bmp");
    for (int k = 0; k < 3; ++k) {
        const auto& texture = Dev().textures.at(rv3d->PrevTex[static_cast<std::size_t>(k)]);
        ASSERT_TRUE(texture.colourKey.has_value());
        // The top byte is masked out, so only the red, green and blue parts of the key are
        // compared.
        EXPECT_EQ(*texture.colourKey & 0xFFFFFF, shared::PackColour(0.5f, 0, 1));
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PreviewLoadTest, LoadingAgainGivesTheEarlierTexturesBack) {
    TextureList({"a.bmp", "b.bmp"});
    rv3d->LoadPreview();
    rv3d->LoadPreview();
    // The table starts over instead of growing to 4. Four textures were created in all: the first
    // two are released and the last two remain.
    EXPECT_EQ(rv3d->PrevTexCnt, 2);
    EXPECT_EQ(Dev().textures.size(), 2u);
    EXPECT_EQ(Dev().released.size(), 2u);
}

TEST_F(PreviewLoadTest, AThousandTexturesAtMostWithoutAMessage) {
    // One more than the table holds, so the last name is dropped silently.
    TextureList(Names(1001));
    rv3d->LoadPreview();
    EXPECT_EQ(rv3d->PrevTexCnt, 1000);
    EXPECT_EQ(Dev().textures.size(), 1000u);
    EXPECT_TRUE(ui.messages.empty());
    // A full table takes no more.
    rv3d->LoadTexture(folder.Path() / "Textures" / "x.bmp", {});
    EXPECT_EQ(rv3d->PrevTexCnt, 1000);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PreviewLoadTest, MissingBitmapStopsLoadingWithOneMessage) {
    const struct {
        const char* what;
        bool missingFile;
        int texturesLeft;
    } cases[] = {
        {"second bitmap missing", true, -1},
        {"no memory for the second", false, 1},
    };
    for (const auto& c : cases) {
        // The cases share one fixture, so messages, textures and the fake's failures are reset
        // before each of them.
        SCOPED_TRACE(c.what);
        ui.messages.clear();
        rv3d->UnloadPreview();
        bitmaps.missing.clear();
        if (c.missingFile) bitmaps.missing = {"t1.bmp"};
        // A value of 1 lets t0.bmp be created and makes the creation for t1.bmp fail, so both
        // cases break at the same entry.
        Dev().texturesLeft = c.texturesLeft;
        TextureList(Names(4));
        rv3d->LoadPreview();
        // Loading stops at the first failure: t2.bmp and t3.bmp are not tried, which also keeps it
        // to one message.
        EXPECT_EQ(rv3d->PrevTexCnt, 1);
        ASSERT_EQ(ui.messages.size(), 1u);
        // The line after the text names the bitmap that failed.
        EXPECT_EQ(ui.messages[0].text,
                  "Your graphics card has too less memory or anohter error occured. The preview "
                  "can't be rendered correctly.\n" +
                      (folder.Path() / "Textures" / "t1.bmp").string());
        EXPECT_EQ(ui.messages[0].icon, Icon::Critical);
    }
}

TEST_F(PreviewLoadTest, TexturesBeyondTheBudgetAreDrawnPlainAndNamedOnce) {
    std::vector<std::string> names = Names(10);
    for (const std::string& name : names)
        bitmaps.sizes[name] = {4096, 4096};  // 64 MB each: eight fit
    // It follows the two bitmaps that do not fit and is left out together with them.
    names.push_back("small.bmp");
    TextureList(names);
    rv3d->LoadPreview();
    // Unlike a failed load, a texture over the budget keeps its slot, filled with NoTexture. A
    // polygon's texture index therefore still points at its own list entry: index 8 is t8.bmp,
    // drawn plain.
    ASSERT_EQ(rv3d->PrevTexCnt, 11);  // indices stay the list's
    for (std::size_t k = 0; k < 11; ++k)
        EXPECT_EQ(rv3d->PrevTex[k] == shared::NoTexture, k >= 8) << k;
    EXPECT_EQ(bitmaps.loaded.size(), 8u);  // the rest never decoded
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, shared::UnfittedTexturesText({"t8.bmp", "t9.bmp", "small.bmp"},
                                                                shared::LevelTextureBudget));
    EXPECT_EQ(ui.messages[0].icon, Icon::Information);

    // Loaded again: the same eight fit, nothing is told twice, nothing is lost on the device.
    rv3d->LoadPreview();
    // The second load decodes the eight again, 16 in all, and releases the first eight, so eight
    // stay alive on the device.
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(bitmaps.loaded.size(), 16u);
    EXPECT_EQ(Dev().textures.size(), 8u);
    EXPECT_EQ(Dev().released.size(), 8u);
}

TEST_F(PreviewLoadTest, ABitmapAboveTheBoundIsNamedWithItsSize) {
    // The fake reader refuses it as the real one does; the message reads the header.
    ::test::WriteText(folder / "Textures" / "t1.bmp", ::test::RleBytes(16384, 16384, 8, 1024));
    bitmaps.missing = {"t1.bmp"};
    TextureList(Names(2));
    rv3d->LoadPreview();
    ASSERT_EQ(ui.messages.size(), 1u);
    // The usual failure text and path come first; the size and the bound are added because the
    // file's header could be read.
    EXPECT_EQ(ui.messages[0].text,
              "Your graphics card has too less memory or anohter error occured. The preview "
              "can't be rendered correctly.\n" +
                  (folder.Path() / "Textures" / "t1.bmp").string() +
                  " (16384 x 16384 pixels, more than 4096 x 4096)");
}

TEST_F(PreviewLoadTest, BitmapNameThatIsNoPlainFileNameIsNeverFollowed) {
    TextureList({"a.bmp", "..\\secret.bmp", "c.bmp"});
    rv3d->LoadPreview();
    // The bad name ends the loading like a missing bitmap does: a.bmp stays and c.bmp is not
    // reached.
    EXPECT_EQ(rv3d->PrevTexCnt, 1);
    // The reader was asked for a.bmp only, so the refusal comes before any attempt to open the
    // path.
    EXPECT_EQ(bitmaps.loaded.size(), 1u);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("..\\secret.bmp"), std::string::npos);
    EXPECT_NE(ui.messages[0].text.find("not a plain file name"), std::string::npos);
}

TEST_F(PreviewLoadTest, ListsThatCannotBeReadLeaveThePreviewWithoutThem) {
    Square(0, 0);
    cad->Scene.TexFile = (folder.Path() / "Textures" / "Missing.tex").string();
    // This has to come first, as it sets MatFile; the file is then overwritten with a list that
    // announces one material but ends after its name and a single value.
    MaterialList(1);
    ::test::WriteText(cad->Scene.MatFile, "1\r\n\"Short\"\r\n0.5\r\n");
    rv3d->LoadPreview();
    EXPECT_EQ(rv3d->PrevTexCnt, 0);
    EXPECT_EQ(rv3d->PrevMatCnt, 0);
    // One message per list, textures before materials: a failed texture list does not keep the
    // material list from being read.
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_NE(ui.messages[0].text.find("Missing.tex"), std::string::npos);
    EXPECT_NE(ui.messages[0].text.find("couldn't be read"), std::string::npos);
    EXPECT_NE(ui.messages[1].text.find("Scene.mat"), std::string::npos);
    EXPECT_NE(ui.messages[1].text.find("incomplete"), std::string::npos);

    // The square still has texture index 0, which now lies beyond an empty list, so it is drawn
    // without a texture instead of being left out.
    rv3d->RenderPreview();
    ASSERT_EQ(Dev().DrawCount(), 1);
    EXPECT_EQ(Dev().draws[0].texture, shared::NoTexture);
}

TEST_F(PreviewLoadTest, ShortTextureListKeepsTheCompleteEntries) {
    ::test::WriteText(folder / "Textures" / "Short.tex",
                      "3\r\n\"a.bmp\"\r\n0\r\n0\r\n0\r\n\"b.bmp\"\r\n0\r\n");
    // The list announces three entries. a.bmp has its name and all three numbers, b.bmp ends after
    // one number and the third is absent, so one entry is kept.
    cad->Scene.TexFile = (folder / "Textures" / "Short.tex").string();
    rv3d->LoadPreview();
    EXPECT_EQ(rv3d->PrevTexCnt, 1);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("incomplete"), std::string::npos);
}

TEST_F(PreviewLoadTest, MaterialsTakeTheValuesOfTheList) {
    MaterialList(2);
    rv3d->LoadPreview();
    ASSERT_EQ(rv3d->PrevMatCnt, 2);
    // The second material is checked because its emissive red is its index divided by 100, here
    // 0.01; for the first it would be 0 and prove little.
    const shared::D3DMATERIAL7& m = rv3d->PrevMat[1];
    EXPECT_EQ(m.ambient, (shared::D3DCOLORVALUE{0.25f, 0.25f, 0.25f, 0}));
    EXPECT_EQ(m.diffuse, (shared::D3DCOLORVALUE{0.5f, 0.5f, 0.5f, 0}));
    EXPECT_EQ(m.emissive, (shared::D3DCOLORVALUE{0.01f, 0, 0, 0}));
    EXPECT_EQ(m.power, 2);
    EXPECT_EQ(m.specular, (shared::D3DCOLORVALUE{1, 1, 1, 0}));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PreviewLoadTest, MoreThanAHundredMaterialsKeepTheFirstHundred) {
    MaterialList(101);
    rv3d->LoadPreview();
    EXPECT_EQ(rv3d->PrevMatCnt, 100);
    EXPECT_FLOAT_EQ(rv3d->PrevMat[99].emissive.r, 0.99f);
    // Cutting the material list at 100 is reported, whereas the texture list is cut at 1000
    // without a message.
    EXPECT_EQ(ui.messages.size(), 1u);
}

TEST_F(PreviewLoadTest, LightsAreHandedOverAndSwitchedByLightOn) {
    shared::D3DLIGHT7 light;
    light.dltType = shared::D3DLIGHT_POINT;
    light.dcvAmbient = {255, 0, 0, 0};
    light.dvRange = 10;
    light.dvAttenuation0 = 1;
    shared::D3DLIGHT7 broken = light;
    broken.dltType = shared::D3DLIGHT_DIRECTIONAL;  // no direction: the device refuses it
    cad->Scene.LightCnt = 4;
    cad->Scene.Lights[0] = light;
    cad->Scene.Lights[1] = light;
    cad->Scene.Lights[2] = light;
    cad->Scene.Lights[3] = broken;
    // A position of its own sets light 2 apart from lights 0 and 1, so the comparison below would
    // notice lights handed over under the wrong index.
    cad->Scene.Lights[2].dvPosition = {1, 2, 3};
    cad->Scene.LightOn[0] = true;
    cad->Scene.LightOn[1] = false;
    cad->Scene.LightOn[2] = true;
    cad->Scene.LightOn[3] = true;
    rv3d->LoadPreview();
    const auto& lights = Dev().state.Lights();
    // Light 1 is off because of LightOn. Light 3 is off although LightOn is true, because the
    // device refused it. That leaves lights 0 and 2 active.
    EXPECT_TRUE(Dev().LightEnabled(0));
    EXPECT_FALSE(Dev().LightEnabled(1));
    EXPECT_TRUE(Dev().LightEnabled(2));
    EXPECT_FALSE(Dev().LightEnabled(3));
    EXPECT_EQ(lights.at(2).light, cad->Scene.Lights[2]);
    EXPECT_EQ(Dev().state.ActiveLights().size(), 2u);

    // Unloading must switch off the lights that were on, or they would stay active on the device.
    rv3d->UnloadPreview();
    EXPECT_TRUE(Dev().state.ActiveLights().empty());
}

}  // namespace
}  // namespace quobix::test
