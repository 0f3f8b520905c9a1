// Seeded random input over whole rounds: keys and mouse moves and the fire button at
// random every frame, on the small test level. After every frame (each Present) and
// after each round the round's state keeps its invariants. The count of rounds comes from
// QB_SOAK_GAME_ROUNDS (4500 frames each; a short run by default, ./run soak runs a long one), the
// seed from QB_SOAK_SEED.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <random>

#include "game/play/Weapon.h"
#include "support/GameFolder.h"

namespace bolto {
namespace {

unsigned long FromEnvironment(const char* name, unsigned long fallback) {
    const char* text = std::getenv(name);
    const unsigned long value = text ? std::strtoul(text, nullptr, 10) : 0;
    return value > 0 ? value : fallback;
}

// A screen that draws nothing and calls `presented` at the end of every frame.
class CheckingScreen final : public Screen {
  public:
    std::function<void()> presented;
    std::int32_t Width() const override { return 640; }
    std::int32_t Height() const override { return 480; }
    void Text(std::int32_t, std::int32_t, std::string_view, Rgb) override {}
    void Line(std::int32_t, std::int32_t, std::int32_t, std::int32_t, Rgb) override {}
    void StretchBitmap(const shared::RgbaImage&) override {}
    bool Present() override {
        presented();
        return true;
    }
};

class GameSoakTest : public test::GameFolderTest {
  protected:
    CheckingScreen screen;
    Services checked{fake.clock, fake.random, fake.input, screen, fake.box, fake.events};
    long frames = 0;
    std::string brokenAt;  // the first frame whose state broke an invariant

    std::mt19937 rng{static_cast<std::mt19937::result_type>(FromEnvironment("QB_SOAK_SEED", 7))};

    void ScriptRandomRound(int frames) {
        std::bernoulli_distribution held(0.3);
        std::uniform_int_distribution<int> move(-40, 40);
        fake.input.script.clear();
        fake.input.mouseScript.clear();
        for (int f = 0; f < frames; ++f) {
            KeyState keys{};
            for (int code : {KeyUp, KeyDown, KeyLeft, KeyRight})
                if (held(rng)) keys[static_cast<std::size_t>(code)] = 0x80;
            fake.input.script.push_back(keys);
            MouseState mouse;
            mouse.lX = move(rng);
            mouse.lY = move(rng);
            mouse.button0 = held(rng) ? 0x80 : 0;
            fake.input.mouseScript.push_back(mouse);
        }
        fake.input.script.push_back({});
        fake.input.mouseScript.push_back({});
    }

    static bool Finite(const D3DVECTOR& v) {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    }

    void CheckRound() {
        const Round& r = game.round;
        const Field& f = r.field;
        ASSERT_TRUE(Finite(r.PlayerPos) && Finite(r.EyePos) && Finite(r.ViewAngles));
        ASSERT_TRUE(Finite(r.bot.BotPos) && Finite(r.bot.BotRot));
        for (const D3DVECTOR& p : {r.PlayerPos, r.bot.BotPos}) {
            EXPECT_GE(p.x, f.minX);
            EXPECT_LE(p.x, f.maxX);
            EXPECT_GE(p.z, f.minZ);
            EXPECT_LE(p.z, f.maxZ);
        }
        EXPECT_GE(r.shells.ShellCnt, 0);
        EXPECT_LE(r.shells.ShellCnt, MaxShells);
        for (int k = 0; k < r.shells.ShellCnt; ++k)
            EXPECT_TRUE(Finite(r.shells.ShellPos[static_cast<std::size_t>(k)]));
        EXPECT_GE(r.Score, 0);
        EXPECT_TRUE(std::isfinite(r.Score));
        EXPECT_GE(r.weapon.WeaponState, WeaponNone);
        EXPECT_LE(r.weapon.WeaponState, WeaponLowering);
        EXPECT_GE(r.bot.BotState, BotStanding);
        EXPECT_LE(r.bot.BotState, BotDying);
        EXPECT_GE(game.objects.Blood.EffectVcnt, 0);
        EXPECT_LE(game.objects.Blood.EffectVcnt, game.objects.Blood.EffectVmax);
    }
};

TEST_F(GameSoakTest, RandomInputKeepsEveryFrameAndRoundConsistent) {
    const auto rounds = static_cast<int>(FromEnvironment("QB_SOAK_GAME_ROUNDS", 2));
    int round = 0;
    // Checked after every frame; after the first broken one the rest are only counted.
    screen.presented = [&] {
        ++frames;
        if (!brokenAt.empty()) return;
        CheckRound();
        if (HasFailure())
            brokenAt =
                "round " + std::to_string(round) + ", frame " + std::to_string(game.round.Frames);
    };
    for (; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ScriptRandomRound(4600);
        const auto score = StartGame(game, checked);
        ASSERT_EQ(brokenAt, "");
        ASSERT_TRUE(score.has_value());
        EXPECT_GE(*score, 0);
        EXPECT_EQ(game.round.Frames, 4500);
        CheckRound();
        if (HasFailure()) return;
    }
    EXPECT_GE(frames, 4500L * rounds);
}

}  // namespace
}  // namespace bolto
