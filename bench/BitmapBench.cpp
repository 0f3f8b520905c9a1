// Reading one 4096 x 4096 bitmap, the largest a texture may be: peak memory of each
// reader (the game's SDL one and the editor's Qt one) against its 64 MB of RGBA
// pixels, and the time of the game's reader against SDL's own load and conversion.
#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "Figures.h"
#include "editor/ui/qt/QtBitmapReader.h"
#include "game/platform/SdlBitmapReader.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

constexpr int Side = 4096;

// A 24-bit 4096 x 4096 bitmap (48 MB) in the temporary folder, made once.
const fs::path& BigBitmap() {
    static const fs::path path = [] {
        const fs::path p =
            fs::temp_directory_path() / ("qb-bench-" + std::to_string(::getpid()) + "-4096.bmp");
        const std::uint32_t stride = Side * 3, size = 54 + stride * Side;
        std::string bytes(size, '\0');
        auto put = [&](std::size_t at, std::uint32_t v, int n) {
            for (int i = 0; i < n; ++i)
                bytes[at + std::size_t(i)] = char(v >> (8 * i) & 0xff);
        };
        bytes[0] = 'B';
        bytes[1] = 'M';
        put(2, size, 4);
        put(10, 54, 4);
        put(14, 40, 4);
        put(18, Side, 4);
        put(22, Side, 4);
        put(26, 1, 2);
        put(28, 24, 2);
        put(34, stride * Side, 4);
        for (std::size_t i = 54; i < bytes.size(); ++i)
            bytes[i] = char(i * 7);
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }();
    return path;
}

long StatusKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
    return 0;
}

// Bytes the peak resident size grew by while `load` ran, measured in a child process
// whose peak is reset first.
template <class Load>
double PeakGrowth(Load load) {
    int pipe[2];
    if (::pipe(pipe) != 0) return 0;
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts at the current size
        const long before = StatusKilobytes("VmRSS:");
        const bool ok = load();
        const long grown = ok ? StatusKilobytes("VmHWM:") - before : -1;
        (void)!::write(pipe[1], &grown, sizeof grown);
        ::_exit(0);
    }
    long grown = -1;
    (void)!::read(pipe[0], &grown, sizeof grown);
    ::waitpid(pid, nullptr, 0);
    ::close(pipe[0]);
    ::close(pipe[1]);
    return double(grown) * 1024;
}

void MemoryLine(const char* reader, double grown) {
    const double pixels = double(Side) * Side * 4;
    char text[200];
    std::snprintf(text, sizeof text,
                  "Peak memory reading a 4096 x 4096 bitmap (%s): ours %s baseline %s ratio %.2f "
                  "goal <= 2.5",
                  reader, Bytes(grown).c_str(), Bytes(pixels).c_str(), grown / pixels);
    AddLine(text);
    DescribeBaseline(std::string("Peak memory reading a 4096 x 4096 bitmap (") + reader + ")",
                     "the decoded picture's own size, 4 bytes per pixel");
}

void MemoryLines() {
    BigBitmap();
    MemoryLine("game, SDL", PeakGrowth([] {
                   bolto::SdlBitmapReader reader;
                   return reader.Load(BigBitmap()).has_value();
               }));
    MemoryLine("editor, Qt", PeakGrowth([] {
                   quobix::QtBitmapReader reader;
                   return reader.Load(BigBitmap()).has_value();
               }));
}

void LoadFigure() {
    AddFigure(
        "Read a 4096 x 4096 bitmap (game)", Goal::AtMost, 2,
        [](benchmark::State& state) {
            bolto::SdlBitmapReader reader;
            for (auto _ : state)
                benchmark::DoNotOptimize(reader.Load(BigBitmap()));
        },
        [](benchmark::State& state) {
            // SDL's own: load the file, convert to RGBA.
            for (auto _ : state) {
                SDL_Surface* loaded = SDL_LoadBMP(BigBitmap().c_str());
                SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
                benchmark::DoNotOptimize(rgba);
                SDL_FreeSurface(rgba);
                SDL_FreeSurface(loaded);
            }
        },
        5, 5);
    DescribeBaseline("Read a 4096 x 4096 bitmap (game)",
                     "SDL's own: SDL_LoadBMP, then the surface converted to RGBA");
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    bench::LoadFigure();
    const int status = bench::RunFigures(argc, argv, [] { bench::MemoryLines(); });
    std::error_code ec;
    std::filesystem::remove(bench::BigBitmap(), ec);
    return status;
}
