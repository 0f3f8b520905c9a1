/*
 * Generates the game's bitmaps, lists, model scenes, default level and menu pictures into one
 * folder, and passes that generator to StageAndInstall. The helpers share one error list and
 * append to it, so a failed file does not stop the rest and the final count decides the result.
 * The default level takes a detour: the editor's content is generated into a temporary sub-folder,
 * exported from there in the game layout, and the sub-folder is deleted before the function
 * returns.
 */
#include "tools/content/GameFolder.h"

#include <memory>
#include <system_error>

#include "editor/export/GameLevel.h"
#include "editor/scene/ObjectFiles.h"
#include "shared/formats/LevelFiles.h"
#include "shared/formats/ListFiles.h"
#include "tools/content/BmpFile.h"
#include "tools/content/Catalogue.h"
#include "tools/content/CollectingUi.h"
#include "tools/content/EditorFolder.h"
#include "tools/content/Landscape.h"
#include "tools/content/Level.h"
#include "tools/content/Models.h"

namespace content {
namespace fs = std::filesystem;
namespace {

void WriteBitmap(const Bitmap& bitmap, const fs::path& path, std::vector<std::string>& errors) {
    std::string why;
    // A bitmap that cannot be written is reported here only; callers get no result and carry on
    // with the next file.
    if (!SaveBmp(bitmap, path, why)) errors.push_back("cannot write " + path.string() + ": " + why);
}

// Builds one scene with `build` and saves it at objectPath naming the two lists.
void SaveScene(const fs::path& programFolder, const fs::path& objectPath,
               const std::string& textureList,
               void (*build)(quobix::CadModul&, const quobix::Services&),
               std::vector<std::string>& errors) {
    CollectingUi ui(errors);
    quobix::NullListener listener;
    const quobix::Services svc{ui, listener, programFolder};
    // Each call starts from a new CadModul, so nothing of one model's scene carries over into the
    // next.
    auto cad = std::make_unique<quobix::CadModul>();
    build(*cad, svc);
    // Set after the build and before saving, because SaveObjectFile is given only the scene and
    // the document.
    cad->Doc.DocFile = objectPath.string();
    cad->Scene.TexFile = (programFolder / shared::TexturesFolder / textureList).string();
    cad->Scene.MatFile = (programFolder / shared::MaterialsFolder / MaterialListName).string();
    if (!quobix::SaveObjectFile(cad->Scene, cad->Doc))
        errors.push_back("cannot write " + cad->Doc.DocFile);
}

}  // namespace

bool WriteDefaultLevel(const fs::path& editorFolder, const fs::path& gameFolder,
                       std::vector<std::string>& errors) {
    const std::size_t before = errors.size();
    CollectingUi ui(errors);
    quobix::NullListener listener;
    const quobix::Services svc{ui, listener, editorFolder};
    auto cad = std::make_unique<quobix::CadModul>();
    BuildLandscape(*cad, svc);
    // Both lists are named by their place in the editor folder, not the game folder, since the
    // export starts from the editor's files.
    cad->Scene.TexFile = (editorFolder / shared::TexturesFolder / TextureListName).string();
    cad->Scene.MatFile = (editorFolder / shared::MaterialsFolder / MaterialListName).string();
    // Each returned string is worded to follow "cannot", and an export without failures adds
    // nothing.
    for (const std::string& failure : quobix::WriteGameLevel(
             cad->Scene, svc.ProgramFolder, MapPointsOf(DefaultLevel()), gameFolder))
        errors.push_back("cannot " + failure);
    return errors.size() == before;
}

bool GenerateGameContent(const fs::path& folder, std::vector<std::string>& errors) {
    // Compared again at the end, so entries the caller already had do not count as failures of
    // this run.
    const std::size_t before = errors.size();
    std::error_code ec;
    for (const char* sub :
         {"Objects", shared::TexturesFolder, shared::MaterialsFolder, shared::DataFolder}) {
        fs::create_directories(folder / sub, ec);
        if (ec) errors.push_back("cannot make " + (folder / sub).string() + ": " + ec.message());
    }
    if (errors.size() != before) return false;

    const fs::path textures = folder / shared::TexturesFolder;
    // Only the landscape's bitmaps are written here; their list in the game layout comes from the
    // level export further down.
    for (const TextureSpec& design : Textures())
        WriteBitmap(design.make(design.width, design.height), textures / design.file, errors);
    for (const ModelTextureList& list : ModelTextureLists()) {
        std::vector<std::string> names;
        for (const BitmapSpec& bitmap : list.bitmaps) {
            WriteBitmap(bitmap.make(bitmap.width, bitmap.height), textures / bitmap.file, errors);
            // The name is added even when its bitmap could not be written, so the later names keep
            // their positions in the list.
            names.emplace_back(bitmap.file);
        }
        if (!shared::WriteGameTextureList(textures / list.name, names))
            errors.push_back("cannot write " + (textures / list.name).string());
    }
    const fs::path materials = folder / shared::MaterialsFolder / MaterialListName;
    if (!shared::WriteGameMaterialList(materials, GameMaterials()))
        errors.push_back("cannot write " + materials.string());

    for (const Model& model : Models())
        SaveScene(folder, folder / "Objects" / model.object, model.textureList, model.build,
                  errors);

    // The level comes from the editor's own default scene, exported as the editor does.
    const fs::path scene = folder / ".editor-scene";
    // The export runs only on complete editor content. Its return value can be dropped because its
    // failures are already in the shared list.
    if (GenerateEditorContent(scene, errors)) WriteDefaultLevel(scene, folder, errors);
    // This has to happen before returning: InstallFiles walks the whole staging tree and would
    // install the temporary scene along with the game's files.
    fs::remove_all(scene, ec);

    const fs::path data = folder / shared::DataFolder;
    WriteBitmap(BackgroundPicture(BackgroundWidth, BackgroundHeight), data / BackgroundPictureName,
                errors);
    WriteBitmap(TitlePicture(TitleWidth, TitleHeight), data / TitlePictureName, errors);
    // True only if no step since the start added an error, the pictures included.
    return errors.size() == before;
}

ContentReport WriteGameFolder(const fs::path& programFolder) {
    return StageAndInstall(programFolder, GenerateGameContent);
}

}  // namespace content
