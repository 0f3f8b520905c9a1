// What a geometry figure leaves in the scene (polygons field by field, selection, counts,
// near points, the scene centre), to check once before the runs that a baseline gives
// the same output as ours; a baseline that does not is reported instead of measured.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Figures.h"
#include "Scenes.h"

namespace bench {

struct Outcome {
    std::vector<Poly> polys;
    std::vector<Long> selected;
    Integer polyCnt = 0, selPolyCnt = 0, nearCnt = 0;
    std::vector<NearPnt> near;
    D3DVECTOR centre{};
    bool centreValid = false;

    explicit Outcome(const CadModul& cad)
        : polys(cad.Scene.Polys.begin(), cad.Scene.Polys.begin() + cad.Scene.PolyCnt),
          selected(cad.Sel.Selected.begin(), cad.Sel.Selected.begin() + cad.Scene.PolyCnt),
          polyCnt(cad.Scene.PolyCnt),
          selPolyCnt(cad.Sel.SelPolyCnt),
          nearCnt(cad.Sel.NearPntsCnt),
          near(cad.Sel.NearPnts.begin(), cad.Sel.NearPnts.begin() + std::max<int>(0, nearCnt)),
          centre(cad.View.SceneCentre),
          centreValid(cad.View.SceneCentreValid) {}

    static bool Same(const D3DVERTEX& a, const D3DVERTEX& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.nx == b.nx && a.ny == b.ny &&
               a.nz == b.nz && a.tu == b.tu && a.tv == b.tv;
    }
    static bool Same(const Poly& a, const Poly& b) {
        for (int v = 0; v < 6; ++v)
            if (!Same(a.Vertex[v], b.Vertex[v])) return false;
        return a.TexIndex == b.TexIndex && a.TexAlign == b.TexAlign && a.MatIndex == b.MatIndex &&
               a.Visibility == b.Visibility;
    }
    friend bool operator==(const Outcome& a, const Outcome& b) {
        if (a.polyCnt != b.polyCnt || a.selPolyCnt != b.selPolyCnt || a.nearCnt != b.nearCnt ||
            a.selected != b.selected || a.centreValid != b.centreValid ||
            (a.centreValid && !(a.centre == b.centre)))
            return false;
        for (std::size_t i = 0; i < a.polys.size(); ++i)
            if (!Same(a.polys[i], b.polys[i])) return false;
        for (std::size_t n = 0; n < a.near.size(); ++n)
            if (!(a.near[n].Pnt == b.near[n].Pnt) || a.near[n].Weight != b.near[n].Weight)
                return false;
        return true;
    }
};

using Work = std::function<void(CadModul&, const Services&)>;

// A baseline that works on the state alone.
inline Work StateOnly(void (*work)(CadModul&)) {
    return [work](CadModul& cad, const Services&) { work(cad); };
}

// Runs ours and the baseline once each from the scene's start, then restores it.
inline bool SameOutcome(Scene& scene, const Work& prepare, const Work& ours, const Work& floor) {
    scene.Restore();
    prepare(*scene.cad, scene.svc);
    ours(*scene.cad, scene.svc);
    const Outcome a(*scene.cad);
    scene.Restore();
    prepare(*scene.cad, scene.svc);
    floor(*scene.cad, scene.svc);
    const Outcome b(*scene.cad);
    scene.Restore();
    return a == b;
}

// Geometry figures start every iteration from the same table (outside the timing).
inline Body OnScene(std::shared_ptr<Scene> scene, Work prepare, Work work) {
    return [scene, prepare, work](benchmark::State& state) {
        for (auto _ : state) {
            state.PauseTiming();
            scene->Restore();
            prepare(*scene->cad, scene->svc);
            state.ResumeTiming();
            work(*scene->cad, scene->svc);
        }
    };
}

// A figure whose baseline is the floor for the same output: checked before the runs; a
// floor that leaves another scene is not measured and a line says so.
inline void AddFloorFigure(const std::string& name, Goal goal, double target,
                           const std::string& baselineDoes, std::shared_ptr<Scene> scene,
                           const Work& prepare, const Work& ours, const Work& floor) {
    if (SameOutcome(*scene, prepare, ours, floor)) {
        AddFigure(name, goal, target, OnScene(scene, prepare, ours),
                  OnScene(scene, prepare, floor));
        DescribeBaseline(name, baselineDoes);
    } else {
        AddLine(name + ": NOT MEASURED, the baseline's output differs from ours");
    }
}

}  // namespace bench
