// The editor's scene builder on Open and Paste over an object text and, after a NUL,
// its light text (none without one): the tables stay within their limits, the
// selection count matches the selection flags, and a paste onto an opened scene never
// takes the table past its limit.
#include <algorithm>
#include <optional>
#include <string>

#include "FuzzCheck.h"
#include "editor/scene/ObjectFiles.h"

namespace {

class SilentUi final : public quobix::Ui {
  public:
    quobix::Answer Message(std::string_view, quobix::Buttons, quobix::Icon,
                           std::string_view) override {
        return quobix::Answer::Ok;
    }
    std::optional<std::string> Input(std::string_view, std::string_view,
                                     std::string_view) override {
        return std::nullopt;
    }
    std::string FileDialog(const quobix::FileDialogRequest&) override { return {}; }
    void Busy(bool) override {}
};

class QuietListener final : public quobix::Listener {
  public:
    void UpdateMenus() override {}
    void Redraw() override {}
};

void CheckTables(const quobix::CadModul& cad) {
    FUZZ_CHECK(cad.Scene.PolyCnt >= 0 && cad.Scene.PolyCnt <= quobix::MaxPolys);
    FUZZ_CHECK(cad.Scene.LightCnt >= 0 && cad.Scene.LightCnt <= quobix::MaxLights);
    int selected = 0;
    for (int i = 0; i < cad.Scene.PolyCnt; ++i)
        selected += cad.Sel.Selected[i] == 1;
    FUZZ_CHECK(selected == cad.Sel.SelPolyCnt);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = FuzzText(data, size);
    const std::size_t split = input.find('\0');
    const std::string_view object = input.substr(0, split);
    std::optional<std::string_view> lights;
    if (split != std::string_view::npos) lights = input.substr(split + 1);

    static SilentUi ui;
    static QuietListener listener;
    static const quobix::Services svc{ui, listener, "/nonexistent-fuzz-program"};
    static quobix::CadModul cad;
    const std::string path = "/nonexistent-fuzz-program/Objects/Fuzz.obj";

    quobix::ResetInteraction(cad.Scene, cad.Sel, cad.Click);  // as Open does before reading
    const shared::ReadReport opened = quobix::OpenObjectText(cad, svc, object, lights, path);
    CheckTables(cad);
    FUZZ_CHECK(cad.Scene.PolyCnt == opened.taken);
    FUZZ_CHECK(cad.Doc.Saved && cad.Doc.DocFile == path);
    const int before = cad.Scene.PolyCnt;
    const shared::ReadReport pasted = quobix::PasteObjectText(cad, svc, object, lights, path);
    CheckTables(cad);
    FUZZ_CHECK(cad.Scene.PolyCnt == std::min(before + pasted.taken, quobix::MaxPolys));
    FUZZ_CHECK(cad.Sel.SelPolyCnt == pasted.taken);
    return 0;
}
