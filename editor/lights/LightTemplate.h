// Start values of a new light and a new material. The light editor works in
// 0-255 colour units and radians (theta 1.57075, phi 3.1415); the preview and the
// material editor copy from here as well. Both values are fixed for the run.
#pragma once

#include "shared/math/Records.h"

namespace quobix {

const shared::D3DLIGHT7& LightTemplate();
const shared::D3DMATERIAL7& MatTemplate();

}  // namespace quobix
