// The game's service fakes behave as their contracts say (scripted keys, mouse only
// while acquired, frames closed by Present, quit after a number of pumps).
#include <gtest/gtest.h>

#include "game/runtime/Rv3d.h"
#include "support/FakeGameServices.h"

namespace test {
namespace {

// Drives each fake through the bolto::Services references, the way the game would reach it, and
// checks the result on the fakes behind them. Input, screen, clock, events and message box are
// tried in turn.
TEST(FakeGameServicesTest, ScriptedInputFramesAndQuit) {
    FakeGameServices fakes;
    bolto::Services& s = fakes.services;

    bolto::KeyState up{};
    up[bolto::KeyUp] = 0x80;
    // Each call to Keys() uses up one scripted state, so two equal queries give down and then up.
    fakes.input.script = {up, bolto::KeyState{}};
    EXPECT_TRUE(bolto::IsKeyDown(s.input.Keys(), bolto::KeyUp));
    EXPECT_FALSE(bolto::IsKeyDown(s.input.Keys(), bolto::KeyUp));
    fakes.input.Press(bolto::KeyEscape);
    EXPECT_TRUE(bolto::IsKeyDown(s.input.Keys(), bolto::KeyEscape));

    fakes.input.mouse = {5, -3, 0x80};
    // Movement reads as zero until AcquireMouse(true), although the fake already holds 5 and -3.
    EXPECT_EQ(s.input.Mouse().lX, 0);
    s.input.AcquireMouse(true);
    EXPECT_EQ(s.input.Mouse().lY, -3);

    s.screen.Text(10, 10, "Time: 1:31", bolto::White);
    s.screen.Line(0, 0, 1, 1, bolto::White);
    EXPECT_TRUE(s.screen.Present());
    ASSERT_EQ(fakes.screen.presentedTexts.size(), 1u);
    EXPECT_EQ(fakes.screen.presentedTexts[0][0].text, "Time: 1:31");
    EXPECT_TRUE(fakes.screen.texts.empty());

    fakes.clock.step = 0.5;
    EXPECT_EQ(s.clock.Seconds(), 0);
    // A reading comes before its step is added: 0 first, then 0.5.
    EXPECT_EQ(s.clock.Seconds(), 0.5);

    fakes.events.quitAfter = 2;
    EXPECT_TRUE(s.events.Pump());
    // With quitAfter at 2 the first pump passes and the second reports the quit.
    EXPECT_FALSE(s.events.Pump());
    EXPECT_TRUE(s.events.QuitRequested());

    s.box.Show(bolto::InputErrorMessage, bolto::MessageIcon::Critical);
    ASSERT_EQ(fakes.box.shown.size(), 1u);
    EXPECT_EQ(fakes.box.shown[0].text, "There was an error while loading DirectInput.");
}

}  // namespace
}  // namespace test
