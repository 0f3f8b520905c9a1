// Game figures on the real SDL/GL platform (the X server when DISPLAY is set, else SDL's
// offscreen EGL), at 1280 x 1024 with the swap interval 0, on the shipped level (890
// polygons) and on it densified to 5 461:
// - Round frame: RunFrame with fixed input against a floor that clears and draws the
//   frame's vertices as one draw from a static buffer, one texture, the same lights,
//   shader and Present; the two take turns of a few frames (medians of the turns);
// - Load: LoadObjects of a first game against a raw read-and-parse of the same files;
// - Memory: peak RSS of loading and playing 300 frames of a round against the same
//   process after CreateDevice and the first presented picture (the menu's; the window's
//   buffers come with it), no level loaded; each level in a process of its own.
#include <SDL.h>
#include <epoxy/gl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "Figures.h"
#include "GameLevels.h"
#include "game/platform/SdlBitmapReader.h"
#include "game/platform/SdlPlatform.h"
#include "game/play/Game.h"
#include "game/play/Level.h"
#include "game/runtime/StdServices.h"
#include "shared/formats/ListFiles.h"
#include "shared/files/Paths.h"

namespace bench {
namespace {

constexpr bolto::DisplayMode Resolution{1280, 1024};

class FixedInput final : public bolto::Input {
  public:
    const bolto::KeyState& Keys() override { return keys_; }
    bolto::MouseState Mouse() override { return {}; }
    void AcquireMouse(bool) override {}

  private:
    bolto::KeyState keys_{};
};

long StatusKb(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string word;
    long value = 0;
    while (status >> word) {
        if (word == key) {
            status >> value;
            return value;
        }
        status.ignore(1 << 10, '\n');
    }
    return 0;
}

// The platform as the game sets it up after ENTER, swapping without waiting.
bool SetUp(bolto::SdlPlatform& platform) {
    if (!platform.Init3D() || !platform.CreateSurfaces(Resolution) || !platform.CreateDevice() ||
        !platform.InitInput()) {
        std::fprintf(stderr, "platform: %s\n", platform.LastError().c_str());
        return false;
    }
    SDL_GL_SetSwapInterval(0);
    return true;
}

// A game loaded and started as StartGame does, with fixed input.
struct Play {
    Play(bolto::SdlPlatform& platform, bolto::Rv3d& rv3d, fs::path folder)
        : platform(platform), rv3d(rv3d), game(rv3d, std::move(folder)), services{clock,
                                                                                  random,
                                                                                  input,
                                                                                  platform,
                                                                                  platform,
                                                                                  platform} {}

    bool Load() {
        random.Seed(1);
        bolto::LoadFailure failure;
        if (!bolto::LoadObjects(game.objects, game.folder, game.FirstGame, failure)) {
            std::fprintf(stderr, "%s %s\n", failure.message.c_str(), failure.file.c_str());
            return false;
        }
        game.FirstGame = false;
        Restart();
        return true;
    }
    void Restart() {
        bolto::StartLevel(game.round, game.objects, game.folder);
        game.round.Frames = 0;
        game.objects.BotMesh = game.objects.Bot.GetKeyFrameObj(0);
        start = clock.Seconds();
    }
    void Frame() {
        if (!bolto::RunFrame(game, services, start)) Restart();
        glFinish();
    }
    // Only this game's landscape lights shine (each game's load adds its own).
    void UseLights() {
        for (bolto::Integer k = 0; k < rv3d.LightNext; ++k)
            rv3d.EnableDevLight(k, false);
        const auto& land = game.objects.Landscape;
        for (bolto::Integer k = 0; k < land.LightCount; ++k)
            if (land.GetLightSlot(k) >= 0) rv3d.EnableDevLight(land.GetLightSlot(k), true);
    }

    bolto::SdlPlatform& platform;
    bolto::Rv3d& rv3d;
    bolto::Game game;
    bolto::SteadyClock clock;
    bolto::MtRandom random;
    FixedInput input;
    bolto::Services services;
    double start = 0;
};

// The floor: the vertices the frame draws, turned so that one cull mode shows what the
// frame shows, in one static buffer drawn with the landscape's first texture.
struct Floor {
    shared::VertexBufferHandle buffer = shared::NoVertexBuffer;
    std::int32_t count = 0;

    static void Add(std::vector<shared::D3DVERTEX>& all, const bolto::Rv3dObject& object) {
        const std::vector<shared::D3DVERTEX> world = object.GetRenderVertexWorld();
        for (bolto::Integer b = 0; b < object.VertexTOCCount; ++b) {
            const bool backSide = object.GetTOCCull(b) == shared::D3DCULL_CW;
            for (int v = object.GetTOCStart(b); v + 2 <= object.GetTOCEnd(b); v += 3) {
                all.push_back(world[std::size_t(v)]);
                all.push_back(world[std::size_t(backSide ? v + 2 : v + 1)]);
                all.push_back(world[std::size_t(backSide ? v + 1 : v + 2)]);
            }
        }
    }

