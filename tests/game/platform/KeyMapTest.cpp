// SDL scancodes as the game's key codes.
#include <gtest/gtest.h>

#include <array>

#include "game/platform/KeyMap.h"

namespace test {
namespace {

// Each scancode is paired with the code expected for it. Keypad Enter is listed apart from Return,
// and keypad 8 apart from the up arrow, because each pair has to stay distinguishable. Scancodes
// without a game code are expected to give 0.
TEST(KeyMapTest, GameKeysAndSomeOthers) {
    const std::pair<SDL_Scancode, int> cases[] = {{SDL_SCANCODE_ESCAPE, bolto::KeyEscape},
                                                  {SDL_SCANCODE_RETURN, bolto::KeyReturn},
                                                  {SDL_SCANCODE_KP_ENTER, bolto::KeyPadEnter},
                                                  {SDL_SCANCODE_UP, bolto::KeyUp},
                                                  {SDL_SCANCODE_LEFT, bolto::KeyLeft},
                                                  {SDL_SCANCODE_RIGHT, bolto::KeyRight},
                                                  {SDL_SCANCODE_DOWN, bolto::KeyDown},
                                                  {SDL_SCANCODE_SPACE, 57},
                                                  {SDL_SCANCODE_A, 30},
                                                  {SDL_SCANCODE_F12, 88},
                                                  {SDL_SCANCODE_KP_8, 72},
                                                  {SDL_SCANCODE_UNKNOWN, 0},
                                                  {SDL_SCANCODE_AUDIOPLAY, 0}};
    for (const auto& [scancode, code] : cases)
        EXPECT_EQ(bolto::GameKeyCode(scancode), code) << scancode;
}

TEST(KeyMapTest, StateHasTheCodesOfPressedKeysOnly) {
    // Indexed by scancode with 1 for a pressed key, the layout SDL_GetKeyboardState returns.
    std::array<std::uint8_t, SDL_NUM_SCANCODES> sdl{};
    sdl[SDL_SCANCODE_UP] = 1;
    sdl[SDL_SCANCODE_KP_ENTER] = 1;
    sdl[SDL_SCANCODE_AUDIOPLAY] = 1;  // no code: ignored
    const bolto::KeyState keys = bolto::KeyStateFrom(sdl.data(), SDL_NUM_SCANCODES);
    int down = 0;
    // Counting all set bytes catches stray presses that the named checks below would miss. Three
    // keys are down but one has no code, so 2 remain; marking entry 0 for it would make 3.
    for (const std::uint8_t byte : keys)
        down += byte != 0;
    EXPECT_EQ(down, 2);
    EXPECT_TRUE(bolto::IsKeyDown(keys, bolto::KeyUp));
    EXPECT_TRUE(bolto::IsKeyDown(keys, bolto::KeyPadEnter));
    EXPECT_FALSE(bolto::IsKeyDown(keys, bolto::KeyDown));
    // With no array and a count of zero, the result is a state with every key up.
    EXPECT_EQ(bolto::KeyStateFrom(nullptr, 0), bolto::KeyState{});
    // A short SDL array is read only as far as it goes.
    EXPECT_FALSE(bolto::IsKeyDown(bolto::KeyStateFrom(sdl.data(), SDL_SCANCODE_UP), bolto::KeyUp));
}

}  // namespace
}  // namespace test
