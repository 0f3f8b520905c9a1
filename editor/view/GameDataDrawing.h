// The game's data drawn over a wire-frame model at floor height: the field, the range
// where the game places the MG and the bot anew, the two bonus places, the squares of
// the collision points (generated and clicked) at the shot's half side, the outlines
// where they stop the player and the bot, the three starts with their look direction
// and the kept play start. What to draw is worked out elsewhere (GameDataCache);
// metres, twips.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "editor/scene/CadModul.h"
#include "editor/view/Canvas.h"
#include "editor/view/SquareOutline.h"
#include "shared/rules/GameRules.h"

namespace quobix {

struct GameDataPicture {
    shared::XzRect field;
    std::optional<shared::XzRect> freeSpots;  // none: the field leaves no room
    std::vector<D3DVECTOR> generated;         // along the walls
    std::vector<D3DVECTOR> clicked;           // the last export's collision points of this run
    std::vector<XzSegment> playerReach;       // around every point at the player's half side
    std::vector<XzSegment> botReach;          // and at the bot's
    shared::Starts starts;
    std::array<float, 2> headings{};  // player, bot
    // Bolto > "Set play start here": the place and heading kept.
    struct Kept {
        D3DVECTOR position;
        float heading = 0;
    };
    std::optional<Kept> kept;
};

inline constexpr Colour FieldColour{0, 128, 0};
inline constexpr Colour FreeSpotColour{0, 160, 160};
inline constexpr Colour BonusColour{255, 0, 255};
inline constexpr Colour GeneratedColour{192, 96, 0};
inline constexpr Colour ClickedColour{128, 0, 128};
inline constexpr Colour StartColour{96, 96, 96};
inline constexpr Colour PlayerReachColour{200, 0, 0};
inline constexpr Colour BotReachColour{128, 128, 0};
inline constexpr Colour KeptStartColour{0, 160, 255};

// Half side of a collision point's square as drawn: the one that stops shots.
inline constexpr float DrawnPointHalfSide = shared::ShotHalfSide;
inline constexpr float StartHalfSide = 0.5f;  // the start's mark
inline constexpr float LookLength = 3;        // metres of the look direction's line
inline constexpr float KeptHalfSide = 0.8f;   // the kept start's cross

// Draws with the copy pen over what the view shows; lines behind the eye are left out.
void DrawGameData(SceneView& view, const EditorSettings& settings, Canvas& canvas,
                  const GameDataPicture& data);

}  // namespace quobix