    void Make(Play& play) {
        const bolto::GameObjects& o = play.game.objects;
        std::vector<shared::D3DVERTEX> all;
        Add(all, o.Landscape);
        if (play.game.round.PickupTimer >= 20) Add(all, o.PickupWeapon);
        if (o.BotMesh) Add(all, *o.BotMesh);
        count = std::int32_t(all.size());
        buffer = play.rv3d.Dev().CreateVertexBuffer(all.data(), count);
    }

    void Frame(Play& play) {
        bolto::Rv3d& rv3d = play.rv3d;
        const bolto::Round& r = play.game.round;
        const shared::D3DVECTOR dir = bolto::ViewDirection(r);
        rv3d.SetCamera(r.EyePos, {r.EyePos.x + dir.x, r.EyePos.y + dir.y, r.EyePos.z + dir.z});
        shared::Device& device = rv3d.Dev();
        device.BeginScene();
        device.Clear({0, 0, Resolution.width, Resolution.height},
                     shared::D3DCLEAR_TARGET | shared::D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f);
        const bolto::Rv3dObject& land = play.game.objects.Landscape;
        device.SetTexture(0, land.GetTexture(0));
        device.SetMaterial(land.GetMaterial(0));
        device.SetRenderState(shared::D3DRENDERSTATE_CULLMODE, shared::D3DCULL_CCW);
        device.DrawPrimitiveVB(shared::D3DPT_TRIANGLELIST, buffer, 0, count);
        device.EndScene();
        play.platform.Present();
        glFinish();
    }
};

// Reads and parses every file LoadObjects reads, each once.
bool RawReadAndParse(const fs::path& folder, shared::BitmapReader& bitmaps) {
    const fs::path objects = folder / "Objects";
    bool ok = true;
    std::set<std::string> lists;
    for (const char* name : {"Landscape", "Weapon", "Bullet", "Bot Stand", "Bot StepRight",
                             "Bot StepLeft", "Bot Died", "Blood"}) {
        shared::ObjectRecords records;
        ok = shared::ReadObjectFileStrict(objects / (std::string(name) + ".obj"), records) && ok;
        lists.insert(records.TexList);
        if (std::string(name) == "Blood") continue;
        std::vector<shared::D3DLIGHT7> lights;
        ok = shared::ReadLightFileStrict(objects / (std::string(name) + ".lig"), lights) && ok;
    }
    lists.erase("Blood.tex");  // the blood takes its bitmap by name
    for (const std::string& list : lists) {
        const auto textures = shared::ReadGameTextureList(folder / "Textures" / list);
        for (const std::string& name : textures.entries)
            ok = bitmaps.Load(shared::TexturePath(folder, name)).has_value() && ok;
    }
    ok = bitmaps.Load(folder / "Textures" / "Blood.bmp").has_value() && ok;
    ok = shared::ReadGameMaterialList(folder / "Materials" / "Global.mat").Complete() && ok;
    return ok;
}

// In a child process: RSS after CreateDevice and one presented picture, then the peak
// of loading and 300 frames.
bool MeasureMemory(const fs::path& folder, long& baselineKb, long& peakKb) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return false;
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        close(pipeEnds[0]);
        long result[2] = {0, 0};
        {
            bolto::SdlPlatform platform;
            if (SetUp(platform)) {
                bolto::SdlBitmapReader bitmaps;
                bolto::Rv3d rv3d(*platform.Device(), bitmaps, folder);
                rv3d.SetProjection(0.01f, 1000);
                // The menu's first picture: the window's buffers exist before any level.
                shared::Device& device = rv3d.Dev();
                device.BeginScene();
                device.Clear({0, 0, Resolution.width, Resolution.height},
                             shared::D3DCLEAR_TARGET | shared::D3DCLEAR_ZBUFFER, 0, 1);
                device.EndScene();
                platform.Present();
                glFinish();
                result[0] = StatusKb("VmRSS:");
                std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts here
                Play play(platform, rv3d, folder);
                if (play.Load())
                    for (int f = 0; f < 300; ++f)
                        play.Frame();
                result[1] = StatusKb("VmHWM:");
            }
        }
        const bool written = write(pipeEnds[1], result, sizeof result) == sizeof result;
        _exit(written ? 0 : 1);
    }
    close(pipeEnds[1]);
    long result[2] = {0, 0};
    const bool read_ = read(pipeEnds[0], result, sizeof result) == sizeof result;
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    baselineKb = result[0];
    peakKb = result[1];
    return read_ && baselineKb > 0 && peakKb > 0;
}

