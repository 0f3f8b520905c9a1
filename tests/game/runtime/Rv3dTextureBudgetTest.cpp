// The game's textures within the level's texture budget: a bitmap beyond it is judged
// from its header and never decoded, its object loads with it drawn plain, and it is
// named once.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/runtime/Rv3d.h"
#include "game/runtime/Rv3dObject.h"
#include "support/RuntimeFixture.h"

namespace test {
namespace {

namespace fs = std::filesystem;

// Sizes by file name (any other existing file is 2 x 2); Load gives a 2 x 2 image of any
// of them and records the call.
class HeaderSizedReader final : public shared::BitmapReader {
  public:
    std::map<std::string, shared::BitmapSize> sizes;
    std::vector<std::string> loaded;
    std::optional<shared::BitmapSize> SizeOf(const fs::path& path) override {
        if (!fs::is_regular_file(path)) return std::nullopt;
        const auto it = sizes.find(path.filename().string());
        return it == sizes.end() ? shared::BitmapSize{2, 2} : it->second;
    }
    std::optional<shared::RgbaImage> Load(const fs::path& path) override {
        loaded.push_back(path.filename().string());
        if (!fs::is_regular_file(path)) return std::nullopt;
        return shared::RgbaImage{2, 2, std::vector<std::uint8_t>(16, 255)};
    }
};

constexpr shared::BitmapSize Side4096{4096, 4096};

class Rv3dTextureBudgetTest : public testing::Test {
  protected:
    Rv3dTextureBudgetTest() : rv3d(device, bitmaps, folder.Path()) {
        fs::create_directories(folder / "Textures");
        fs::create_directories(folder / "Materials");
        for (int i = 0; i < 10; ++i) {
            const std::string name = "Bomb" + std::to_string(i) + ".bmp";
            WriteText(folder / "Textures" / name, "x");
            bitmaps.sizes[name] = Side4096;
        }
    }
    fs::path Bomb(int i) const {
        return folder / "Textures" / ("Bomb" + std::to_string(i) + ".bmp");
    }

    TempFolder folder;
    RecordingDevice device;
    HeaderSizedReader bitmaps;
    bolto::Rv3d rv3d;
};

TEST_F(Rv3dTextureBudgetTest, ABitmapBeyondTheBudgetIsNotDecodedAndNamedOnce) {
    std::vector<shared::TextureHandle> held;
    for (int i = 0; i < 8; ++i) {
        held.push_back(rv3d.CreateTextureFromFile(Bomb(i)));
        ASSERT_NE(held.back(), shared::NoTexture) << i;
        EXPECT_FALSE(rv3d.LastOverBudget());
    }
    EXPECT_EQ(rv3d.Budget().Used(), shared::LevelTextureBudget);
    EXPECT_EQ(rv3d.CreateTextureFromFile(Bomb(8)), shared::NoTexture);
    EXPECT_TRUE(rv3d.LastOverBudget());
    EXPECT_EQ(bitmaps.loaded.size(), 8u);  // the ninth was never decoded
    // One held already is shared, budget or not.
    EXPECT_EQ(rv3d.CreateTextureFromFile(Bomb(0)), held[0]);
    EXPECT_FALSE(rv3d.LastOverBudget());
    rv3d.ReleaseTexture(held[0]);
    EXPECT_EQ(rv3d.CreateTextureFromFile(Bomb(8)), shared::NoTexture);
    EXPECT_EQ(rv3d.Budget().TakeRefused(), std::vector<std::string>{"Bomb8.bmp"});

    // The last hold of one given back makes room for the next.
    rv3d.ReleaseTexture(held[1]);
    EXPECT_EQ(rv3d.Budget().Used(), shared::LevelTextureBudget - shared::TextureBytes(Side4096));
    EXPECT_NE(rv3d.CreateTextureFromFile(Bomb(8)), shared::NoTexture);
    EXPECT_TRUE(rv3d.Budget().TakeRefused().empty());
}

TEST_F(Rv3dTextureBudgetTest, AMissingBitmapIsNoBudgetMatter) {
    EXPECT_EQ(rv3d.CreateTextureFromFile(folder / "Textures" / "Gone.bmp"), shared::NoTexture);
    EXPECT_FALSE(rv3d.LastOverBudget());
    EXPECT_EQ(rv3d.Budget().Used(), 0u);
}

TEST_F(Rv3dTextureBudgetTest, AnObjectLoadsWithTheTexturesBeyondTheBudgetDrawnPlain) {
    std::vector<std::string> names;
    for (int i = 0; i < 10; ++i)
        names.push_back("Bomb" + std::to_string(i) + ".bmp");
    WriteText(folder / "Textures" / "Small.bmp", "s");
    names.push_back("Small.bmp");  // 16 bytes more: no room left either
    ASSERT_TRUE(shared::WriteGameTextureList(folder / "Textures" / "Level.tex", names));
    ASSERT_TRUE(
        shared::WriteGameMaterialList(folder / "Materials" / "Global.mat", {Glow(1, 1, 1)}));
    const fs::path object = folder / "Objects" / "Level.obj";
    WriteText(object, ObjectText("Level.tex", "Global.mat", {FloorQuad(0, 0, 0, 9, 0)}));
    WriteText(folder / "Objects" / "Level.lig", LightText({}));

    bolto::Rv3dObject level(rv3d);
    ASSERT_TRUE(level.CreateFromFile(object.string(), false));
    EXPECT_EQ(level.TextureCount, 11);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(level.GetTexture(static_cast<shared::Integer>(i)) == shared::NoTexture, i >= 8)
            << i;
    EXPECT_EQ(rv3d.Budget().TakeRefused(),
              (std::vector<std::string>{"Bomb8.bmp", "Bomb9.bmp", "Small.bmp"}));
    // Loaded anew (the next round): the same textures fit, nothing new to tell.
    ASSERT_TRUE(level.CreateFromFile(object.string(), false));
    EXPECT_NE(level.GetTexture(7), shared::NoTexture);
    EXPECT_EQ(level.GetTexture(8), shared::NoTexture);
    EXPECT_TRUE(rv3d.Budget().TakeRefused().empty());
    EXPECT_EQ(rv3d.HeldTextures(), 8u);
}

}  // namespace
}  // namespace test
