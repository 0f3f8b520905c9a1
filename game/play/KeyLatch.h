// Key taps between two reads of the keyboard: a key that went down since the last read
// counts as down for that read, even when it is up again by then. The platform notes
// each key-down as it arrives; Read merges them into the state and forgets them.
#pragma once

#include "game/runtime/Services.h"

namespace bolto {

class KeyLatch {
  public:
    // A key went down (a key code 0 ... 255; others are ignored).
    void Down(int code);
    // The state `now` with every key that went down since the last read marked down.
    KeyState Read(const KeyState& now);

  private:
    KeyState pressed_{};
};

}  // namespace bolto
