#include "editor/scene/UndoHistory.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace quobix {
namespace {

// Two polygons alike bit for bit (a NaN equals itself).
bool SameScene(const Poly& a, const Poly& b) {
    return std::memcmp(a.Vertex, b.Vertex, sizeof a.Vertex) == 0 && a.TexIndex == b.TexIndex &&
           a.TexAlign == b.TexAlign && a.MatIndex == b.MatIndex && a.Visibility == b.Visibility;
}

Integer Clamped(Integer count, int limit) {
    return static_cast<Integer>(std::clamp<int>(count, 0, limit));
}

Integer PolyCount(const SceneContent& scene) {
    return Clamped(scene.PolyCnt, MaxPolys);
}

Integer LightCount(const SceneContent& scene) {
    return Clamped(scene.LightCnt, MaxLights);
}

// The runs of indices below max(baseCount, liveCount) where the two sides differ (an
// entry on one side only differs too), with the base side's entries.
template <class T, class Change, class Live, class Same>
void DiffTable(const std::vector<T>& base, Integer liveCount, const Live& live, const Same& same,
               Change& change) {
    const auto baseCount = static_cast<Integer>(base.size());
    const int end = std::max<int>(baseCount, liveCount);
    change.count = baseCount;
    int i = 0;
    while (i < end) {
        auto differs = [&](int k) {
            if ((k < baseCount) != (k < liveCount)) return true;
            return !same(base[static_cast<std::size_t>(k)], live(k));
        };
        if (!differs(i)) {
            ++i;
            continue;
        }
        const int start = i;
        while (i < end && differs(i))
            ++i;
        change.runs.push_back({static_cast<Integer>(start), static_cast<Integer>(i - start)});
        for (int k = start; k < std::min<int>(i, baseCount); ++k)
            change.items.push_back(base[static_cast<std::size_t>(k)]);
    }
}

// Writes the change's entries into the table and takes the table's entries of the same
// runs in exchange; the counts change places too.
template <class Change, class Get, class Set>
void SwapTable(Change& change, Integer& liveCount, const Get& get, const Set& set) {
    decltype(change.items) taken;
    std::size_t next = 0;
    for (const auto& run : change.runs) {
        const int end = run.start + run.length;
        for (int k = run.start; k < std::min<int>(end, liveCount); ++k)
            taken.push_back(get(k));
        for (int k = run.start; k < std::min<int>(end, change.count); ++k)
            set(k, change.items[next++]);
    }
    change.items = std::move(taken);
    std::swap(change.count, liveCount);
}

std::vector<Integer> SelectedPolys(const SceneContent& scene, const Interaction& sel) {
    std::vector<Integer> selected;
    for (int i = 0; i < PolyCount(scene); ++i)
        if (sel.Selected[i] == 1) selected.push_back(static_cast<Integer>(i));
    return selected;
}

}  // namespace

UndoHistory::UndoHistory(CadModul& cad, UndoLimits limits)
    : cad_(cad), limits_(limits), docNumber_(cad.Doc.DocNumber) {
    Rebase();
    if (cad_.Doc.Saved) savedPos_ = pos_;
}

UndoHistory::Step UndoHistory::Diff() const {
    Step step;
    DiffTable(
        basePolys_, PolyCount(cad_.Scene),
        [this](int k) -> const Poly& { return cad_.Scene.Polys[k]; }, SameScene, step.polys);
    DiffTable(
        baseLights_, LightCount(cad_.Scene),
        [this](int k) {
            return LightEntry{cad_.Scene.Lights[k], cad_.Scene.LightOn[k]};
        },
        [](const LightEntry& a, const LightEntry& b) {
            return a.on == b.on && std::memcmp(&a.light, &b.light, sizeof a.light) == 0;
        },
        step.lights);
    if (baseTex_ != cad_.Scene.TexFile) step.texFile = baseTex_;
    if (baseMat_ != cad_.Scene.MatFile) step.matFile = baseMat_;
    return step;
}

bool UndoHistory::Checkpoint() {
    if (cad_.Doc.DocNumber != docNumber_) {
        docNumber_ = cad_.Doc.DocNumber;
        const bool hadSteps = CanUndo() || CanRedo();
        Clear();
        return hadSteps;
    }
    bool moved = false;
    Step step = Diff();
    if (!step.polys.runs.empty() || !step.lights.runs.empty() || step.texFile || step.matFile) {
        for (std::size_t i = 0; i < basePolys_.size(); ++i)
            if (baseSelected_[i] == 1) step.selection.push_back(static_cast<Integer>(i));
        for (const Step& dropped : redo_)
            bytes_ -= dropped.bytes;
        redo_.clear();
        if (savedPos_ && *savedPos_ > pos_) savedPos_.reset();  // that state can't come back
        if (!Mergeable(step)) {
            Push(std::move(step));
            ++pos_;
        }
        mergeable_ = true;
        moved = true;
        Rebase();
    } else {
        // Only the selection may have changed: it is what the next step starts from.
        std::copy(cad_.Sel.Selected.begin(), cad_.Sel.Selected.begin() + baseSelected_.size(),
                  baseSelected_.begin());
    }
    if (cad_.Doc.Saved && savedPos_ != pos_) {
        savedPos_ = pos_;
        mergeable_ = false;  // the saved state stays a state of its own
        moved = true;
    }
    return moved;
}

bool UndoHistory::Mergeable(const Step& step) const {
    if (!mergeable_ || undo_.empty()) return false;
    const Step& last = undo_.back();
    auto oneLight = [this](const Step& s) {
        return s.polys.runs.empty() && !s.texFile && !s.matFile && s.lights.runs.size() == 1 &&
               s.lights.runs[0].length == 1 && s.lights.count == LightCount(cad_.Scene);
    };
    return oneLight(step) && oneLight(last) &&
           step.lights.runs[0].start == last.lights.runs[0].start;
}

