// The floor of the game's start, a program of its own for the start bench: one SDL
// window over the display, one OpenGL 3.3 context, the level's landscape read with the
// game's runtime and drawn once from the player's start, presented, then "drawn" on
// standard output; it stays until its standard input ends or a signal comes.
//   start_floor <game folder>
#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "game/platform/SdlBitmapReader.h"
#include "game/runtime/Rv3d.h"
#include "game/runtime/Rv3dObject.h"
#include "shared/formats/LevelFiles.h"
#include "shared/render/gl/GlDevice.h"
#include "shared/rules/GameRules.h"

// Exit status is 2 for a wrong argument count, 1 when SDL, the window, the context, the device or
// the landscape fails, and 0 once the loaded landscape was presented and standard input has ended.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: start_floor <game folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    // The result of the bounds query is not checked, so 640 x 480 is the size used when it fails.
    SDL_Rect bounds{0, 0, 640, 480};
    SDL_GetDisplayBounds(0, &bounds);
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window =
        SDL_CreateWindow("Floor", bounds.x, bounds.y, bounds.w, bounds.h,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN);
    if (!window) return 1;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) return 1;
    SDL_GL_MakeCurrent(window, context);
    // With interval 0 the swap does not wait for the vertical retrace, which would otherwise add
    // to the measured time.
    SDL_GL_SetSwapInterval(0);
    // Stays 1 unless the landscape loads. The block below ends the lifetimes of landscape,
    // renderer and device while the GL context still exists; they must not outlive
    // SDL_GL_DeleteContext.
    int rc = 1;
    {
        std::string error;
        auto device = shared::GlDevice::Create(bounds.w, bounds.h, error, false);
        if (!device || !bolto::PrepareDevice(*device, bounds.w, bounds.h)) {
            std::fprintf(stderr, "start_floor: %s\n", error.c_str());
        } else {
            bolto::SdlBitmapReader bitmaps;
            bolto::Rv3d rv3d(*device, bitmaps, folder);
            rv3d.SetProjection(0.01f, 1000);
            bolto::Rv3dObject landscape(rv3d);
            // A failed load does not stop the frame; it changes only the line printed and the exit
            // status.
            const bool loaded =
                landscape.CreateFromFile((folder / "Objects" / "Landscape.obj").string(), true);
            shared::StartupData start;
            shared::ReadStartupFile(folder / shared::DataFolder, start);
            const shared::D3DVECTOR eye{start.PlayerPos.x, start.PlayerPos.y + shared::EyeHeight,
                                        start.PlayerPos.z};
            // The forward axis +z turned by the start's pitch and yaw, with no roll; added to the
            // eye it gives the point to look at.
            const shared::D3DVECTOR dir =
                bolto::RotateVector({0, 0, 1}, {start.PlayerPitch, start.PlayerYaw, 0});
            rv3d.SetCamera(eye, {eye.x + dir.x, eye.y + dir.y, eye.z + dir.z});
            device->BeginScene();
            device->Clear({0, 0, bounds.w, bounds.h},
                          shared::D3DCLEAR_TARGET | shared::D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f);
            rv3d.RenderObject(landscape);
            device->EndScene();
            SDL_GL_SwapWindow(window);
            std::printf(loaded ? "drawn\n" : "not loaded\n");
            // Standard output is a pipe under the bench and therefore fully buffered: without the
            // flush the line would stay here while the loop below blocks, and StartUntil would go
            // on waiting.
            std::fflush(stdout);
            char buffer[64];
            // Input is discarded; read returns 0 once StartUntil closes its end of the pipe.
            while (::read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
            }
            rc = loaded ? 0 : 1;
        }
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return rc;
}
