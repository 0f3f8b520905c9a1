// The game's projection on the OpenGL device at the resolutions players pick: a square
// wall straight ahead covers as many pixels up as across.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "game/runtime/Rv3d.h"
#include "support/GlTestContext.h"
#include "support/RequireAll.h"
#include "support/TempFolder.h"

namespace test {
namespace {

class NoBitmaps final : public shared::BitmapReader {
  public:
    std::optional<shared::BitmapSize> SizeOf(const std::filesystem::path&) override {
        return std::nullopt;
    }
    std::optional<shared::RgbaImage> Load(const std::filesystem::path&) override {
        return std::nullopt;
    }
};

// Columns and rows of the pixels brighter than the black background.
struct Extent {
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
};

Extent LitExtent(const shared::RgbaImage& image) {
    Extent e;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (PixelAt(image, x, y).r > 128) {
                e.left = std::min(e.left, x);
                e.right = std::max(e.right, x);
                e.top = std::min(e.top, y);
                e.bottom = std::max(e.bottom, y);
            }
    return e;
}

struct Resolution {
    int width, height;
};

class SquareWallTest : public testing::TestWithParam<Resolution> {};

TEST_P(SquareWallTest, FourMetreWallAheadIsAsHighAsWideInPixels) {
    std::string error;
    if (!GlTestContext::Get(error)) QB_SKIP_OR_FAIL("no OpenGL context: " << error);
    const Resolution r = GetParam();
    auto device = shared::GlDevice::Create(r.width, r.height, error);
    ASSERT_TRUE(device) << error;
    ASSERT_TRUE(bolto::PrepareDevice(*device, r.width, r.height));
    NoBitmaps bitmaps;
    TempFolder folder;
    bolto::Rv3d rv3d(*device, bitmaps, folder.Path());
    ASSERT_TRUE(rv3d.SetProjection(0.01f, 1000));
    // The player's eye 1.5 m up, looking along +z at a wall 8 m ahead.
    ASSERT_TRUE(rv3d.SetCamera({10, 1.5f, 20}, {10, 1.5f, 21}));

    shared::D3DMATERIAL7 glow;
    glow.emissive = {1, 1, 1, 1};
    ASSERT_TRUE(device->SetMaterial(glow));
    const auto wall = Square(8, -0.5f, 12, 3.5f, 28);
    ASSERT_TRUE(device->Clear({0, 0, r.width, r.height},
                              shared::D3DCLEAR_TARGET | shared::D3DCLEAR_ZBUFFER, 0, 1));
    ASSERT_TRUE(device->BeginScene());
    ASSERT_TRUE(device->DrawPrimitive(shared::D3DPT_TRIANGLELIST, wall.data(), 6));
    ASSERT_TRUE(device->EndScene());

    const Extent e = LitExtent(device->ReadPixels());
    ASSERT_GT(e.Width(), 0);
    // 4 m at 8 m with 45 degrees to each side: a quarter of the width.
    EXPECT_NEAR(e.Width(), r.width / 4.0, 2);
    EXPECT_NEAR(e.Height(), e.Width(), 0.02 * e.Width())
        << e.Width() << " x " << e.Height() << " pixels";
    // Centred on the line of sight.
    EXPECT_NEAR((e.left + e.right) / 2.0, (r.width - 1) / 2.0, 1.5);
    EXPECT_NEAR((e.top + e.bottom) / 2.0, (r.height - 1) / 2.0, 1.5);
}

INSTANTIATE_TEST_SUITE_P(Resolutions, SquareWallTest,
                         testing::Values(Resolution{640, 480}, Resolution{800, 600},
                                         Resolution{1280, 1024}),
                         [](const testing::TestParamInfo<Resolution>& param) {
                             return std::to_string(param.param.width) + "x" +
                                    std::to_string(param.param.height);
                         });

}  // namespace
}  // namespace test
