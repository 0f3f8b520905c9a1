// The files of one load read once: objects of the same file share its first read, and
// a preload's reading serves the next load.
#include <gtest/gtest.h>

#include <memory>

#include "game/runtime/LoadFiles.h"
#include "game/runtime/Preload.h"
#include "game/runtime/Rv3dObject.h"
#include "support/RuntimeFixture.h"

namespace test {
namespace {

using bolto::LoadScope;
using bolto::Preload;
using bolto::Rv3dObject;

class LoadFilesTest : public RuntimeTest {};

// Inside a load the second object takes the file as the first read it, though the file
// changed in between; after the load a new read sees the change.
TEST_F(LoadFilesTest, ObjectsOfOneFileInOneLoadShareItsFirstRead) {
    const std::string path = WriteObject("Shell", {FloorQuad(0, 0)}, {PointLight(1, 2, 3)});
    Rv3dObject first(rv3d), second(rv3d), later(rv3d);
    {
        const LoadScope loading(rv3d.LoadTexts());
        ASSERT_TRUE(first.CreateFromFile(path, false));
        WriteObject("Shell", {FloorQuad(0, 0), FloorQuad(1, 0)}, {});
        ASSERT_TRUE(second.CreateFromFile(path, false));
    }
    EXPECT_EQ(first.VertexCount, 6);
    EXPECT_EQ(second.VertexCount, 6);
    EXPECT_EQ(second.LightCount, 1);
    ASSERT_TRUE(later.CreateFromFile(path, false));
    EXPECT_EQ(later.VertexCount, 12);
    EXPECT_EQ(later.LightCount, 0);
}

// A file that cannot be read fails every object of the load that asks for it, and a
// file that appears after the load is read by the next one.
TEST_F(LoadFilesTest, AMissingFileFailsEveryObjectOfTheLoad) {
    const std::string path = (folder / "Objects" / "Gone.obj").string();
    Rv3dObject a(rv3d), b(rv3d);
    {
        const LoadScope loading(rv3d.LoadTexts());
        EXPECT_FALSE(a.CreateFromFile(path, false));
        EXPECT_EQ(a.FailedFile, path);
        WriteObject("Gone", {FloorQuad(0, 0)}, {});
        EXPECT_FALSE(b.CreateFromFile(path, false));
    }
    EXPECT_TRUE(b.CreateFromFile(path, false));
}

// The preload read the object, its lights and the three bitmaps before they changed:
// the next load draws from that reading without decoding a bitmap, the load after it
// reads the files as they are now.
TEST_F(LoadFilesTest, APreloadServesTheNextLoadOnly) {
    const std::string path = WriteObject("Shell", {FloorQuad(0, 0)}, {PointLight(1, 2, 3)});
    auto preload = std::make_unique<Preload>(bolto::GameFiles(folder.Path()),
                                             std::vector<std::string>{"Shell.obj"}, bitmaps,
                                             std::uint64_t{1} << 20);
    preload->Wait();
    WriteObject("Shell", {FloorQuad(0, 0), FloorQuad(1, 0)}, {});
    WriteText(folder / "Textures/A.bmp", "aaaa");
    bitmaps.loaded.clear();
    rv3d.LoadTexts().Expect(std::move(preload));
    Rv3dObject first(rv3d), later(rv3d);
    {
        const LoadScope loading(rv3d.LoadTexts());
        ASSERT_TRUE(first.CreateFromFile(path, false));
    }
    EXPECT_EQ(first.VertexCount, 6);
    EXPECT_EQ(first.LightCount, 1);
    EXPECT_TRUE(bitmaps.loaded.empty());
    ASSERT_EQ(device.textures.size(), 3u);
    EXPECT_EQ(device.textures.begin()->second.image.pixels[0], 1);  // A.bmp as it was: 1 byte
    {
        const LoadScope loading(rv3d.LoadTexts());
        ASSERT_TRUE(later.CreateFromFile(path, false));
    }
    EXPECT_EQ(later.VertexCount, 12);
    EXPECT_EQ(later.LightCount, 0);
}

// Decoded pixels beyond the preload's bound are left to the load: with room for one
// 2 x 2 bitmap the other two are decoded as usual.
TEST_F(LoadFilesTest, APreloadDecodesBitmapsOnlyWithinItsBound) {
    const std::string path = WriteObject("Shell", {FloorQuad(0, 0)});
    auto preload = std::make_unique<Preload>(
        bolto::GameFiles(folder.Path()), std::vector<std::string>{"Shell.obj"}, bitmaps, 2 * 2 * 4);
    preload->Wait();
    ASSERT_EQ(bitmaps.loaded.size(), 1u);
    bitmaps.loaded.clear();
    rv3d.LoadTexts().Expect(std::move(preload));
    Rv3dObject object(rv3d);
    {
        const LoadScope loading(rv3d.LoadTexts());
        ASSERT_TRUE(object.CreateFromFile(path, false));
    }
    EXPECT_EQ(object.TextureCount, 3);
    EXPECT_EQ(bitmaps.loaded.size(), 2u);
}

}  // namespace
}  // namespace test
