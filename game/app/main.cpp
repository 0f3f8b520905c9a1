// Bolto: the start screen, then full screen (or a window) with the menu, rounds,
// highscore and credits. The game's files come from the executable's folder, or from
// the folder given with --folder; --play skips the start screen and the menu for a round,
// --follow takes level commands from the editor on standard input.
#include <SDL.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "game/menu/CommandLine.h"
#include "game/menu/GameMenu.h"
#include "game/menu/PlayRound.h"
#include "game/platform/SdlBitmapReader.h"
#include "game/platform/SdlPlatform.h"
#include "game/platform/SignalQuit.h"
#include "game/platform/StartScreen.h"
#include "game/play/GameObjects.h"
#include "game/play/LiveLevel.h"
#include "game/play/Options.h"
#include "game/play/Settings.h"
#include "game/play/StartForm.h"
#include "game/play/Texts.h"
#include "game/runtime/GameFiles.h"
#include "game/runtime/Preload.h"
#include "game/runtime/Rv3d.h"
#include "game/runtime/StdChannel.h"
#include "game/runtime/StdServices.h"
#include "shared/files/FileSets.h"

namespace {

// The most decoded pixels a --play start reads ahead of its round.
constexpr std::uint64_t PreloadImageBytes = std::uint64_t{64} << 20;

// The folder of the running executable, found through the /proc link so that the current directory
// does not matter. Where the link cannot be read, SDL's base path is used, and the current
// directory comes last.
std::filesystem::path ProgramFolder() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) return exe.parent_path();
    if (char* base = SDL_GetBasePath()) {
        std::filesystem::path folder(base);
        // SDL hands the string over to the caller, so it is freed once the path has copied it.
        SDL_free(base);
        return folder;
    }
    return std::filesystem::current_path();
}

// A set-up step failed: its message, Release3D, the end.
int Fatal(bolto::SdlPlatform& platform, const char* message) {
    platform.Show(message, bolto::MessageIcon::Critical);
    platform.Release3D();
    return EXIT_FAILURE;
}

int Run(int argc, char** argv) {
    using namespace bolto;
    const CommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!line.error.empty()) {
        std::fprintf(stderr, "%s\n", line.error.c_str());
        return 2;
    }
    if (line.help) {
        std::printf("%s\n", HelpText);
        return EXIT_SUCCESS;
    }
    const std::filesystem::path folder = line.folder ? *line.folder : ProgramFolder();
    shared::CleanProgramFolder(folder);  // a save a kill cut short: finished or rolled back
    SdlPlatform platform;
    platform.SetQuickStart(line.play);
    // A reply or message to an editor that is gone is dropped, the game goes on.
    std::signal(SIGPIPE, SIG_IGN);
    // No second thread before SDL's video is up: with one, each byte Xlib reads of its
    // compose table there takes the stream's lock (milliseconds in all).
    const bool videoUp = platform.Init3D();
    StartSignalQuit();
    std::unique_ptr<StdChannel> input;
    std::unique_ptr<HeldChannel> channel;
    // Made after the platform, so its reader stops before SDL does.
    if (line.follow) {
        // Each line that comes in wakes a still screen's wait for events.
        static const std::uint32_t wakeEvent = SDL_RegisterEvents(1);
        input = std::make_unique<StdChannel>(0, 1, 2, [] {
            SDL_Event event{};
            event.type = wakeEvent;
            SDL_PushEvent(&event);
        });
        channel = std::make_unique<HeldChannel>(*input);
    }
    if (!videoUp) return Fatal(platform, Init3DErrorMessage);

    const Options options = ReadOptions(folder);
    // The stored resolution and name, as the start screen would offer them.
    const auto playOutcome = [&] {
        EnterOutcome outcome;
        const Settings stored = ReadSettings(folder);
        const auto& modes = platform.ModeList();
        outcome.resolution =
            modes[static_cast<std::size_t>(ChosenLine(stored.index, modes.size()))];
        outcome.name = PlayName(stored.name);
        outcome.window = options.window;
        return outcome;
    };
    EnterOutcome entered;
    bool startAtOnce = line.play;
    if (line.play) {
        entered = playOutcome();
    } else {
        StartForm form;
        form.Load(platform.ModeList(), platform.DevKind(), ReadSettings(folder));
        form.LoadWindowBox(options.window);
        StartScreen start(form, platform, folder);
        // A level from the editor starts its round at once, as --play does.
        if (channel) start.SetLevelCheck([&] { return LevelForStartScreen(*channel, folder); });
        std::string error;
        if (!start.Open(error)) return Fatal(platform, error.c_str());
        const StartChoice choice = start.Run();
        start.Close();
        if (choice != StartChoice::Enter) {
            platform.Release3D();
            return EXIT_SUCCESS;
        }
        startAtOnce = start.LevelCame();
        entered = startAtOnce ? playOutcome() : start.Outcome();
    }

    SdlBitmapReader bitmaps;
    // A round at once: its objects are read while the window opens.
    std::unique_ptr<Preload> preload;
    if (line.play)
        preload = std::make_unique<Preload>(GameFiles(folder), LoadedObjectNames(), bitmaps,
                                            PreloadImageBytes);
    platform.SetWindowed(entered.window);
    if (!platform.CreateSurfaces(entered.resolution))
        return Fatal(platform,
                     platform.RendererMissing() ? Init3DErrorMessage : SurfacesErrorMessage);
    if (!platform.CreateDevice()) return Fatal(platform, DeviceErrorMessage);
    if (!platform.InitInput()) return Fatal(platform, InputErrorMessage);
    Rv3d rv3d(*platform.Device(), bitmaps, folder);
    rv3d.SetProjection(0.01f, 1000);
    rv3d.LoadTexts().Expect(std::move(preload));

    SteadyClock clock;
    MtRandom random;
    random.Seed(static_cast<std::uint32_t>(clock.SecondsSinceMidnight() * 1000));
    platform.ShowCursor(false);

    Services services{clock, random, platform, platform, platform, platform, channel.get()};
    PlayRound round(services, rv3d, folder);
    round.TheGame().ClockStopped = line.noClock;
    round.TheGame().BotStill = line.botStill;
    MenuContext context{services, round, folder, entered.name, std::nullopt};
    context.loadBackground = [&bitmaps, &folder] {
        return bitmaps.Load(folder / "Data" / "Background.bmp");
    };
    context.startAtOnce = startAtOnce;
    const MenuEnd end = RunMainMenu(context);
    platform.Release3D();
    return end == MenuEnd::Fatal ? EXIT_FAILURE : EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    bolto::HoldQuitSignals();
    return bolto::QuitStatus(Run(argc, argv));
}