double Seconds(const std::function<void()>& body, int times) {
    const auto start = std::chrono::steady_clock::now();
    for (int k = 0; k < times; ++k)
        body();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / times;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// ours and baseline in turns of a few frames each, so both meet the same load of a shared
// machine; the medians of the turns' times per frame.
std::string PairedFigure(const std::string& name, double goal, const std::function<void()>& ours,
                         const std::function<void()>& baseline) {
    constexpr int Turns = 31, FramesPerTurn = 8;
    Seconds(ours, FramesPerTurn);  // warm up both
    Seconds(baseline, FramesPerTurn);
    std::vector<double> oursTimes, baselineTimes;
    for (int t = 0; t < Turns; ++t) {
        oursTimes.push_back(Seconds(ours, FramesPerTurn));
        baselineTimes.push_back(Seconds(baseline, FramesPerTurn));
    }
    return FigureLine({name, Goal::AtMost, goal}, Median(oursTimes), Median(baselineTimes));
}

std::string MemoryLine(const std::string& name, long baselineKb, long peakKb, double goal) {
    char text[64];
    std::snprintf(text, sizeof text, " ratio %.2f goal <= %g", double(peakKb) / baselineKb, goal);
    return name + ": ours " + Bytes(peakKb * 1024.0) + " baseline " + Bytes(baselineKb * 1024.0) +
           text;
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    using namespace bench;
    const fs::path shipped = QB_GAME_FOLDER;
    struct Level {
        const char* label;
        std::size_t polygons;
        fs::path folder;
    };
    Level levels[] = {{"890 polygons", 0, {}}, {"5 461 polygons", 5461, {}}};
    for (Level& level : levels) {
        level.folder = LevelFolder(shipped, std::to_string(level.polygons), level.polygons);
        if (level.folder.empty()) {
            std::fprintf(stderr, "no game folder from %s\n", shipped.c_str());
            return 1;
        }
    }
    if (!std::getenv("DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    setenv("BOLTO_SWAP_INTERVAL", "0", 1);  // flip without waiting

    // Memory first, each level in a fresh process, before this one starts SDL.
    for (const Level& level : levels) {
        long baselineKb = 0, peakKb = 0;
        if (MeasureMemory(level.folder, baselineKb, peakKb))
            AddLine(MemoryLine(std::string("Memory (peak RSS in a round, ") + level.label + ")",
                               baselineKb, peakKb, 1.15));
        else
            AddLine(std::string("Memory (") + level.label + "): not measured");
    }

    int status = 1;
    {
        bolto::SdlPlatform platform;
        if (!SetUp(platform)) return 1;
        bolto::SdlBitmapReader bitmaps;
        bolto::Rv3d rv3d(*platform.Device(), bitmaps, shipped);
        rv3d.SetProjection(0.01f, 1000);
        const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        AddLine(std::string("GL renderer: ") + (renderer ? renderer : "unknown"));

        std::vector<std::unique_ptr<Play>> plays;
        std::vector<Floor> floors(std::size(levels));
        for (std::size_t k = 0; k < std::size(levels); ++k) {
            plays.push_back(std::make_unique<Play>(platform, rv3d, levels[k].folder));
            if (!plays.back()->Load()) return 1;
            plays.back()->Frame();
            floors[k].Make(*plays.back());
        }
        for (std::size_t k = 0; k < std::size(levels); ++k) {
            Play& play = *plays[k];
            Floor& floor = floors[k];
            play.UseLights();
            AddLine(PairedFigure(
                std::string("Round frame (") + levels[k].label + ", 1280 x 1024)", 1.15,
                [&play] { play.Frame(); }, [&play, &floor] { floor.Frame(play); }));
        }
        for (const Level& level : levels) {
            const fs::path folder = level.folder;
            AddFigure(
                std::string("Load (") + level.label + ")", Goal::AtMost, 3,
                [&rv3d, folder](benchmark::State& state) {
                    for (auto _ : state) {
                        auto objects = std::make_unique<bolto::GameObjects>(rv3d);
                        bolto::LoadFailure failure;
                        if (!bolto::LoadObjects(*objects, folder, true, failure))
                            state.SkipWithError("LoadObjects failed");
                        state.PauseTiming();
                        objects.reset();
                        state.ResumeTiming();
                    }
                },
                [&bitmaps, folder](benchmark::State& state) {
                    for (auto _ : state)
                        if (!RawReadAndParse(folder, bitmaps))
                            state.SkipWithError("a file did not read");
                });
        }
        status = RunFigures(argc, argv);
    }
    std::error_code ec;
    for (const Level& level : levels)
        fs::remove_all(level.folder, ec);
    return status;
}
