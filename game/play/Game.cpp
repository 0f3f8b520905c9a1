/*
 * Plays one round from loading to score. StartGame loads the objects and the level, holds the
 * mouse while RunGame runs and returns the score; RunGame repeats RunFrame until it returns false.
 * RunFrame sets the frame's time and follows level commands first, then updates weapon, shells,
 * player and bot, and draws last, so the picture shows the positions just worked out. Round
 * carries the state, GameObjects the meshes, and Services the clock, input, events and screen.
 */
#include "game/play/Game.h"

#include <cmath>
#include <iostream>
#include <string>

#include "game/play/Bot.h"
#include "game/play/Level.h"
#include "game/play/LiveLevel.h"
#include "game/play/Movement.h"
#include "game/play/Texts.h"
#include "game/play/Weapon.h"

namespace bolto {

namespace {

// The returned function refers to services.random itself, so it must not outlive it, and its draws
// advance that one generator.
Uniform RandomOf(Services& services) {
    Random& random = services.random;
    return [&random] { return random.Next(); };
}

// Escape ends the round once released; between the reads it waits for events.
void WaitEscapeRelease(Services& services) {
    while (services.events.Pump()) {
        if (!IsKeyDown(services.input.Keys(), KeyEscape)) return;
        services.events.WaitForEvent();
    }
}

// Rounds down, not towards zero: 7.9 shows as 7 and -0.5 as -1.
std::string Whole(const char* label, float value) {
    return label + std::to_string(static_cast<long>(std::floor(value)));
}

}  // namespace

bool WaitEscape(Services& services) {
    while (services.events.Pump()) {
        if (IsKeyDown(services.input.Keys(), KeyEscape)) return true;
        if (services.events.WaitForEvent()) services.screen.Present();
    }
    return false;
}

D3DVECTOR ViewDirection(const Round& round) {
    return bolto::RotateVector({0, 0, 1}, round.ViewAngles);
}

bool RunFrame(Game& game, Services& services, double startTime) {
    Round& r = game.round;
    GameObjects& o = game.objects;
    const Uniform random = RandomOf(services);

    ++r.Frames;
    r.GameTime = static_cast<float>(services.clock.Seconds() - startTime);
    // An average over the round, not the last frame's length: 3 seconds after 150 frames give
    // 0.02. Frames was raised above, so the divisor is at least 1.
    r.FrameTime = r.GameTime / static_cast<float>(r.Frames);
    r.MsgTimer += r.FrameTime;
    if (r.MsgTimer > 2) r.MsgShow = false;
    FollowInRound(game, services);
    // Taken before MouseLook, so this frame's mouse movement reaches the weapon, the walk and the
    // camera only in the next frame.
    const D3DVECTOR dir = ViewDirection(r);
    if (!services.events.Pump()) return false;

    UpdateWeapon(r, WeaponOffset, dir, r.Frames, o, random);
    UpdateShells(r);
    if (MovePlayer(r, services.input.Keys(), dir, o)) {
        // Without this wait, an Escape still held down would satisfy a following WaitEscape at
        // once.
        WaitEscapeRelease(services);
        return false;
    }
    const MouseState mouse = services.input.Mouse();
    MouseLook(r, mouse.lX, mouse.lY, game.mouseFeel);
    FireButton(r, mouse.button0 != 0, o);
    SpinPickup(r, o);
    UpdateBot(r, o, random, game.BotStill);

    DrawFrame(game, services, dir);
    services.screen.Present();
    // For whoever follows the game: its first picture of the round is up.
    if (r.Frames == 1 && services.channel) services.channel->Reply(RoundStartedText);
    ReplyLoaded(game, services);
    return game.ClockStopped || r.GameTime < RoundLength;
}

void DrawFrame(Game& game, Services& services, const D3DVECTOR& dir) {
    Round& r = game.round;
    GameObjects& o = game.objects;
    Rv3d& rv3d = game.rv3d;
    const D3DVECTOR eye = r.EyePos;
    rv3d.SetCamera(eye, {eye.x + dir.x, eye.y + dir.y, eye.z + dir.z});

    shared::Device& device = rv3d.Dev();
    device.BeginScene();
    const shared::D3DRECT viewRect{0, 0, services.screen.Width(), services.screen.Height()};
    device.Clear(viewRect, shared::D3DCLEAR_TARGET | shared::D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f);
    rv3d.RenderObject(o.Landscape);
    if (r.weapon.WeaponState != WeaponNone) rv3d.RenderObject(o.HeldWeapon);
    for (int i = 0; i < r.shells.ShellCnt; ++i) {
        // Shell i of the round is drawn with mesh i, so ShellCnt must not exceed MaxShells, the
        // number of meshes made.
        o.Shells[static_cast<std::size_t>(i)].MoveTo(r.shells.ShellPos[i]);
        rv3d.RenderObject(o.Shells[static_cast<std::size_t>(i)]);
    }
    if (r.PickupTimer >= 20) rv3d.RenderObject(o.PickupWeapon);
    rv3d.RenderEffect(o.Blood);
    if (o.BotMesh) rv3d.RenderObject(*o.BotMesh);
    device.EndScene();

    DrawHud(r, services.screen, game.ClockStopped);
}

void DrawHud(const Round& r, Screen& screen, bool clockStopped) {
    const ScreenSize size{screen.Width(), screen.Height()};
    screen.Text(10, 10, TimeText(clockStopped ? 0 : r.GameTime), White);
    screen.Text(10, 40, Whole("Score: ", r.Score), White);
    if (r.MsgShow) screen.Text(CenterX(r.MsgText.size(), size), size.h / 2 - 200, r.MsgText, White);
    // Without a weapon there is neither a bullet count nor a cross-hair.
    if (r.weapon.WeaponState == WeaponNone) return;
    screen.Text(10, 70, Whole("Bullets: ", r.weapon.Ammo), White);
    const std::int32_t cx = size.w / 2, cy = size.h / 2;
    screen.Line(cx, cy - 10, cx, cy + 10, White);
    screen.Line(cx - 10, cy, cx + 10, cy, White);
}

std::int16_t RunGame(Game& game, Services& services) {
    const double start = services.clock.Seconds();
    // Frames and start have to begin together, since RunFrame divides the time since start by
    // Frames.
    game.round.Frames = 0;
    game.objects.BotMesh = game.objects.Bot.GetKeyFrameObj(0);
    services.events.Pump();
    while (RunFrame(game, services, start)) {
    }
    // A level taken in the frame that ended the round shows in the next one.
    ReplyLoaded(game, services);
    // The round can end while a shot's light is on.
    game.objects.MuzzleOff();
    return static_cast<std::int16_t>(std::floor(game.round.Score));
}

std::optional<std::int16_t> StartGame(Game& game, Services& services) {
    LoadFailure failure;
    if (!LoadObjects(game.objects, game.folder, game.FirstGame, failure)) {
        services.box.Show(failure.message + "\n" + failure.file.string(), MessageIcon::Critical);
        return std::nullopt;
    }
    const LevelResult level = StartLevel(game.round, game.objects, game.folder);
    // A failed level start is only reported; the round is still played.
    if (!level.ok) services.box.Show(level.message, MessageIcon::Information);
    TellUnfittedTextures(game.objects, game.round, std::cerr);
    services.input.AcquireMouse(true);
    const std::int16_t score = RunGame(game, services);
    services.input.AcquireMouse(false);
    // Cleared only after a completed round, so a failed load leaves the first-game setup to be
    // done again.
    game.FirstGame = false;
    return score;
}

}  // namespace bolto
