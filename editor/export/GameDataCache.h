// What "Show game data" draws for the scene as it stands: the field from the scene's
// x-z bounds, the free-spot range, the collision points generated from the walls (worked
// out again only when the polygons changed, never per picture), the last clicked ones of
// this run, the outlines where their squares stop the player and the bot, and the
// starts as "Play in Bolto" would place them (from the kept start, else the eye).
#pragma once

#include <cstdint>
#include <optional>

#include "editor/scene/CadModul.h"
#include "editor/view/GameDataDrawing.h"

namespace quobix {

class GameDataCache {
  public:
    const GameDataPicture& For(const SceneContent& scene, const SceneView& view,
                               const DocumentState& doc, const ClickResults& results);
    // How often the wall points were worked out (once per change of the polygons).
    int WallRuns() const { return wallRuns_; }

  private:
    std::optional<std::uint64_t> sceneKey_;
    std::optional<std::uint64_t> startsKey_;
    GameDataPicture picture_;
    int wallRuns_ = 0;
    std::vector<D3DVECTOR> reachOf_;  // the points the reach outlines were made for
};

// A fingerprint of the polygons' corners (count and every vertex position).
std::uint64_t SceneFingerprint(const SceneContent& scene);

}  // namespace quobix
