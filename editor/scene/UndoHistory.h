// Undo and redo of the scene: polygons, lights with their switches, and the texture and
// material list names. A checkpoint compares the scene with its copy from the last
// checkpoint and records what changed as one step, holding only the changed table ranges
// of the side that is not in the tables (a move of whole polygons as its offset and the
// polygons it moved, which it gives back bit for bit); selection changes alone are no step, but
// every step brings back the selection it was made from. The owner of the scene calls Checkpoint at
// the end of each user event. Bounded by step count and bytes, the oldest step dropped first. New
// and Open raise DocNumber, which clears the history. Steps hold the scene content part and the
// selection; the document's saved flag, the view's scene centre and the rest of the interaction are
// only brought in line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "editor/scene/CadModul.h"

namespace quobix {

struct UndoLimits {
    std::size_t steps = 200;
    std::size_t bytes = std::size_t{64} << 20;
};

class UndoHistory {
  public:
    UndoHistory(SceneContent& scene, Selection& sel, const ClickState& click, DocumentState& doc,
                SceneView& view, UndoLimits limits = {});

    // Records the changes since the last checkpoint as a step. Consecutive changes of one
    // and the same light that leave the light count alone (typing into the light editor's
    // boxes) extend the step before. True when the undo or redo state or the saved state
    // moved, so the menus want refreshing.
    bool Checkpoint();

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // Each first ends the pending step, then puts the tables back, with the selection and
    // the saved flag of that state; picked points that no longer exist are dropped, cached
    // centres and near points are made stale. False when there was nothing to do.
    bool Undo();
    bool Redo();
    // Forgets every step; the scene as it is becomes the base.
    void Clear();

    std::size_t UndoCount() const { return undo_.size(); }
    std::size_t RedoCount() const { return redo_.size(); }
    // Memory held by the steps.
    std::size_t Bytes() const { return bytes_; }

  private:
    struct LightEntry {
        D3DLIGHT7 light;
        bool on = false;
    };
    struct Run {
        Integer start = 0;
        Integer length = 0;  // over the longer of the two sides
    };
    template <class T>
    struct TableChange {
        std::vector<Run> runs;
        std::vector<T> items;  // the stored side's entries of each run, run after run
        Integer count = 0;     // the stored side's count
    };
    // Polygons moved by one offset: the table side is turned into the other side by
    // adding sign * offset to every position. Where taking the offset away does not give
    // the old value back bit for bit, the old value is kept (a fix, set after the
    // subtraction). A polygon that changed otherwise is stored whole in the runs.
    struct OffsetFix {
        Integer poly = 0;
        std::uint8_t vertex = 0, axis = 0;
        float value = 0;
    };
    struct OffsetChange {
        D3DVECTOR offset{};
        float sign = -1;  // -1 while the tables hold the moved side
        std::vector<Integer> moved;
        std::vector<OffsetFix> fixes;
    };
    struct Step {
        OffsetChange offsetPolys;
        TableChange<Poly> polys;
        TableChange<LightEntry> lights;
        std::optional<std::string> texFile, matFile;
        std::vector<Integer> selection;  // selected polygons of the stored side
        std::size_t bytes = 0;
    };

    Step Diff() const;
    bool Mergeable(const Step& step) const;
    // Exchanges the step's side with the tables' side.
    void Swap(Step& step);
    void Restored();
    void Rebase();
    void Push(Step step);
    void Trim();
    static std::size_t SizeOf(const Step& step);

    SceneContent& scene_;
    Selection& sel_;
    const ClickState& click_;
    DocumentState& doc_;
    SceneView& view_;
    UndoLimits limits_;
    std::deque<Step> undo_;
    std::vector<Step> redo_;
    std::size_t bytes_ = 0;
    // Number of steps applied since the history began; the saved state's number, if any.
    std::int64_t pos_ = 0;
    std::optional<std::int64_t> savedPos_;
    bool mergeable_ = false;
    std::uint32_t docNumber_ = 0;

    // The scene at the last checkpoint.
    std::vector<Poly> basePolys_;
    std::vector<Long> baseSelected_;  // the selection beside it, as the next step starts from
    std::vector<LightEntry> baseLights_;
    std::string baseTex_, baseMat_;
};

}  // namespace quobix
