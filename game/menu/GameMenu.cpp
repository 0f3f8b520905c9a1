/*
 * Runs the menu around the rounds: each pass pumps events, steps the menu and, once something is
 * chosen, shows that screen or plays the round before it returns to the menu. MenuScreens does the
 * drawing, and WaitEscapeOrLevel holds a still screen until something ends it. A level from the
 * editor can arrive in the menu or on a still screen; either way it becomes a start flag that
 * leads straight into a round. The loop ends on a quit, a failed round or the menu's exit.
 */
#include "game/menu/GameMenu.h"

#include <vector>

#include "game/play/Game.h"
#include "game/play/Highscore.h"
#include "game/play/Menu.h"
#include "game/play/Texts.h"

namespace bolto {
namespace {

class MenuScreens {
  public:
    explicit MenuScreens(MenuContext& context) : c_(context), screen_(context.services.screen) {}

    // The background stretched over the screen; white without a picture.
    void ShowBackground() {
        // The loader is cleared after one try, so a picture that failed to load is not read again
        // at each redraw. The result stays in the context.
        if (!c_.background && c_.loadBackground) {
            c_.background = c_.loadBackground();
            c_.loadBackground = nullptr;
        }
        if (c_.background) {
            screen_.StretchBitmap(*c_.background);
        } else {
            static const shared::RgbaImage white{1, 1, {255, 255, 255, 255}};
            screen_.StretchBitmap(white);
        }
        screen_.Present();
    }

    // Texts drawn straight onto the visible picture.
    void Show(const std::vector<ScreenText>& texts) {
        for (const ScreenText& t : texts)
            screen_.Text(t.x, t.y, t.text, t.colour);
        screen_.Present();
    }

    ScreenSize Size() const { return {screen_.Width(), screen_.Height()}; }

  private:
    MenuContext& c_;
    Screen& screen_;
};

enum class StillEnd { Escape, Quit, Level };

// The highscore or the credits until Escape, a quit or a level from the editor.
StillEnd WaitEscapeOrLevel(MenuContext& context) {
    Services& s = context.services;
    while (s.events.Pump()) {
        if (context.round.TakeLevel()) return StillEnd::Level;
        if (IsKeyDown(s.input.Keys(), KeyEscape)) return StillEnd::Escape;
        if (s.events.WaitForEvent()) s.screen.Present();
    }
    return StillEnd::Quit;
}

}  // namespace

MenuEnd RunMainMenu(MenuContext& context) {
    Services& s = context.services;
    MenuScreens screens(context);
    MainMenu menu;
    bool woken = false;  // an event came in since the last picture
    bool startAtOnce = context.startAtOnce;
    while (true) {
        const KeyState& keys = s.input.Keys();
        if (!s.events.Pump()) return MenuEnd::Quit;
        int chosen = menu.Step(keys);
        // A waiting level overrides whatever the menu chose in this pass.
        if (context.round.TakeLevel()) startAtOnce = true;
        // Kept apart because startAtOnce is cleared just below, while the drawing further down
        // still has to know that the background and the loading screen are to be skipped.
        const bool atOnce = startAtOnce;
        if (startAtOnce) {
            chosen = MenuStartGame;
            startAtOnce = false;
        } else if (menu.redraw) {
            screens.ShowBackground();
            screens.Show(menu.Draw(screens.Size()));
        } else if (woken) {
            // The menu itself has not changed, so the picture is only presented again.
            s.screen.Present();
        }
        if (chosen < 0) {
            // Nothing to draw until input comes in.
            woken = s.events.WaitForEvent();
            continue;
        }
        woken = false;
        if (!atOnce) screens.ShowBackground();
        StillEnd still = StillEnd::Escape;
        switch (chosen) {
            case MenuStartGame: {
                if (!atOnce) screens.Show(LoadingScreen(screens.Size()));
                const std::optional<std::int16_t> score = context.round.Play();
                // No score means the round failed; this returns before the highscore file is
                // touched.
                if (!score) return MenuEnd::Fatal;
                screens.ShowBackground();
                // Tested before the score is entered, so a quit during the round leaves the
                // highscore file as it was.
                if (s.events.QuitRequested()) return MenuEnd::Quit;
                const ScoreEntry entry =
                    EnterScoreInFile(context.programFolder, context.name, *score);
                screens.ShowBackground();
                screens.Show(HighscoreScreen(entry.table, *score, true, entry.rank, !entry.written,
                                             screens.Size()));
                still = WaitEscapeOrLevel(context);
                break;
            }
            case MenuHighscore:
                screens.Show(HighscoreScreen(ReadHighscore(context.programFolder), 0, false, 0,
                                             false, screens.Size()));
                still = WaitEscapeOrLevel(context);
                break;
            case MenuCredits:
                screens.Show(CreditsScreen(screens.Size()));
                still = WaitEscapeOrLevel(context);
                break;
            default:
                return MenuEnd::Exit;
        }
        if (still == StillEnd::Quit) return MenuEnd::Quit;
        // After Level the next pass replaces the menu's choice with MenuStartGame and does not
        // draw the menu; after Escape the flag is false and redraw brings the menu back over the
        // still screen.
        startAtOnce = still == StillEnd::Level;
        menu.redraw = true;
    }
}

}  // namespace bolto
