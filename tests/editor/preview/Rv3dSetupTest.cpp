// The device set-up: device kind, resolutions, the fatal start-up failures with their
// messages, the fixed render states, the device fallbacks and the rebuild for a new
// resolution.
#include <gtest/gtest.h>

#include "shared/math/Colour.h"
#include "shared/math/Matrices.h"
#include "support/PreviewFixture.h"

namespace quobix::test {
namespace {

using Rv3dSetupTest = PreviewFixture;

// Expects exactly these messages in this order, each critical and with only an OK button. The size
// is asserted first so the loop cannot index past the recorded messages; a failed assertion leaves
// this helper only, and the calling test goes on.
void ExpectOnlyMessages(const FakeUi& ui, const std::vector<std::string>& texts) {
    ASSERT_EQ(ui.messages.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(ui.messages[i].text, texts[i]);
        EXPECT_EQ(ui.messages[i].icon, Icon::Critical);
        EXPECT_EQ(ui.messages[i].buttons, Buttons::Ok);
    }
}

TEST_F(Rv3dSetupTest, DeviceKindFromTheReportedDevices) {
    const struct {
        std::vector<std::string> devices;
        const char* guid;
    } cases[] = {
        {{HalDevice}, HalDevice},
        {{RgbDevice}, RgbDevice},
        {{RgbDevice, HalDevice}, HalDevice},
        {{RefDevice, RgbDevice}, RgbDevice},
    };
    for (const auto& c : cases) {
        platform.devices = c.devices;
        // Init3D only picks the device kind and can be run repeatedly on one object, each run
        // replacing the earlier choice.
        ASSERT_TRUE(rv3d->Init3D());
        // Hardware wins over software whatever the order of the report, and a reference device
        // listed first is passed over.
        EXPECT_EQ(rv3d->DevGuid, c.guid);
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Rv3dSetupTest, StartUpWithoutAUsableDeviceIsFatal) {
    const struct {
        const char* what;
        bool root;
        // An empty list means that enumeration worked and found nothing; nullopt means that the
        // enumeration itself failed. Both must end in the same message.
        std::optional<std::vector<std::string>> devices;
        std::optional<std::vector<DisplayMode>> modes;
    } cases[] = {
        {"no device kind", true, std::vector<std::string>{}, platform.modes},
        {"only the reference device", true, std::vector<std::string>{RefDevice}, platform.modes},
        {"enumeration fails", true, std::nullopt, platform.modes},
        {"no root objects", false, platform.devices, platform.modes},
        {"modes cannot be listed", true, platform.devices, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui.messages.clear();
        platform.calls.clear();
        // The table copied the fake's default devices and modes when it was built, so what one
        // case assigns here does not leak into the next.
        platform.rootWorks = c.root;
        platform.devices = c.devices;
        platform.modes = c.modes;
        EXPECT_FALSE(rv3d->Start3D());
        ExpectOnlyMessages(ui, {"There was an error while loading DirectX. You need DirectX 7 or "
                                "higher. Wasn't able to init Quobix."});
        // The root is released exactly once in each case, even where creating it failed, and the
        // start gives up before any surface is made.
        EXPECT_EQ(platform.Count("ReleaseRoot"), 1);
        EXPECT_EQ(platform.Count("CreateSurfaces"), 0);
        EXPECT_EQ(rv3d->Dev, nullptr);
    }
}

TEST_F(Rv3dSetupTest, StartUpSetsTheFixedStates) {
    Start();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(rv3d->Resolution, (ModePair{640, 480}));
    // The whole call list is compared, which fixes the order: root, then surfaces, then the
    // device, with no second attempt of any step.
    EXPECT_EQ(platform.calls, (std::vector<std::string>{"CreateRoot", "CreateSurfaces 640x480",
                                                        std::string("CreateDevice ") + HalDevice}));
    EXPECT_EQ(rv3d->ViewRect, (shared::D3DRECT{0, 0, 640, 480}));

    const shared::DeviceState& state = Dev().state;
    EXPECT_EQ(state.Viewport(), (shared::D3DVIEWPORT7{0, 0, 640, 480, 0, 1}));
    EXPECT_EQ(state.TextureStageState(shared::D3DTSS_MAGFILTER), shared::D3DTFG_LINEAR);
    EXPECT_EQ(state.TextureStageState(shared::D3DTSS_MINFILTER), shared::D3DTFN_LINEAR);
    EXPECT_EQ(state.RenderState(shared::D3DRENDERSTATE_ZENABLE), shared::D3DZB_TRUE);
    EXPECT_EQ(state.RenderState(shared::D3DRENDERSTATE_ALPHABLENDENABLE), shared::D3DTRUE);
    EXPECT_EQ(state.RenderState(shared::D3DRENDERSTATE_SPECULARENABLE), shared::D3DTRUE);
    // The ambient state is full white; the top byte is masked out of the comparison.
    EXPECT_EQ(state.RenderState(shared::D3DRENDERSTATE_AMBIENT) & 0xFFFFFF, 0xFFFFFFu);
    // The field of view of 1.570795 is about a right angle, so the horizontal scale is 1 /
    // tan(0.7854), or 1.
    EXPECT_EQ(state.Transform(shared::D3DTRANSFORMSTATE_PROJECTION),
              *shared::ProjectionMatrix(0.01f, 1000.0f, 1.570795f, 640.0f / 480));
    // The vertical scale is the horizontal one times 640 / 480: squares stay square.
    EXPECT_NEAR(state.Transform(shared::D3DTRANSFORMSTATE_PROJECTION).m[0][0], 1, 1e-5);
    EXPECT_NEAR(state.Transform(shared::D3DTRANSFORMSTATE_PROJECTION).m[1][1], 4.0 / 3, 1e-5);
    EXPECT_EQ(platform.callsOutsideUse, 0);
}

TEST_F(Rv3dSetupTest, NoModesAtAllStillGiveAResolution) {
    // The one reported mode does not make it into the list, which then gets 640 x 480 as its
    // single entry, so there is still a resolution to start with.
    platform.modes = std::vector<DisplayMode>{{1600, 1200, 32}};
    Start();
    EXPECT_EQ(rv3d->ModeList, (std::vector<ModePair>{{640, 480}}));
    EXPECT_EQ(rv3d->Resolution, (ModePair{640, 480}));
}

TEST_F(Rv3dSetupTest, FailingSurfacesAtStartAreFatal) {
    // This is the size a start uses here, so the surfaces fail and no device may be attempted
    // after them.
    platform.failingSizes = {{640, 480}};
    EXPECT_FALSE(rv3d->Start3D());
    ExpectOnlyMessages(
        ui, {"There was an error while loading DirectDraw. Wasn't able to init Quobix."});
    EXPECT_EQ(platform.Count("CreateDevice"), 0);
    EXPECT_EQ(platform.Count("ReleaseRoot"), 1);
}

TEST_F(Rv3dSetupTest, MissingZBufferShowsTwoMessagesInARow) {
    platform.noZBuffer = true;
    EXPECT_FALSE(rv3d->Start3D());
    // The first message names the cause and the second the consequence, so the general text
    // follows the specific one instead of replacing it.
    ExpectOnlyMessages(
        ui, {"Your graphics card doesn't support a Z-buffer.",
             "There was an error while loading DirectDraw. Wasn't able to init Quobix."});
}

TEST_F(Rv3dSetupTest, DeviceFallsBackToSoftwareThenReference) {
    const struct {
        const char* what;
        std::vector<std::string> devices;
        std::set<std::string> failing;
        std::vector<std::string> tried;
        // For a fatal case DevGuid is not checked, only the message and the release of the root.
        const char* guid;  // nullptr: fatal
    } cases[] = {
        {"hardware works", {HalDevice}, {}, {HalDevice}, HalDevice},
        {"hardware fails", {HalDevice}, {HalDevice}, {HalDevice, RgbDevice}, RgbDevice},
        {"hardware and software fail",
         {HalDevice},
         {HalDevice, RgbDevice},
         {HalDevice, RgbDevice, RefDevice},
         RefDevice},
        {"software only fails", {RgbDevice}, {RgbDevice}, {RgbDevice, RefDevice}, RefDevice},
        {"nothing works",
         {HalDevice},
         {HalDevice, RgbDevice, RefDevice},
         {HalDevice, RgbDevice, RefDevice},
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui.messages.clear();
        platform.calls.clear();
        // The fallback does not depend on this list: with only the hardware device reported,
        // software and then reference are still tried.
        platform.devices = c.devices;
        platform.failingDevices = c.failing;
        const bool started = rv3d->Start3D();
        std::vector<std::string> tried;
        // The prefix "CreateDevice " is 13 characters long, so what remains is the device's
        // identifier, collected in the order of the attempts.
        for (const auto& call : platform.calls)
            if (call.rfind("CreateDevice ", 0) == 0) tried.push_back(call.substr(13));
        EXPECT_EQ(tried, c.tried);
        if (c.guid) {
            EXPECT_TRUE(started);
            EXPECT_EQ(rv3d->DevGuid, c.guid);
            EXPECT_TRUE(ui.messages.empty());
        } else {
            EXPECT_FALSE(started);
            ExpectOnlyMessages(
                ui, {"There was an error while loading Direct3d. Wasn't able to init Quobix."});
            EXPECT_EQ(platform.Count("ReleaseRoot"), 1);
        }
    }
}

TEST_F(Rv3dSetupTest, ReinitBuildsTheNewResolution) {
    Start();
    // The caller stores the wanted size in Resolution first; Reinit3D takes it from there.
    rv3d->Resolution = {800, 600};
    EXPECT_TRUE(rv3d->Reinit3D(0));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(Dev().state.TargetWidth(), 800);
    EXPECT_EQ(Dev().state.Viewport(), (shared::D3DVIEWPORT7{0, 0, 800, 600, 0, 1}));
    EXPECT_EQ(rv3d->ViewRect, (shared::D3DRECT{0, 0, 800, 600}));
    // The old device must be gone once the new one exists, otherwise two would be alive.
    EXPECT_EQ(platform.devicesAlive, 1);
    EXPECT_EQ(platform.callsOutsideUse, 0);
    // A 5 : 4 target scales the vertical axis by 1.25.
    rv3d->Resolution = {1280, 1024};
    EXPECT_TRUE(rv3d->Reinit3D(0));
    EXPECT_NEAR(Dev().state.Transform(shared::D3DTRANSFORMSTATE_PROJECTION).m[1][1], 1.25, 1e-5);
}

TEST_F(Rv3dSetupTest, FailingReinitBringsTheOldResolutionBack) {
    // The successful start at 640 x 480 provides the resolution that a failed change has to return
    // to.
    Start();
    const struct {
        const char* what;
        bool noZBuffer;
        std::set<std::string> failingDevices;
        std::vector<std::string> messages;
    } cases[] = {
        {"target", false, {}, {"Wasn't able to use this resolution."}},
        {"z-buffer",
         true,
         {},
         {"Your graphics card doesn't support a Z-buffer.", "Wasn't able to use this resolution."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui.messages.clear();
        // Only the new size fails, so in the first case the retry at 640 x 480 succeeds.
        platform.failingSizes = {{1024, 768}};
        rv3d->Resolution = {1024, 768};
        platform.noZBuffer = c.noZBuffer;
        // The z-buffer case lets the retry fail too; its message then comes again.
        const bool ok = rv3d->Reinit3D(0);
        // False means that the requested size was not reached. It does not say whether a device
        // exists: after the first case the old one is back, after the second Dev is null.
        EXPECT_FALSE(ok);
        // The old value is put back even when the retry fails, so a later attempt starts from a
        // size that once worked.
        EXPECT_EQ(rv3d->Resolution, (ModePair{640, 480}));
        if (c.noZBuffer) {
            // Two messages for the failed change and the same two for the failed retry make four.
            ExpectOnlyMessages(ui, {"Your graphics card doesn't support a Z-buffer.",
                                    "Wasn't able to use this resolution.",
                                    "Your graphics card doesn't support a Z-buffer.",
                                    "Wasn't able to use this resolution."});
            EXPECT_EQ(rv3d->Dev, nullptr);
            // With a z-buffer available again, Reinit3D must be able to recover from having no
            // device at all, using the resolution it put back.
            platform.noZBuffer = false;
            EXPECT_TRUE(rv3d->Reinit3D(0));
        } else {
            ExpectOnlyMessages(ui, c.messages);
            ASSERT_NE(rv3d->Dev, nullptr);
            EXPECT_EQ(Dev().state.TargetWidth(), 640);
        }
    }
}

TEST_F(Rv3dSetupTest, ReleaseFreesTheDeviceInsideAUseBracket) {
    Start();
    rv3d->Release3D();
    EXPECT_EQ(rv3d->Dev, nullptr);
    // The device is counted by the platform as well, because a null Dev alone would not show that
    // it was really released.
    EXPECT_EQ(platform.devicesAlive, 0);
    EXPECT_EQ(platform.Count("ReleaseRoot"), 1);
    EXPECT_EQ(platform.callsOutsideUse, 0);
    rv3d->Release3D();  // at exit once more: nothing breaks
    // Without a device, rendering has to return quietly and present nothing.
    rv3d->RenderPreview();
    EXPECT_EQ(platform.presents, 0);
}

}  // namespace
}  // namespace quobix::test
