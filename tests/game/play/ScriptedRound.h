// A scripted player for whole rounds: walk forward a number of frames, then hold the
// fire button for a number of frames, at a fixed frame time. Collects every message
// line the HUD showed.
#pragma once

#include <set>
#include <string>

#include "game/play/FakeServices.h"
#include "game/play/Game.h"

namespace test {

struct Script {
    int walkFrames = 0;  // Up held from the first frame
    int waitFrames = 0;  // then nothing held
    int fireFrames = 0;  // then button 0 held
    double frameTime = 0.02;
};

inline void ScriptInput(FakeServices& fake, const Script& s) {
    bolto::KeyState up{};
    up[bolto::KeyUp] = 0x80;
    fake.input.keys.assign(static_cast<std::size_t>(s.walkFrames), up);
    bolto::MouseState fire;
    fire.button0 = 0x80;
    fake.input.mice.assign(static_cast<std::size_t>(s.walkFrames + s.waitFrames), {});
    fake.input.mice.insert(fake.input.mice.end(), static_cast<std::size_t>(s.fireFrames), fire);
    fake.clock.step = s.frameTime;
}

// Every text shown in the HUD's message row during the round.
inline std::set<std::string> Messages(const FakeScreen& screen) {
    std::set<std::string> shown;
    for (const auto& frame : screen.frames)
        for (const DrawnText& t : frame)
            if (t.y == screen.height / 2 - 200) shown.insert(t.text);
    return shown;
}

}  // namespace test
