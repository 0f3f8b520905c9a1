// A scripted player for whole rounds: walk forward a number of frames, then hold the
// fire button for a number of frames, at a fixed frame time. Collects every message
// line the HUD showed.
#pragma once

#include <set>
#include <string>

#include "game/play/Game.h"
#include "game/play/Texts.h"
#include "support/FakeGameServices.h"

namespace test {

struct Script {
    int walkFrames = 0;  // Up held from the first frame
    int waitFrames = 0;  // then nothing held
    int fireFrames = 0;  // then button 0 held
    double frameTime = 0.02;
};

inline void ScriptInput(FakeGameServices& fake, const Script& s) {
    bolto::KeyState up{};
    up[bolto::KeyUp] = 0x80;
    fake.input.script.assign(static_cast<std::size_t>(s.walkFrames), up);
    fake.input.script.push_back({});  // and nothing held after it
    bolto::MouseState fire;
    fire.button0 = 0x80;
    fake.input.mouseScript.assign(static_cast<std::size_t>(s.walkFrames + s.waitFrames), {});
    fake.input.mouseScript.insert(fake.input.mouseScript.end(),
                                  static_cast<std::size_t>(s.fireFrames), fire);
    fake.input.mouse = {};
    fake.clock.step = s.frameTime;
}

// Every text shown in the HUD's message row during the round.
inline std::set<std::string> Messages(const RecordingScreen& screen) {
    std::set<std::string> shown;
    for (const auto& frame : screen.presentedTexts)
        for (const DrawnText& t : frame)
            if (t.y == screen.Height() / 2 - 200 &&
                t.x == bolto::CenterX(t.text.size(), {screen.Width(), screen.Height()}))
                shown.insert(t.text);
    return shown;
}

}  // namespace test
