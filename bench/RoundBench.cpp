// Game figures on the real SDL/GL platform (the X server when DISPLAY is set, else SDL's
// offscreen EGL), at 1280 x 1024 with the swap interval 0, on the shipped level (890
// polygons) and on it densified to 5 461, each against a floor outside the game's code:
// - Round frame: RunFrame with fixed input against bench_frame_floor, a program of its
//   own that draws the frame's vertices and textures in one draw with its own shader of
//   the same lighting; the two take turns of a few frames (medians of the turns);
// - Load: LoadObjects of a first game against a raw load of the same files (each opened
//   once, values by from_chars, bitmaps decoded by SDL into RGBA);
// - Memory: peak RSS of loading and playing 300 frames of a round (a process of its own)
//   against the floor program's peak with every bitmap of the round loaded.
#include <SDL.h>
#include <epoxy/gl.h>
#include <spawn.h>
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
#include "GameFloors.h"
#include "GameLevels.h"
#include "game/platform/SdlBitmapReader.h"
#include "game/platform/SdlPlatform.h"
#include "game/play/Game.h"
#include "game/play/Level.h"
#include "game/runtime/StdServices.h"
#include "shared/files/Paths.h"
#include "shared/formats/ListFiles.h"

extern char** environ;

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

// The platform as the game sets it up for a round, swapping without waiting.
bool SetUp(bolto::SdlPlatform& platform) {
    if (!platform.Init3D() || !platform.CreateSurfaces(Resolution) || !platform.CreateDevice() ||
        !platform.InitInput()) {
        std::fprintf(stderr, "platform: %s\n", platform.LastError().c_str());
        return false;
    }
    SDL_GL_SetSwapInterval(0);
    // As in a round: the mouse held, and the frames drawn straight into the window.
    platform.AcquireMouse(true);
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

// What the frame draws, for the floor program: the vertices turned so that one cull mode
// shows what the frame shows, each with its texture and material, the camera, the
// lights that shine and every bitmap of the round.
FloorScene SceneOf(Play& play, const fs::path& folder) {
    FloorScene scene;
    scene.width = Resolution.width;
    scene.height = Resolution.height;
    const bolto::Round& r = play.game.round;
    const shared::D3DVECTOR dir = bolto::ViewDirection(r);
    const float eye[3] = {r.EyePos.x, r.EyePos.y, r.EyePos.z};
    const float at[3] = {r.EyePos.x + dir.x, r.EyePos.y + dir.y, r.EyePos.z + dir.z};
    std::copy(eye, eye + 3, scene.eye);
    std::copy(at, at + 3, scene.at);
    scene.fov = bolto::ProjectionFov;
    scene.nearPlane = 0.01f;
    scene.farPlane = 1000;
    const float grey = float(int(bolto::AmbientIntensity * 255 + 0.5f)) / 255;
    std::fill(scene.globalAmbient, scene.globalAmbient + 3, grey);
    const bolto::GameObjects& o = play.game.objects;
    for (bolto::Integer k = 0; k < o.Landscape.LightCount && scene.lights.size() < 16; ++k) {
        if (o.Landscape.GetLightSlot(k) < 0) continue;
        const shared::D3DLIGHT7 l = o.Landscape.GetLight(k);
        scene.lights.push_back({l.dltType,
                                {l.dvPosition.x, l.dvPosition.y, l.dvPosition.z},
                                {l.dvDirection.x, l.dvDirection.y, l.dvDirection.z},
                                {l.dcvDiffuse.r, l.dcvDiffuse.g, l.dcvDiffuse.b},
                                {l.dcvAmbient.r, l.dcvAmbient.g, l.dcvAmbient.b},
                                l.dvRange,
                                {l.dvAttenuation0, l.dvAttenuation1, l.dvAttenuation2}});
    }
    auto unit = [&scene](const std::string& bitmap) {
        const auto found = std::find(scene.bitmaps.begin(), scene.bitmaps.end(), bitmap);
        if (found != scene.bitmaps.end()) return float(found - scene.bitmaps.begin());
        scene.bitmaps.push_back(bitmap);
        return float(scene.bitmaps.size() - 1);
    };
    auto add = [&](const bolto::Rv3dObject& object) {
        const std::vector<std::string> names = RawTextureList(object.TextureFile);
        const std::vector<shared::D3DVERTEX> world = object.GetRenderVertexWorld();
        for (bolto::Integer b = 0; b < object.VertexTOCCount; ++b) {
            const bolto::Integer tex = object.GetTOCTex(b);
            const float texture =
                tex >= 0 && std::size_t(tex) < names.size()
                    ? unit((folder / "Textures" / names[std::size_t(tex)]).string())
                    : 0;
            const shared::D3DMATERIAL7 m = object.GetMaterial(object.GetTOCMat(b));
            const bool backSide = object.GetTOCCull(b) == shared::D3DCULL_CW;
            for (int v = object.GetTOCStart(b); v + 2 <= object.GetTOCEnd(b); v += 3)
                for (const int k : {v, backSide ? v + 2 : v + 1, backSide ? v + 1 : v + 2}) {
                    const shared::D3DVERTEX& p = world[std::size_t(k)];
                    const float values[19] = {p.x,          p.y,          p.z,         p.nx,
                                              p.ny,         p.nz,         p.tu,        p.tv,
                                              texture,      m.diffuse.r,  m.diffuse.g, m.diffuse.b,
                                              m.diffuse.a,  m.ambient.r,  m.ambient.g, m.ambient.b,
                                              m.emissive.r, m.emissive.g, m.emissive.b};
                    scene.vertices.insert(scene.vertices.end(), values, values + 19);
                }
        }
    };
    add(o.Landscape);
    if (r.PickupTimer >= 20) add(o.PickupWeapon);
    if (o.BotMesh) add(*o.BotMesh);
    for (const fs::path& bitmap : GameBitmaps(folder))
        unit(bitmap.string());
    return scene;
}

// The floor program on a scene file, spoken to through its stdin and stdout.
class FloorProgram {
  public:
    bool Start(const fs::path& sceneFile) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string program = QB_FRAME_FLOOR, scene = sceneFile.string();
        char* args[] = {const_cast<char*>(program.c_str()), const_cast<char*>(scene.c_str()),
                        nullptr};
        const bool spawned =
            posix_spawn(&pid_, program.c_str(), &actions, nullptr, args, environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        to_ = fdopen(in[1], "w");
        from_ = fdopen(out[0], "r");
        return spawned && Answer() == "ready";
    }
    ~FloorProgram() {
        if (to_) {
            std::fputs("q\n", to_);
            std::fclose(to_);
        }
        if (from_) std::fclose(from_);
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
    }
    // Seconds per frame over frames frames.
    double Frames(int frames) {
        std::fprintf(to_, "f %d\n", frames);
        std::fflush(to_);
        const std::string answer = Answer();
        return answer.size() > 2 ? std::atof(answer.c_str() + 2) / frames : -1;
    }
    bool Picture(const fs::path& file) {
        std::fprintf(to_, "s %s\n", file.c_str());
        std::fflush(to_);
        return Answer() == "s 1";
    }
    long PeakKb() {
        std::fputs("m\n", to_);
        std::fflush(to_);
        const std::string answer = Answer();
        return answer.size() > 2 ? std::atol(answer.c_str() + 2) : 0;
    }

  private:
    std::string Answer() {
        char line[128] = {};
        if (!from_ || !std::fgets(line, sizeof line, from_)) return {};
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        return text;
    }
    pid_t pid_ = -1;
    FILE* to_ = nullptr;
    FILE* from_ = nullptr;
};

// In a child process: RSS after CreateDevice and one presented picture, and the peak of
// the whole process after loading and 300 frames.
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

// The window's picture as the platform's screenshot takes it, as a binary PPM.
void FloorPicture(bolto::SdlPlatform& platform, const fs::path& path) {
    const shared::RgbaImage image = platform.Screenshot();
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << image.width << " " << image.height << "\n255\n";
    for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4)
        out.write(reinterpret_cast<const char*>(image.pixels.data()) + i, 3);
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
// machine, each pair of turns in the other order than the last; the medians of the turns'
// times per frame. A turn takes the frame count and gives seconds per frame.
std::string PairedFigure(const std::string& name, double goal,
                         const std::function<double(int)>& ours,
                         const std::function<double(int)>& baseline) {
    constexpr int Turns = 61, FramesPerTurn = 8;
    ours(FramesPerTurn);  // warm up both
    baseline(FramesPerTurn);
    std::vector<double> oursTimes, baselineTimes;
    for (int t = 0; t < Turns; ++t) {
        if (t % 2 == 0) {
            oursTimes.push_back(ours(FramesPerTurn));
            baselineTimes.push_back(baseline(FramesPerTurn));
        } else {
            baselineTimes.push_back(baseline(FramesPerTurn));
            oursTimes.push_back(ours(FramesPerTurn));
        }
    }
    return FigureLine({name, Goal::AtMost, goal, {}}, Median(oursTimes), Median(baselineTimes));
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

    // Our memory first, each level in a fresh process, before this one starts SDL.
    std::vector<long> oursPeakKb;
    for (const Level& level : levels) {
        long startKb = 0, peakKb = 0;
        oursPeakKb.push_back(MeasureMemory(level.folder, startKb, peakKb) ? peakKb : 0);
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
        std::vector<std::unique_ptr<FloorProgram>> floors;
        for (std::size_t k = 0; k < std::size(levels); ++k) {
            plays.push_back(std::make_unique<Play>(platform, rv3d, levels[k].folder));
            if (!plays.back()->Load()) return 1;
            plays.back()->Frame();
            const fs::path sceneFile = levels[k].folder / "frame-floor.scene";
            floors.push_back(std::make_unique<FloorProgram>());
            if (!SceneOf(*plays.back(), levels[k].folder).Write(sceneFile) ||
                !floors.back()->Start(sceneFile)) {
                std::fprintf(stderr, "the frame floor did not start\n");
                return 1;
            }
            // The floor's peak with every bitmap loaded, after as many frames as ours.
            floors.back()->Frames(300);
            const std::string name =
                std::string("Memory (peak RSS in a round, ") + levels[k].label + ")";
            if (oursPeakKb[k] > 0)
                AddLine(MemoryLine(name, floors.back()->PeakKb(), oursPeakKb[k], 1.15));
            else
                AddLine(name + ": not measured");
            DescribeBaseline(name,
                             "the peak RSS of bench_frame_floor (SDL2 and OpenGL, none of our "
                             "code) with every bitmap of the round loaded as a texture and the "
                             "frame drawn 300 times");
        }
        // QB_BENCH_PICTURES=<folder>: both pictures of each level as PPM files.
        const char* pictures = std::getenv("QB_BENCH_PICTURES");
        for (std::size_t k = 0; k < std::size(levels); ++k) {
            Play& play = *plays[k];
            FloorProgram& floor = *floors[k];
            play.UseLights();
            if (pictures) {
                const fs::path dir = pictures;
                play.Frame();
                FloorPicture(platform, dir / ("ours-" + std::to_string(k) + ".ppm"));
                floor.Picture(dir / ("floor-" + std::to_string(k) + ".ppm"));
                std::error_code ec;
                fs::copy_file(levels[k].folder / "frame-floor.scene",
                              dir / ("floor-" + std::to_string(k) + ".scene"),
                              fs::copy_options::overwrite_existing, ec);
            }
            const std::string name =
                std::string("Round frame (") + levels[k].label + ", 1280 x 1024)";
            AddLine(PairedFigure(
                name, 1.25,
                [&play](int frames) { return Seconds([&play] { play.Frame(); }, frames); },
                [&floor](int frames) { return floor.Frames(frames); }));
            DescribeBaseline(name,
                             "bench_frame_floor, a program of its own (SDL2 and OpenGL, none of "
                             "our code): the frame's vertices, textures and materials in one "
                             "static buffer drawn in one draw with its own shader of the same "
                             "per-vertex lighting, cleared, swapped and finished as ours; no "
                             "HUD; the two take turns");
        }
        for (const Level& level : levels) {
            const fs::path folder = level.folder;
            const std::string name = std::string("Load (") + level.label + ")";
            AddFigure(
                name, Goal::AtMost, 2,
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
                [folder](benchmark::State& state) {
                    for (auto _ : state)
                        if (!RawLoadGame(folder)) state.SkipWithError("a file did not read");
                });
            DescribeBaseline(name,
                             "every file of a first game opened once and read whole, each "
                             "value parsed with from_chars, each bitmap decoded by SDL and "
                             "turned into RGBA (no textures made)");
        }
        status = RunFigures(argc, argv);
        floors.clear();
    }
    std::error_code ec;
    for (const Level& level : levels)
        fs::remove_all(level.folder, ec);
    return status;
}
