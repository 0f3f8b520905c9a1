// The files of one load read once: objects of the same file share its first read.
#include <gtest/gtest.h>

#include "game/runtime/LoadFiles.h"
#include "game/runtime/Rv3dObject.h"
#include "support/RuntimeFixture.h"

namespace test {
namespace {

using bolto::LoadScope;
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

}  // namespace
}  // namespace test
