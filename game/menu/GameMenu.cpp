#include "game/menu/GameMenu.h"

#include "game/menu/PlayScreens.h"

namespace bolto {
namespace {

Rgb RgbOf(std::uint32_t colour) {
    return Rgb{static_cast<std::uint8_t>(colour >> 16), static_cast<std::uint8_t>(colour >> 8),
               static_cast<std::uint8_t>(colour)};
}

class MenuScreens {
  public:
    explicit MenuScreens(MenuContext& context) : c_(context), screen_(context.services.screen) {}

    // The background stretched over the screen; white without a picture.
    void ShowBackground() {
        if (c_.background) {
            screen_.StretchBitmap(*c_.background);
        } else {
            static const shared::RgbaImage white{1, 1, {255, 255, 255, 255}};
            screen_.StretchBitmap(white);
        }
        screen_.Present();
    }

    // Texts drawn straight onto the visible picture.
    void Show(const PlacedTexts& texts) {
        for (const PlacedText& t : texts)
            screen_.Text(t.x, t.y, t.text, RgbOf(t.colour));
        screen_.Present();
    }

    // Until Escape is down; false when the program is asked to quit.
    bool WaitEscape() {
        while (true) {
            if (!c_.services.events.Pump()) return false;
            if (IsKeyDown(c_.services.input.Keys(), KeyEscape)) return true;
            screen_.Present();
        }
    }

    std::int32_t W() const { return screen_.Width(); }
    std::int32_t H() const { return screen_.Height(); }

  private:
    MenuContext& c_;
    Screen& screen_;
};

}  // namespace

MenuEnd RunMainMenu(MenuContext& context) {
    Services& s = context.services;
    MenuScreens screens(context);
    MenuLines menu;
    bool firstGame = true;
    while (true) {
        const KeyState& keys = s.input.Keys();
        if (!s.events.Pump()) return MenuEnd::Quit;
        const int chosen = menu.Step(keys.data());
        if (menu.RedrawWanted()) {
            screens.ShowBackground();
            screens.Show(menu.Draw(screens.W(), screens.H()));
        } else {
            s.screen.Present();
        }
        if (chosen < 0) continue;
        screens.ShowBackground();
        switch (chosen) {
            case MenuLineStart: {
                screens.Show(LoadingTexts(screens.W(), screens.H()));
                if (!context.round.Load(firstGame)) return MenuEnd::Fatal;
                s.input.AcquireMouse(true);
                const std::int16_t score = context.round.Run();
                screens.ShowBackground();
                s.input.AcquireMouse(false);
                firstGame = false;
                if (s.events.QuitRequested()) return MenuEnd::Quit;
                const PlacedTexts table =
                    EnterScoreTexts(context.programFolder, context.name, score, context.writer,
                                    screens.W(), screens.H());
                screens.ShowBackground();
                screens.Show(table);
                if (!screens.WaitEscape()) return MenuEnd::Quit;
                break;
            }
            case MenuLineHighscore:
                screens.Show(HighscoreTexts(context.programFolder, screens.W(), screens.H()));
                if (!screens.WaitEscape()) return MenuEnd::Quit;
                break;
            case MenuLineCredits:
                screens.Show(CreditsTexts(screens.W(), screens.H()));
                if (!screens.WaitEscape()) return MenuEnd::Quit;
                break;
            default:
                return MenuEnd::Exit;
        }
        menu.AskRedraw();
    }
}

}  // namespace bolto
