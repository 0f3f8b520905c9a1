// Workloads of the benchmarks: a landscape of 1 m squares (100 x 100 = 10 000 polygons)
// whose shared corners lie a little apart, a Ui that says Yes to every question, and a
// snapshot of the polygon table to start every iteration from the same scene.
#pragma once

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "editor/scene/CadModul.h"

namespace bench {

using namespace quobix;

class YesUi final : public Ui {
  public:
    Answer Message(std::string_view, Buttons, Icon, std::string_view = {}) override {
        return Answer::Yes;
    }
    std::optional<std::string> Input(std::string_view, std::string_view,
                                     std::string_view preset) override {
        return std::string(preset);
    }
    std::string FileDialog(const FileDialogRequest&) override { return {}; }
    void Busy(bool) override {}
};

struct Scene {
    YesUi ui;
    NullListener app;
    Services svc;
    std::unique_ptr<CadModul> cad;
    std::vector<Poly> snapshot;
    std::vector<Long> selection;  // beside the snapshot

    // side x rows squares (rows 0: side).
    explicit Scene(int side = 100, std::filesystem::path folder = "/tmp", int rows = 0)
        : svc{ui, app, std::move(folder)} {
        cad = std::make_unique<CadModul>();
        std::mt19937 rng(1);
        std::uniform_real_distribution<float> jitter(-0.02f, 0.02f);
        for (int z = 0; z < (rows > 0 ? rows : side); ++z)
            for (int x = 0; x < side; ++x) {
                auto h = [](int a, int b) {
                    return 0.3f * std::sin(a * 0.3f) * std::cos(b * 0.2f);
                };
                const float fx = float(x - side / 2), fz = float(z);
                AddPoly(*cad, svc, {fx, h(x, z), fz}, {fx, h(x, z + 1), fz + 1},
                        {fx + 1, h(x + 1, z + 1), fz + 1}, {fx + 1, h(x + 1, z), fz}, true, 3);
                for (auto& v : cad->Scene.Polys[cad->Scene.PolyCnt - 1].Vertex) {
                    v.x += jitter(rng);
                    v.y += jitter(rng);
                    v.z += jitter(rng);
                }
            }
        Keep();
    }
    // Selects every polygon for which pick(i) holds, and keeps that as the start.
    template <class Pick>
    void Select(Pick pick) {
        DeselectAll(cad->Scene, cad->Sel);
        for (Integer i = 0; i < cad->Scene.PolyCnt; ++i)
            if (pick(i)) SelectPoly(cad->Sel, i);
        Keep();
    }
    void Keep() {
        const Integer n = cad->Scene.PolyCnt;
        snapshot.assign(cad->Scene.Polys.begin(), cad->Scene.Polys.begin() + n);
        selection.assign(cad->Sel.Selected.begin(), cad->Sel.Selected.begin() + n);
    }
    void Restore() {
        std::copy(snapshot.begin(), snapshot.end(), cad->Scene.Polys.begin());
        std::copy(selection.begin(), selection.end(), cad->Sel.Selected.begin());
        cad->Scene.PolyCnt = static_cast<Integer>(snapshot.size());
        cad->Sel.SelPolyCnt = 0;
        for (const Long s : selection)
            cad->Sel.SelPolyCnt += s == 1;
        cad->Sel.NearPntsCnt = 0;
    }
};

}  // namespace bench
