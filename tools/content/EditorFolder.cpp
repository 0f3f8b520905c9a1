#include "tools/content/EditorFolder.h"

#include <memory>
#include <system_error>

#include "editor/scene/ObjectFiles.h"
#include "shared/ListFiles.h"
#include "tools/content/BmpFile.h"
#include "tools/content/Catalogue.h"
#include "tools/content/Landscape.h"

namespace content {
namespace fs = std::filesystem;
namespace {

// The generators talk to the user only when something went wrong; here that is an error.
class CollectingUi : public quobix::Ui {
  public:
    explicit CollectingUi(std::vector<std::string>& errors) : errors_(errors) {}
    quobix::Answer Message(std::string_view text, quobix::Buttons, quobix::Icon,
                           std::string_view) override {
        errors_.emplace_back(text);
        return quobix::Answer::Ok;
    }
    std::optional<std::string> Input(std::string_view, std::string_view,
                                     std::string_view) override {
        return std::nullopt;
    }
    std::string FileDialog(const quobix::FileDialogRequest&) override { return {}; }
    void Busy(bool) override {}

  private:
    std::vector<std::string>& errors_;
};

}  // namespace

bool GenerateEditorContent(const fs::path& folder, std::vector<std::string>& errors) {
    const std::size_t before = errors.size();
    std::error_code ec;
    for (const char* sub : {"Objects", shared::TexturesFolder, shared::MaterialsFolder}) {
        fs::create_directories(folder / sub, ec);
        if (ec) errors.push_back("cannot make " + (folder / sub).string() + ": " + ec.message());
    }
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

    CollectingUi ui(errors);
    quobix::NullListener listener;
    auto cad = std::make_unique<CadModul>(ui, listener, folder);
    BuildLandscape(*cad);
    cad->DocFile = (folder / "Objects" / LandscapeObject).string();
    cad->TexFile = texList.string();
    cad->MatFile = matList.string();
    if (!quobix::SaveObjectFile(*cad)) errors.push_back("cannot write " + cad->DocFile);
    return errors.size() == before;
}

ContentReport WriteEditorFolder(const fs::path& programFolder) {
    ContentReport report;
    const fs::path staging = programFolder / ".make_content-new";
    std::error_code ec;
    fs::remove_all(staging, ec);
    if (!GenerateEditorContent(staging, report.errors)) {
        fs::remove_all(staging, ec);
        return report;
    }
    report.install = InstallFiles(staging, programFolder);
    report.errors = report.install.errors;
    return report;
}

}  // namespace content
