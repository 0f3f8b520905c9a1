// A small game folder for playing rounds: a landscape with two lights, a weapon with
// its muzzle light, a shell, four bot key frames, the blood model and bitmap, and the
// three level files; objects differ in polygon count so a draw tells which it was.
#pragma once

#include <string>
#include <vector>

#include "game/play/Game.h"
#include "support/FakeGameServices.h"
#include "support/RuntimeFixture.h"

namespace test {

inline constexpr int LandscapeVerts = 30, WeaponVerts = 12, ShellVerts = 18, BotVerts = 24;

inline std::vector<Quad> Quads(int count, float y = 0) {
    std::vector<Quad> quads;
    for (int i = 0; i < count; ++i)
        quads.push_back(FloorQuad(static_cast<float>(i), 0, y));
    return quads;
}

class GameFolderTest : public RuntimeTest {
  protected:
    GameFolderTest() {
        WriteObject("Landscape", Quads(5), {PointLight(10, 5, 10), PointLight(40, 5, 40)});
        WriteObject("Weapon", Quads(2, 1), {PointLight(0, 0, 0)});
        WriteObject("Bullet", Quads(3, 2));
        WriteObject("Bot Stand", Quads(4, 0));
        WriteObject("Bot StepRight", Quads(4, 0.5f));
        WriteObject("Bot StepLeft", Quads(4, 1));
        WriteObject("Bot Died", Quads(4, 1.5f));
        WriteObject("Blood", Quads(1));
        WriteText(folder / "Textures/Blood.bmp", "blood");
        fake.clock.now = 1000;
        fake.clock.step = 0.02;
        WriteLevel(
            "30\r\n0\r\n30\r\n0\r\n0\r\n30\r\n0\r\n36\r\n0\r\n0\r\n30\r\n0\r\n50\r\n0\r\n0\r\n",
            "0\r\n60\r\n0\r\n70\r\n", "0\r\n");
    }
    void WriteLevel(const std::string& startup, const std::string& size,
                    const std::string& collission) {
        WriteText(folder / "Data/Startup.dat", startup);
        WriteText(folder / "Data/Size.dat", size);
        WriteText(folder / "Data/Collission.dat", collission);
    }
    // Vertex counts of the draws since `from`.
    std::vector<std::size_t> DrawSizes(std::size_t from = 0) const {
        std::vector<std::size_t> sizes;
        for (std::size_t i = from; i < device.draws.size(); ++i)
            sizes.push_back(device.draws[i].vertices.size());
        return sizes;
    }

    bolto::Game game{rv3d, folder.Path()};
    FakeGameServices fake;
    bolto::Services& services = fake.services;
};

// The text of presented frame f that starts with `prefix`, or "".
inline std::string FrameText(const RecordingScreen& screen, std::size_t f,
                             const std::string& prefix) {
    for (const DrawnText& t : screen.presentedTexts.at(f))
        if (t.text.rfind(prefix, 0) == 0) return t.text;
    return "";
}

inline bolto::KeyState KeysDown(std::initializer_list<int> codes) {
    bolto::KeyState keys{};
    for (int code : codes)
        keys[static_cast<std::size_t>(code)] = 0x80;
    return keys;
}

}  // namespace test