void UndoHistory::Push(Step step) {
    step.bytes = SizeOf(step);
    bytes_ += step.bytes;
    undo_.push_back(std::move(step));
    Trim();
}

void UndoHistory::Trim() {
    while (!undo_.empty() &&
           (undo_.size() + redo_.size() > limits_.steps || bytes_ > limits_.bytes)) {
        bytes_ -= undo_.front().bytes;
        undo_.pop_front();
    }
}

std::size_t UndoHistory::SizeOf(const Step& step) {
    return sizeof(Step) + step.polys.runs.size() * sizeof(Run) +
           step.polys.items.size() * sizeof(Poly) + step.lights.runs.size() * sizeof(Run) +
           step.lights.items.size() * sizeof(LightEntry) + step.selection.size() * sizeof(Integer) +
           (step.texFile ? step.texFile->size() : 0) + (step.matFile ? step.matFile->size() : 0);
}

void UndoHistory::Swap(Step& step) {
    bytes_ -= step.bytes;
    const std::vector<Integer> selection = SelectedPolys(cad_.Scene, cad_.Sel);

    Integer polyCnt = PolyCount(cad_.Scene);
    SwapTable(
        step.polys, polyCnt, [this](int k) { return cad_.Scene.Polys[k]; },
        [this](int k, const Poly& p) { cad_.Scene.Polys[k] = p; });
    cad_.Scene.PolyCnt = polyCnt;
    Integer lightCnt = LightCount(cad_.Scene);
    SwapTable(
        step.lights, lightCnt,
        [this](int k) {
            return LightEntry{cad_.Scene.Lights[k], cad_.Scene.LightOn[k]};
        },
        [this](int k, const LightEntry& e) {
            cad_.Scene.Lights[k] = e.light;
            cad_.Scene.LightOn[k] = e.on;
        });
    cad_.Scene.LightCnt = lightCnt;
    if (step.texFile) std::swap(*step.texFile, cad_.Scene.TexFile);
    if (step.matFile) std::swap(*step.matFile, cad_.Scene.MatFile);

    // The selection of the state put back; in point editing nothing is selected.
    for (int i = 0; i < cad_.Scene.PolyCnt; ++i)
        cad_.Sel.Selected[i] = 0;
    cad_.Sel.SelPolyCnt = 0;
    if (cad_.Sel.ClickMode == 1) {
        for (Integer i : step.selection) {
            if (i >= cad_.Scene.PolyCnt) continue;
            cad_.Sel.Selected[i] = 1;
            ++cad_.Sel.SelPolyCnt;
        }
    }
    step.selection = selection;

    step.bytes = SizeOf(step);
    bytes_ += step.bytes;
}

void UndoHistory::Restored() {
    cad_.View.SceneCentreValid = false;
    cad_.Sel.SelCentreValid = false;
    cad_.Sel.NearPntsCnt = 0;
    bool picksExist = cad_.Sel.PickPntsCnt >= 0;
    for (int i = 0; picksExist && i < cad_.Sel.PickPntsCnt; ++i)
        picksExist = cad_.Sel.PickPnts[i].PolyNr < cad_.Scene.PolyCnt;
    if (!picksExist) cad_.Sel.PickPntsCnt = 0;
    if (cad_.Sel.ClickMode == 1) {
        cad_.Sel.MoveTarget = cad_.Sel.RotTarget = cad_.Sel.SelPolyCnt > 0 ? 1 : 0;
    } else if (cad_.Sel.PickPntsCnt == 0) {
        cad_.Sel.MoveTarget = cad_.Sel.RotTarget = 0;
    }
    cad_.Doc.Saved = savedPos_ == pos_;
    mergeable_ = false;
    Rebase();
}

bool UndoHistory::Undo() {
    Checkpoint();
    if (undo_.empty()) return false;
    Step step = std::move(undo_.back());
    undo_.pop_back();
    Swap(step);
    redo_.push_back(std::move(step));
    --pos_;
    Trim();
    Restored();
    return true;
}

bool UndoHistory::Redo() {
    Checkpoint();
    if (redo_.empty()) return false;
    Step step = std::move(redo_.back());
    redo_.pop_back();
    Swap(step);
    undo_.push_back(std::move(step));
    ++pos_;
    Restored();
    return true;
}

void UndoHistory::Clear() {
    undo_.clear();
    redo_.clear();
    bytes_ = 0;
    pos_ = 0;
    savedPos_.reset();
    if (cad_.Doc.Saved) savedPos_ = pos_;
    mergeable_ = false;
    docNumber_ = cad_.Doc.DocNumber;
    Rebase();
}

void UndoHistory::Rebase() {
    const Integer polys = PolyCount(cad_.Scene);
    basePolys_.assign(cad_.Scene.Polys.begin(), cad_.Scene.Polys.begin() + polys);
    baseSelected_.assign(cad_.Sel.Selected.begin(), cad_.Sel.Selected.begin() + polys);
    const Integer lights = LightCount(cad_.Scene);
    baseLights_.resize(static_cast<std::size_t>(lights));
    for (int k = 0; k < lights; ++k)
        baseLights_[static_cast<std::size_t>(k)] = {cad_.Scene.Lights[k], cad_.Scene.LightOn[k]};
    baseTex_ = cad_.Scene.TexFile;
    baseMat_ = cad_.Scene.MatFile;
}

}  // namespace quobix
