// The commands of the "Bolto" menu: "Save as Bolto map..." checks the scene before
// it shows SaveAsBO ("Play in Bolto" is PlayInBolto), "Restore original Bolto map..." shows
// RestoreBO, "Info..." says what the game is.
#pragma once

#include "editor/export/SaveAsBO.h"
#include "editor/scene/CadModul.h"
#include "editor/ui/Forms.h"

namespace quobix {

inline constexpr const char* BoltoInfoTitle = "Bolto Info";
extern const char* const BoltoInfoText;

// The menu checks of "Save as Bolto map..." and "Play in Bolto": a texture list, the
// Global.mat material list, the game's polygon limit. Shows what is missing; false then.
bool SceneFitsGame(const SceneContent& scene, Ui& ui);
void BOSaveAsBoltoMap(const SceneContent& scene, Selection& sel, const Services& svc, Forms& forms);
void BORestoreOriginalMap(Forms& forms);
void BOInfo(Ui& ui);

}  // namespace quobix
