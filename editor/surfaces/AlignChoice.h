// The texture alignment that suits the selected polygons, offered when none of them
// has one yet: on standing polygons the one that puts the texture's top up (its v
// running down the polygon), on lying ones "Normal". Alignments are TexAlign values.
#pragma once

#include "editor/scene/CadModul.h"

namespace quobix {

// 0 ... 3; -1 when nothing is selected.
Integer SuitedTexAlign(const SceneContent& scene, const Selection& sel);
// The same for the one polygon index.
Integer SuitedTexAlignOf(const SceneContent& scene, Integer index);

}  // namespace quobix
