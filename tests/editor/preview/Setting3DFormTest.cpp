// The "3D settings" dialog: device label, resolution list, the intensity rules, and
// when OK rebuilds the device (and the preview around it) and when it does not.
#include "editor/preview/Setting3DForm.h"

#include <gtest/gtest.h>

#include "editor/preview/PreviewEntry.h"
#include "shared/math/Colour.h"
#include "support/FakeForms.h"
#include "support/PreviewFixture.h"
#include "support/RecordingCanvas.h"

namespace quobix::test {
namespace {

// Drives the settings form without a window, against a fake platform and a fake form host. Tests
// start the device, open the form, write its public fields as a user would and press a button.
// They then compare the stored intensity, the resolution and the ambient colour the device really
// holds. The form shares settingsClosed with the fixture, so a test sees the closing through its
// own flag.
class Setting3DFormTest : public PreviewFixture {
  protected:
    // Clears the flag first, so that a later true can only come from the form. Activate refills
    // the list and the text from the current state, which lets one test open the same form
    // repeatedly.
    void Open() {
        settingsClosed = false;
        forms.ShowForm(FormId::Setting3DForm);
        form.Activate();
    }
    // Masks off the top byte, so comparisons cover the 24 colour bits alone; full white reads
    // 0xFFFFFF.
    std::uint32_t Ambient() {
        return Dev().state.RenderState(shared::D3DRENDERSTATE_AMBIENT) & 0xFFFFFF;
    }
    bool Closed() const { return settingsClosed && !forms.IsFormVisible(FormId::Setting3DForm); }

