// The forwarding device: calls reach the device put in, and do nothing once it is gone.
#include <gtest/gtest.h>

#include "game/runtime/DeviceSlot.h"
#include "game/runtime/Rv3dObject.h"
#include "support/RuntimeFixture.h"

namespace test {
namespace {

class DeviceSlotTest : public RuntimeTest {};

TEST_F(DeviceSlotTest, ObjectsOutlivingTheDeviceReleaseIntoNothing) {
    const std::string path = WriteObject("Thing", {FloorQuad(0, 0, 0, 0, 0)});
    bolto::DeviceSlot slot;
    auto real = std::make_unique<RecordingDevice>();
    slot.Put(real.get());
    bolto::Rv3d slotted(slot, bitmaps, folder.Path());
    {
        bolto::Rv3dObject object(slotted);
        ASSERT_TRUE(object.CreateFromFile(path, false));
        EXPECT_EQ(real->textures.size(), 3u);
        ASSERT_TRUE(slot.BeginScene());
        slotted.RenderObject(object);
        EXPECT_EQ(real->DrawCount(), 1);
        EXPECT_EQ(real->bufferUploads, 1);  // the object's vertices went to the real device
        shared::D3DVIEWPORT7 viewport;
        EXPECT_TRUE(slot.GetViewport(viewport));
        EXPECT_EQ(slotted.AddLight(PointLight(0, 0, 0)), 0);
        EXPECT_TRUE(real->LightEnabled(0));
        // The platform releases the device before the game's objects are gone.
        slot.Put(nullptr);
        real.reset();
        EXPECT_FALSE(slot.BeginScene());
        EXPECT_EQ(slot.CreateTexture({}, std::nullopt), shared::NoTexture);
        EXPECT_FALSE(slot.GetViewport(viewport));
        EXPECT_EQ(slot.CreateVertexBuffer(nullptr, 0), shared::NoVertexBuffer);
        slotted.RenderObject(object);
    }
    SUCCEED();
}

}  // namespace
}  // namespace test
