/*
 * Puts a game folder's kept files back and reports how that went. The click handler validates the
 * folder, requires a backup in it, hides the dialog, finishes any interrupted file set, then
 * restores and shows one message.
 */
#include "editor/export/RestoreBO.h"

#include <system_error>

#include "editor/export/Backup.h"
#include "shared/files/FileSets.h"
#include "shared/files/Paths.h"

namespace quobix {

RestoreBO::RestoreBO(CadModul& cad, const Services& svc, Forms& forms, GameDirMemory& memory)
    : GameDirForm(cad, svc, memory), forms_(forms) {}

void RestoreBO::CancelButtClick() {
    forms_.HideForm(FormId::RestoreBO);
}

void RestoreBO::RestoreButtClick() {
    if (!CheckGameDir()) return;
    std::error_code ec;
    const std::filesystem::path gameDir = TakeGameDir();
    // Without a backup folder there is nothing to put back; returning before HideForm leaves the
    // dialog open for another folder.
    if (!std::filesystem::is_directory(shared::ResolvePath(gameDir / BackupFolderName), ec)) {
        svc_.ui.Message("You are already using the original Bolto map!", Buttons::Ok,
                        Icon::Information);
        return;
    }
    forms_.HideForm(FormId::RestoreBO);

    std::vector<std::string> failures;
    {
        // The block ends the busy cursor before either result message appears.
        BusyCursor busy(svc_.ui);
        // The list name is read from the game's files as a finished or rolled back set left them.
        cad_.Doc.Recovered.Add(shared::RecoverFileSets(gameDir));
        // An empty list means success; otherwise each entry names one failed step.
        failures = RestoreGameFiles(gameDir, LandscapeListName(gameDir));
    }
    if (!failures.empty()) {
        std::string text = "The original map could not be restored completely. These steps failed:";
        for (const auto& step : failures)
            text += "\n- " + step;
        svc_.ui.Message(text + "\nThe Backup folder was kept, so you can restore again.",
                        Buttons::Ok, Icon::Critical);
        return;
    }
    svc_.ui.Message("The original map was sucessfully restored.", Buttons::Ok, Icon::Information);
}

}  // namespace quobix
