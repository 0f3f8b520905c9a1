// The commands of the "Bolto" menu: "Save as Bolto map..." checks the scene before
// it shows SaveAsBO, "Restore original Bolto map..." shows RestoreBO, "Info..."
// says what the game is.
#pragma once

#include "editor/export/SaveAsBO.h"
#include "editor/scene/CadModul.h"
#include "editor/ui/Forms.h"

namespace quobix {

inline constexpr const char* BoltoInfoTitle = "Bolto Info";
extern const char* const BoltoInfoText;

void BOSaveAsBoltoMap(CadModul& cad, Forms& forms);
void BORestoreOriginalMap(Forms& forms);
void BOInfo(CadModul& cad);

}  // namespace quobix
