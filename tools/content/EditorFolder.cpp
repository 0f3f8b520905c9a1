/*
 * Generates the editor's bitmaps, its texture and material lists and the landscape scene into one
 * folder, and hands that generator to StageAndInstall for the real program folder. Folders come
 * first, then bitmaps and lists, then the scene that names the two lists by path. Failures are
 * gathered in the caller's error list instead of stopping at the first, except when a folder is
 * missing.
 */
#include "tools/content/EditorFolder.h"

#include <memory>
#include <system_error>

#include "editor/scene/ObjectFiles.h"
#include "shared/formats/ListFiles.h"
#include "tools/content/BmpFile.h"
#include "tools/content/Catalogue.h"
#include "tools/content/CollectingUi.h"
#include "tools/content/Landscape.h"

namespace content {
namespace fs = std::filesystem;

bool GenerateEditorContent(const fs::path& folder, std::vector<std::string>& errors) {
    // The list may already hold entries from the caller, so success means that it has not grown
    // since this point.
    const std::size_t before = errors.size();
    std::error_code ec;
    for (const char* sub : {"Objects", shared::TexturesFolder, shared::MaterialsFolder}) {
        fs::create_directories(folder / sub, ec);
        if (ec) errors.push_back("cannot make " + (folder / sub).string() + ": " + ec.message());
    }
    // The files below are written into these folders, so going on would only add follow-up errors
    // for one cause.
    if (errors.size() != before) return false;

    const fs::path textures = folder / shared::TexturesFolder;
    for (const TextureSpec& design : Textures()) {
        std::string why;
        if (!SaveBmp(design.make(design.width, design.height), textures / design.file, why))
            errors.push_back("cannot write " + (textures / design.file).string() + ": " + why);
    }
    const fs::path texList = textures / TextureListName;
    if (!shared::WriteEditorTextureList(texList, EditorTextures()))
        errors.push_back("cannot write " + texList.string());
    const fs::path matList = folder / shared::MaterialsFolder / MaterialListName;
    if (!shared::WriteEditorMaterialList(matList, EditorMaterials()))
        errors.push_back("cannot write " + matList.string());

    // The Ui appends to the same list, so a message raised while the landscape is built also makes
    // the result false.
    CollectingUi ui(errors);
    quobix::NullListener listener;
    const quobix::Services svc{ui, listener, folder};
    auto cad = std::make_unique<CadModul>();
    BuildLandscape(*cad, svc);
    // SaveObjectFile takes no path argument; the target and the list names travel in Doc and Scene
    // and must be set before the call.
    cad->Doc.DocFile = (folder / "Objects" / LandscapeObject).string();
    cad->Scene.TexFile = texList.string();
    cad->Scene.MatFile = matList.string();
    if (!quobix::SaveObjectFile(cad->Scene, cad->Doc))
        errors.push_back("cannot write " + cad->Doc.DocFile);
    return errors.size() == before;
}

ContentReport WriteEditorFolder(const fs::path& programFolder) {
    return StageAndInstall(programFolder, GenerateEditorContent);
}

}  // namespace content
