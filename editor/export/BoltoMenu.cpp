/*
 * Checks whether the scene can become a Bolto map and opens the forms of the menu. SceneFitsGame
 * stops at the first condition not met and shows one message, so a scene with two problems reveals
 * the second on the next try. The save command touches the selection and shows its form only after
 * that check has passed.
 */
#include "editor/export/BoltoMenu.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "editor/export/MapChecks.h"
#include "shared/files/Paths.h"

namespace quobix {

const char* const BoltoInfoText =
    "Bolto is a 3D first person shooter by the author of Quobix. It comes together with "
    "Quobix: its program folder \"bolto\" lies beside the one of Quobix.\n\n"
    "With the functions of this menu you can create your own levels for Bolto: save the "
    "actual 3d map as Bolto map, play it, and restore the original Bolto map whenever you "
    "like.\n\n"
    "Halvard\n"
    "Questions and ideas are welcome through the project that maintains Quobix and Bolto.";

bool SceneFitsGame(const SceneContent& scene, Ui& ui) {
    if (scene.TexFile.empty()) {
        ui.Message(
            "You have to set a texture file before the map can be saved in the Bolto file "
            "format. You can do this by clicking on \"Assign textures and materials to "
            "polygons...\" in the \"Edit 3d scene\" menu after selecting polygons.",
            Buttons::Ok, Icon::Information);
        return false;
    }
    // When no title comes back, the name is compared as it stands.
    std::string mat = shared::FileTitle(scene.MatFile);
    if (mat.empty()) mat = scene.MatFile;
    // Makes the comparison ignore case, so "GLOBAL.MAT" passes. The unsigned char matters: tolower
    // is undefined for negative char values.
    std::transform(mat.begin(), mat.end(), mat.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (mat != "global.mat") {
        ui.Message(
            "You have to use the Global.mat material file before the map can be saved in "
            "the Bolto file format. You can do this by clicking on \"Assign textures and "
            "materials to polygons...\" in the \"Edit 3d scene\" menu after selecting "
            "polygons.",
            Buttons::Ok, Icon::Information);
        return false;
    }
    // The limit itself is allowed: a map with exactly GameMaxPolys polygons passes.
    if (scene.PolyCnt > GameMaxPolys) {
        ui.Message("Bolto can only load maps of up to " + std::to_string(GameMaxPolys) +
                       " polygons, and this map has " + std::to_string(scene.PolyCnt) +
                       ". Please reduce the number of polygons before you save the map in the "
                       "Bolto file format.",
                   Buttons::Ok, Icon::Information);
        return false;
    }
    return true;
}

void BOSaveAsBoltoMap(const SceneContent& scene, Selection& sel, const Services& svc,
                      Forms& forms) {
    // Leaving here keeps the user's selection, so polygons can be assigned right after the
    // message.
    if (!SceneFitsGame(scene, svc.ui)) return;
    // The selection is cleared first, so that the menus and the view are refreshed from the new
    // state before the form appears.
    DeselectAll(scene, sel);
    svc.app.UpdateMenus();
    svc.app.Redraw();
    forms.ShowForm(FormId::SaveAsBO);
}

void BORestoreOriginalMap(Forms& forms) {
    forms.ShowForm(FormId::RestoreBO);
}

void BOInfo(Ui& ui) {
    ui.Message(BoltoInfoText, Buttons::Ok, Icon::Information, BoltoInfoTitle);
}

}  // namespace quobix
