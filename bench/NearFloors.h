// The near-point rows against a floor of the same output: a lean grid hash (cell keys
// packed into one word, open addressing, slots chained through flat arrays) doing what
// the editor's grid does, checked to leave the same scene before it is measured.
#pragma once

#include <memory>

#include "Scenes.h"

namespace bench {

// all: every polygon selected (connect near points); half: the first 5 000 selected
// (the near-point list).
void NearFloorFigures(std::shared_ptr<Scene> all, std::shared_ptr<Scene> half);

}  // namespace bench
