/*
 * Remembers key presses between two keyboard reads, so a tap too short for a read to see still
 * counts once.
 */
#include "game/play/KeyLatch.h"

namespace bolto {

void KeyLatch::Down(int code) {
    if (code > 0 && code < 256) pressed_[static_cast<std::size_t>(code)] = 0x80;
}

KeyState KeyLatch::Read(const KeyState& now) {
    KeyState keys = now;
    for (std::size_t k = 0; k < keys.size(); ++k)
        if (pressed_[k] != 0 && keys[k] == 0) keys[k] = pressed_[k];
    pressed_.fill(0);
    return keys;
}

}  // namespace bolto
