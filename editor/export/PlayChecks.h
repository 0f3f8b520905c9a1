// What F5 checks in the scene itself before the game starts, beyond the map's points:
// the floor lies at height 0 and covers the field, the scene has a light, and no
// one-sided standing polygon shows the player's start its invisible back. Metres, y up;
// one sentence per problem, reads the scene content only.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "editor/scene/CadModul.h"
#include "shared/rules/MapChecks.h"

namespace quobix {

// A floor vertex lies this near to its height.
inline constexpr float FloorTolerance = 0.001f;

// The lowest height of any vertex; nullopt for an empty scene.
std::optional<float> FloorHeight(const SceneContent& scene);

// The share (0 ... 1) of the field whose ground the game draws: sample points at most
// 1 m apart (at most 100 per side) covered by a triangle at height 0 seen from above.
double FloorCover(const SceneContent& scene, const std::array<D3DVECTOR, 2>& field);

// The polygons, by table index, that are standing, drawn on one side only, turn that
// side away from eye, and are seen from eye: no polygon whose drawn side faces eye lies
// in between (the far side of a box seen from outside is hidden by its near side).
std::vector<int> BacksSeenFrom(const SceneContent& scene, const D3DVECTOR& eye);

// The checks above as problems: the floor's height (else its cover), a scene without
// a light, the backs seen from the player's start (on the floor, at the eye's height).
std::vector<shared::MapProblem> ScenePlayProblems(const SceneContent& scene,
                                                  const std::array<D3DVECTOR, 2>& field,
                                                  const D3DVECTOR& playerStart);

}  // namespace quobix