    FakeForms forms;
    bool settingsClosed = true;
    // Members are initialised in declaration order, so the form must follow the host and the flag
    // it is given.
    Setting3DForm form{*cad, svc, forms, *rv3d, settingsClosed};
};

TEST_F(Setting3DFormTest, RenderDeviceCaptionByDeviceKind) {
    const struct {
        std::vector<std::string> devices;
        std::set<std::string> failing;
        const char* caption;
    } cases[] = {
        {{HalDevice}, {}, "Render-Device: Hardware"},
        {{RgbDevice}, {}, "Render-Device: Software"},
        {{RgbDevice}, {RgbDevice}, ""},  // the reference device took over
    };
    for (const auto& c : cases) {
        // The device lists must be set before Start, which picks the device from them.
        platform.devices = c.devices;
        platform.failingDevices = c.failing;
        Start();
        Setting3DForm fresh(*cad, svc, forms, *rv3d, settingsClosed);
        fresh.Activate();
        EXPECT_EQ(fresh.RenderDev, c.caption);
    }
}

TEST_F(Setting3DFormTest, ActivationListsAndSelectsTheResolution) {
    Start();
    Open();
    EXPECT_EQ(form.Resolut, (std::vector<std::string>{"640 x 480", "800 x 600", "1024 x 768"}));
    EXPECT_EQ(form.ResolutIndex, 0);
    EXPECT_EQ(form.OldResIndex, 0);
    EXPECT_EQ(form.IndLight, "1");

    // Written directly, without a rebuild: 1024 x 768 is the third entry, so Activate has to find
    // index 2.
    rv3d->Resolution = {1024, 768};
    form.ActIntens = 0.5f;
    form.Activate();
    EXPECT_EQ(form.ResolutIndex, 2);
    EXPECT_EQ(form.OldResIndex, 2);
    EXPECT_EQ(form.IndLight, "0.5");
}

TEST_F(Setting3DFormTest, IntensityIsClampedToZeroToOne) {
    Start();
    // Values outside the range end at the nearer bound ("1.5" gives 1, "-.5" gives 0), and a comma
    // counts as the decimal point, so "0,5" gives 0.5.
    const struct {
        const char* text;
        float intensity;
    } cases[] = {
        {"1.5", 1}, {"-.5", 0}, {"0,5", 0.5f}, {".25", 0.25f}, {"0", 0}, {"1", 1}, {"1e9", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Open();
        form.IndLight = c.text;
        form.AcceptClick();
        EXPECT_EQ(form.ActIntens, c.intensity);
        EXPECT_EQ(Ambient(), shared::PackColour(c.intensity, c.intensity, c.intensity));
        EXPECT_TRUE(Closed());
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Setting3DFormTest, TextThatIsNoNumberEndsOkEarly) {
    Start();
    Open();
    // Stores 0.5 first. It differs from the starting 1, so the loop can tell a kept intensity from
    // one reset to the default.
    form.IndLight = ".5";
    form.AcceptClick();
    for (const char* text : {"abc", "", "1,2.3"}) {
        SCOPED_TRACE(text);
        Open();
        form.IndLight = text;
        form.AcceptClick();
        EXPECT_EQ(form.ActIntens, 0.5f);
        EXPECT_EQ(Ambient(), shared::PackColour(0.5f, 0.5f, 0.5f));
        EXPECT_TRUE(Closed());
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Setting3DFormTest, SameResolutionRebuildsNothing) {
    Start();
    // A rebuilt device could land at the same address, so the number of platform calls is compared
    // as well.
    const shared::Device* before = rv3d->Dev.get();
    const auto callsBefore = platform.calls.size();
    Open();
    form.IndLight = "0.2";
    form.AcceptClick();
    EXPECT_EQ(rv3d->Dev.get(), before);
    EXPECT_EQ(platform.calls.size(), callsBefore);
    EXPECT_EQ(Ambient(), shared::PackColour(0.2f, 0.2f, 0.2f));
}

TEST_F(Setting3DFormTest, NewResolutionRebuildsAndKeepsTheIntensity) {
    Start();
    Open();
    form.IndLight = "0.5";
    form.AcceptClick();

    // The second OK gets a text that is no number, so it sets no intensity itself. The 0.5 on the
    // new device must therefore come from the rebuild.
    Open();
    form.ResolutIndex = 1;
    form.IndLight = "x";  // ends early after the rebuild
    form.AcceptClick();
    EXPECT_EQ(rv3d->Resolution, (ModePair{800, 600}));
    EXPECT_EQ(Dev().state.TargetWidth(), 800);
    EXPECT_EQ(Dev().state.TargetHeight(), 600);
    // The new device shows the intensity the dialog shows, not full ambient light.
    EXPECT_EQ(Ambient(), shared::PackColour(0.5f, 0.5f, 0.5f));
    EXPECT_TRUE(Closed());

    Open();
    EXPECT_EQ(form.ResolutIndex, 1);
    EXPECT_EQ(form.OldResIndex, 1);
}

TEST_F(Setting3DFormTest, FailingResolutionRestoresTheOldOne) {
    Start();
    // Set after Start, so the first device at 640 x 480 is built normally and only the change to
    // 1024 x 768 fails.
    platform.failingSizes = {{1024, 768}};
    Open();
    form.ResolutIndex = 2;
    form.IndLight = "0.75";
    form.AcceptClick();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Wasn't able to use this resolution.");
    EXPECT_EQ(ui.messages[0].icon, Icon::Critical);
    EXPECT_EQ(rv3d->Resolution, (ModePair{640, 480}));
    ASSERT_NE(rv3d->Dev, nullptr);
    EXPECT_EQ(Dev().state.TargetWidth(), 640);
    // The failure is reported, yet OK goes on: the intensity is still taken and reaches the
    // restored device.
    EXPECT_EQ(form.ActIntens, 0.75f);
    EXPECT_EQ(Ambient(), shared::PackColour(0.75f, 0.75f, 0.75f));
    EXPECT_TRUE(Closed());
    Open();
    EXPECT_EQ(form.ResolutIndex, 0);
}

TEST_F(Setting3DFormTest, NewResolutionDuringThePreviewReloadsItAndDrawsAgain) {
    Start();
    TextureList({"a.bmp", "b.bmp"});
    MaterialList(1);
    cad->Scene.Lights[0] = shared::D3DLIGHT7{};
    cad->Scene.LightOn[0] = true;
    cad->Scene.LightCnt = 1;
    Square(1, 0);
    RecordingCanvas canvas;
    ViewControls view;
    EnterPreview(cad->Scene, cad->Sel, cad->Click, cad->View, svc, view, canvas, *rv3d);
    ASSERT_EQ(rv3d->PrevTexCnt, 2);
    // Counted after entering the preview, so the check below sees just the redraw caused by OK.
    const int redraws = app.redraws;

    Open();
    form.ResolutIndex = 1;
    form.AcceptClick();
    EXPECT_EQ(rv3d->PrevTexCnt, 2);
    EXPECT_EQ(rv3d->PrevMatCnt, 1);
    // Two textures on the new device, not four: the reload starts from an empty one.
    EXPECT_EQ(Dev().textures.size(), 2u);
    EXPECT_TRUE(Dev().LightEnabled(0));
    EXPECT_EQ(bitmaps.loaded.size(), 4u);  // both loaded twice
    EXPECT_EQ(app.redraws, redraws + 1);
    // One device alive means the old one was released and not left beside the new one.
    EXPECT_EQ(platform.devicesAlive, 1);
    EXPECT_EQ(platform.callsOutsideUse, 0);

    rv3d->RenderPreview();
    ASSERT_EQ(Dev().DrawCount(), 1);
    // The clear must cover the new target; a size kept from before would give 640 x 480.
    EXPECT_EQ(Dev().clears.back().rect, (shared::D3DRECT{0, 0, 800, 600}));
}

TEST_F(Setting3DFormTest, CancelAndCloseBoxOnlyClose) {
    Start();
    // Round 0 presses Cancel, round 1 uses the close box. Both must drop the edited resolution and
    // the "0", leaving intensity 1, which is white ambient light.
    for (int how = 0; how < 2; ++how) {
        Open();
        form.ResolutIndex = 2;
        form.IndLight = "0";
        if (how == 0)
            form.CancelClick();
        else
            form.QueryUnload();
        EXPECT_TRUE(Closed());
        EXPECT_EQ(rv3d->Resolution, (ModePair{640, 480}));
        EXPECT_EQ(form.ActIntens, 1);
        EXPECT_EQ(Ambient(), 0xFFFFFFu);
    }
}

}  // namespace
}  // namespace quobix::test
