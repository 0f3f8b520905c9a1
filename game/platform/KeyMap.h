// The game's key codes (the PC keyboard's set-1 scan codes, extended keys + 128) for
// SDL scancodes, and the 256-byte key state built from SDL's keyboard state.
#pragma once

#include <SDL_scancode.h>

#include <cstdint>

#include "game/runtime/Services.h"

namespace bolto {

// 0 for a key the game has no code for.
std::uint8_t GameKeyCode(SDL_Scancode scancode);

// Byte GameKeyCode(s) is 0x80 for every pressed scancode s of sdlState (numkeys
// entries), all others 0.
KeyState KeyStateFrom(const std::uint8_t* sdlState, int numkeys);

}  // namespace bolto
