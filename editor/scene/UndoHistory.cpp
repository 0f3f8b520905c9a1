/*
 * Keeps undo and redo as differences between the scene and a base copy taken at the last
 * checkpoint. Checkpoint compares the live tables with the base, stores the old values as a step
 * and takes a new base. Undo and Redo run a checkpoint first, then exchange a step's contents with
 * the tables, which turns the step into its own reverse for the other stack. pos_ numbers the
 * state shown, savedPos_ the one that matches the saved file, and bytes_ sums the steps of both
 * stacks. The base must equal the tables after each of these operations, or the next comparison
 * would record the history's own work as an edit.
 */
#include "editor/scene/UndoHistory.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace quobix {
namespace {

// Two polygons alike bit for bit (a NaN equals itself).
bool SameScene(const Poly& a, const Poly& b) {
    // Comparing bytes also tells 0 from -0, so a change between them is stored.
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
// entry on one side only differs too), with the base side's entries; an index that
// offset(k) takes is left out of the runs.
template <class T, class Change, class Live, class Same, class Offset>
void DiffTable(const std::vector<T>& base, Integer liveCount, const Live& live, const Same& same,
               const Offset& offset, Change& change) {
    const auto baseCount = static_cast<Integer>(base.size());
    const int end = std::max<int>(baseCount, liveCount);
    // The base's own count travels with the change, so exchanging it later restores the table's
    // length too.
    change.count = baseCount;
    // 0: alike, 1: taken by offset, 2: stored.
    auto kind = [&](int k) {
        // This test must come first: an index on one side only would make same and offset read
        // past the shorter side.
        if ((k < baseCount) != (k < liveCount)) return 2;
        if (same(base[static_cast<std::size_t>(k)], live(k))) return 0;
        return offset(k) ? 1 : 2;
    };
    int i = 0;
    while (i < end) {
        if (kind(i) != 2) {
            ++i;
            continue;
        }
        // With 3 entries in the base, 5 live ones and entry 1 changed, the runs are {1, 1} and {3,
        // 2}. The items then hold base entry 1 alone, as entries 3 and 4 did not exist.
        const int start = i;
        int stop = ++i;
        while (i < end) {
            // The index moves on even when the run ends here, so kind is asked once per index.
            // That matters because offset(k) notes the polygon in the step, and a second call
            // would note it twice.
            const int k = kind(i++);
            if (k != 2) break;
            stop = i;
        }
        change.runs.push_back({static_cast<Integer>(start), static_cast<Integer>(stop - start)});
        for (int k = start; k < std::min<int>(stop, baseCount); ++k)
            change.items.push_back(base[static_cast<std::size_t>(k)]);
    }
}

// Lets floats be compared by bit pattern, where a NaN matches itself and -0 does not match 0.
std::uint32_t Bits(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

// moved is base with offset added to every position (as MovePoly adds it) and nothing
// else changed.
bool MovedBy(const Poly& base, const Poly& moved, const D3DVECTOR& offset) {
    if (base.TexIndex != moved.TexIndex || base.TexAlign != moved.TexAlign ||
        base.MatIndex != moved.MatIndex || base.Visibility != moved.Visibility)
        return false;
    for (int v = 0; v < 6; ++v) {
        const D3DVERTEX& b = base.Vertex[v];
        const D3DVERTEX& m = moved.Vertex[v];
        // The rounded sum is tested, not the difference, because a redo adds the offset again and
        // must arrive at these very bits. The five floats from nx on are the normal and the
        // texture coordinates.
        if (Bits(b.x + offset.x) != Bits(m.x) || Bits(b.y + offset.y) != Bits(m.y) ||
            Bits(b.z + offset.z) != Bits(m.z) || std::memcmp(&b.nx, &m.nx, sizeof(float) * 5) != 0)
            return false;
    }
    return true;
}

// Calls fix(vertex, axis, old value) where taking the offset away from moved misses base.
template <class Fix>
void BackFixes(const Poly& base, const Poly& moved, const D3DVECTOR& offset, const Fix& fix) {
    // Rounding can make a move irreversible: 1e-9 moved by 1 becomes 1 in single precision, and 1
    // - 1 gives 0. Such a coordinate is handed to fix with its old value.
    for (int v = 0; v < 6; ++v) {
        const float b[3] = {base.Vertex[v].x, base.Vertex[v].y, base.Vertex[v].z};
        const float m[3] = {moved.Vertex[v].x, moved.Vertex[v].y, moved.Vertex[v].z};
        const float d[3] = {offset.x, offset.y, offset.z};
        for (int a = 0; a < 3; ++a)
            if (Bits(m[a] - d[a]) != Bits(b[a])) fix(v, a, b[a]);
    }
}

// Writes the change's entries into the table and takes the table's entries of the same
// runs in exchange; the counts change places too.
template <class Change, class Get, class Set>
void SwapTable(Change& change, Integer& liveCount, const Get& get, const Set& set) {
    // Filled while the change's own items are still being read, and put in their place at the end.
    decltype(change.items) taken;
    std::size_t next = 0;
    for (const auto& run : change.runs) {
        const int end = run.start + run.length;
        // The live entries must be taken before the next loop overwrites them. Each side stops at
        // its own count: undoing the adding of entries 3 and 4 takes both and writes none, and the
        // redo writes both and takes none.
        for (int k = run.start; k < std::min<int>(end, liveCount); ++k)
            taken.push_back(get(k));
        for (int k = run.start; k < std::min<int>(end, change.count); ++k)
            set(k, change.items[next++]);
    }
    change.items = std::move(taken);
    std::swap(change.count, liveCount);
}

std::vector<Integer> SelectedPolys(const SceneContent& scene, const Selection& sel) {
    std::vector<Integer> selected;
    for (int i = 0; i < PolyCount(scene); ++i)
        if (sel.Selected[i] == 1) selected.push_back(static_cast<Integer>(i));
    return selected;
}

}  // namespace

UndoHistory::UndoHistory(SceneContent& scene, Selection& sel, const ClickState& click,
                         DocumentState& doc, SceneView& view, UndoLimits limits)
    : scene_(scene),
      sel_(sel),
      click_(click),
      doc_(doc),
      view_(view),
      limits_(limits),
      docNumber_(doc.DocNumber) {
    // The first comparison needs a base, so it is taken here from the scene as it stands.
    Rebase();
    if (doc_.Saved) savedPos_ = pos_;
}

UndoHistory::Step UndoHistory::Diff() const {
    Step step;
    // A single move since the last checkpoint is kept as its offset where it holds.
    const bool oneMove = scene_.MoveNotes == 1;
    // Copied even if no polygon turns out to use it; the list of moved polygons is then empty and
    // the offset has no effect.
    step.offsetPolys.offset = scene_.MovedBy;
    DiffTable(
        basePolys_, PolyCount(scene_), [this](int k) -> const Poly& { return scene_.Polys[k]; },
        SameScene,
        [&](int k) {
            // DiffTable asks this just for indices both sides have, so the base entry exists. A
            // polygon that was moved and also changed otherwise fails MovedBy and is stored whole.
            const Poly& base = basePolys_[static_cast<std::size_t>(k)];
            if (!oneMove || !MovedBy(base, scene_.Polys[k], scene_.MovedBy)) return false;
            OffsetChange& change = step.offsetPolys;
            change.moved.push_back(static_cast<Integer>(k));
            BackFixes(base, scene_.Polys[k], scene_.MovedBy, [&](int v, int a, float value) {
                change.fixes.push_back({static_cast<Integer>(k), static_cast<std::uint8_t>(v),
                                        static_cast<std::uint8_t>(a), value});
            });
            return true;
        },
        step.polys);
    DiffTable(
        baseLights_, LightCount(scene_),
        [this](int k) {
            return LightEntry{scene_.Lights[k], scene_.LightOn[k]};
        },
        [](const LightEntry& a, const LightEntry& b) {
            return a.on == b.on && std::memcmp(&a.light, &b.light, sizeof a.light) == 0;
        },
        [](int) { return false; }, step.lights);
    // An unset name means no change, while a set but empty one means that the scene had no list
    // before.
    if (baseTex_ != scene_.TexFile) step.texFile = baseTex_;
    if (baseMat_ != scene_.MatFile) step.matFile = baseMat_;
    return step;
}

bool UndoHistory::Checkpoint() {
    // Another document number means that the steps belong to other tables and can't be applied to
    // these. The result tells whether any steps were lost.
    if (doc_.DocNumber != docNumber_) {
        docNumber_ = doc_.DocNumber;
        const bool hadSteps = CanUndo() || CanRedo();
        Clear();
        return hadSteps;
    }
    bool moved = false;
    Step step = Diff();
    // Diff reads the count, so it is cleared afterwards, and here rather than in Rebase alone
    // because Rebase is skipped when nothing differs.
    scene_.MoveNotes = 0;
    if (!step.offsetPolys.moved.empty() || !step.polys.runs.empty() || !step.lights.runs.empty() ||
        step.texFile || step.matFile) {
        // The selection comes from the base, since the step describes the state before the change.
        for (std::size_t i = 0; i < basePolys_.size(); ++i)
            if (baseSelected_[i] == 1) step.selection.push_back(static_cast<Integer>(i));
        // A new change cuts off the states ahead of it. Their sizes leave the shared total before
        // the steps go.
        for (const Step& dropped : redo_)
            bytes_ -= dropped.bytes;
        redo_.clear();
        if (savedPos_ && *savedPos_ > pos_) savedPos_.reset();  // that state can't come back
        // A merged step is simply dropped, because the step on top already holds the older value.
        // If one light goes from 1 to 2 to 3 over two checkpoints, the stack keeps 1, the base
        // becomes 3, and one undo returns to 1.
        if (!Mergeable(step)) {
            Push(std::move(step));
            ++pos_;
        }
        mergeable_ = true;
        moved = true;
        Rebase();
    } else {
        // Only the selection may have changed: it is what the next step starts from.
        std::copy(sel_.Selected.begin(), sel_.Selected.begin() + baseSelected_.size(),
                  baseSelected_.begin());
    }
    // Saved being set at a position not marked as saved means a save happened since the last
    // checkpoint. An empty savedPos_ differs from pos_ as well.
    if (doc_.Saved && savedPos_ != pos_) {
        savedPos_ = pos_;
        mergeable_ = false;  // the saved state stays a state of its own
        moved = true;
    }
    return moved;
}

bool UndoHistory::Mergeable(const Step& step) const {
    if (!mergeable_ || undo_.empty()) return false;
    const Step& last = undo_.back();
    // True for a step that changes one light and nothing else. The count test keeps out added and
    // removed lights: adding a fourth gives a run of length 1 too, but with a count of 3 against 4
    // live lights.
    auto oneLight = [this](const Step& s) {
        return s.offsetPolys.moved.empty() && s.polys.runs.empty() && !s.texFile && !s.matFile &&
               s.lights.runs.size() == 1 && s.lights.runs[0].length == 1 &&
               s.lights.count == LightCount(scene_);
    };
    return oneLight(step) && oneLight(last) &&
           step.lights.runs[0].start == last.lights.runs[0].start;
}

void UndoHistory::Push(Step step) {
    step.bytes = SizeOf(step);
    bytes_ += step.bytes;
    undo_.push_back(std::move(step));
    // A step that exceeds the byte limit by itself is dropped again at once, after the older ones.
    Trim();
}

// Drops the oldest undo steps and leaves redo steps alone, though both count towards the limits.
// pos_ is not adjusted, so its comparison with savedPos_ stays valid.
void UndoHistory::Trim() {
    while (!undo_.empty() &&
           (undo_.size() + redo_.size() > limits_.steps || bytes_ > limits_.bytes)) {
        bytes_ -= undo_.front().bytes;
        undo_.pop_front();
    }
}

// Counts the elements held, not the reserved capacity. The figure goes stale when the contents
// change, so Swap computes it again.
std::size_t UndoHistory::SizeOf(const Step& step) {
    return sizeof(Step) + step.offsetPolys.moved.size() * sizeof(Integer) +
           step.offsetPolys.fixes.size() * sizeof(OffsetFix) +
           step.polys.runs.size() * sizeof(Run) + step.polys.items.size() * sizeof(Poly) +
           step.lights.runs.size() * sizeof(Run) + step.lights.items.size() * sizeof(LightEntry) +
           step.selection.size() * sizeof(Integer) + (step.texFile ? step.texFile->size() : 0) +
           (step.matFile ? step.matFile->size() : 0);
}

void UndoHistory::Swap(Step& step) {
    // The step's size can change in the exchange, so the old figure leaves the total here and the
    // new one is added at the end.
    bytes_ -= step.bytes;
    // Read before the tables and counts change, as it belongs to the state being left.
    const std::vector<Integer> selection = SelectedPolys(scene_, sel_);

    // The moved polygons and the stored ones are apart: first the offset, then the runs.
    OffsetChange& offset = step.offsetPolys;
    const D3DVECTOR d = offset.offset;
    for (const Integer k : offset.moved) {
        for (auto& v : scene_.Polys[k].Vertex) {
            // A negative sign takes the offset away, any other adds it.
            if (offset.sign < 0) {
                v.x -= d.x;
                v.y -= d.y;
                v.z -= d.z;
            } else {
                v.x += d.x;
                v.y += d.y;
                v.z += d.z;
            }
        }
    }
    // Fixes are needed in this direction only: MovedBy has already checked that adding the offset
    // gives the exact bits. They must follow the subtraction, which would otherwise spoil them.
    if (offset.sign < 0) {
        for (const OffsetFix& fix : offset.fixes) {
            D3DVERTEX& v = scene_.Polys[fix.poly].Vertex[fix.vertex];
            (fix.axis == 0 ? v.x : fix.axis == 1 ? v.y : v.z) = fix.value;
        }
    }
    // Turned round so that the next exchange of this step goes the other way.
    offset.sign = -offset.sign;
    // SwapTable exchanges the count through this variable, so the result has to be written back to
    // the scene afterwards.
    Integer polyCnt = PolyCount(scene_);
    SwapTable(
        step.polys, polyCnt, [this](int k) { return scene_.Polys[k]; },
        [this](int k, const Poly& p) { scene_.Polys[k] = p; });
    scene_.PolyCnt = polyCnt;
    Integer lightCnt = LightCount(scene_);
    SwapTable(
        step.lights, lightCnt,
        [this](int k) {
            return LightEntry{scene_.Lights[k], scene_.LightOn[k]};
        },
        [this](int k, const LightEntry& e) {
            scene_.Lights[k] = e.light;
            scene_.LightOn[k] = e.on;
        });
    scene_.LightCnt = lightCnt;
    // The step keeps the name it replaced, so the reverse can put it back.
    if (step.texFile) std::swap(*step.texFile, scene_.TexFile);
    if (step.matFile) std::swap(*step.matFile, scene_.MatFile);

    // The selection of the state put back; in point editing nothing is selected.
    for (int i = 0; i < scene_.PolyCnt; ++i)
        sel_.Selected[i] = 0;
    sel_.SelPolyCnt = 0;
    if (click_.ClickMode == ClickKind::SelectPolygons) {
        for (Integer i : step.selection) {
            if (i >= scene_.PolyCnt) continue;
            sel_.Selected[i] = 1;
            ++sel_.SelPolyCnt;
        }
    }
    // The selection of the state just left goes into the step, which now leads back to it.
    step.selection = selection;

    step.bytes = SizeOf(step);
    bytes_ += step.bytes;
}

void UndoHistory::Restored() {
    // Both cached centres and the near points were worked out from the geometry before the
    // exchange.
    view_.SceneCentreValid = false;
    sel_.SelCentreValid = false;
    sel_.NearPntsCnt = 0;
    // One pick on a polygon that no longer exists discards the whole list, so no partly valid set
    // of picks remains.
    bool picksExist = sel_.PickPntsCnt >= 0;
    for (int i = 0; picksExist && i < sel_.PickPntsCnt; ++i)
        picksExist = sel_.PickPnts[i].PolyNr < scene_.PolyCnt;
    if (!picksExist) sel_.PickPntsCnt = 0;
    // When polygons are being selected the buttons follow the restored selection. Otherwise the
    // targets change only if no picks are left.
    if (click_.ClickMode == ClickKind::SelectPolygons) {
        sel_.MoveTarget = sel_.RotTarget =
            sel_.SelPolyCnt > 0 ? ButtonTarget::Selection : ButtonTarget::View;
    } else if (sel_.PickPntsCnt == 0) {
        sel_.MoveTarget = sel_.RotTarget = ButtonTarget::View;
    }
    // An empty savedPos_ equals no position, so a saved state that can't be reached again never
    // shows as saved.
    doc_.Saved = savedPos_ == pos_;
    // The next change must become a step of its own instead of vanishing into the one now on top.
    mergeable_ = false;
    Rebase();
}

bool UndoHistory::Undo() {
    // Edits since the last checkpoint become a step first, so they are what this undo takes back.
    Checkpoint();
    if (undo_.empty()) return false;
    Step step = std::move(undo_.back());
    undo_.pop_back();
    Swap(step);
    redo_.push_back(std::move(step));
    // Must precede Restored, which compares the position with savedPos_.
    --pos_;
    // The exchanged step may be larger than it was, so the limits are checked again.
    Trim();
    Restored();
    return true;
}

bool UndoHistory::Redo() {
    // If the scene was edited since the last checkpoint, this empties redo_ and the call returns
    // false.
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
    // The position restarts at 0, so the saved mark is set anew from the document's present state.
    if (doc_.Saved) savedPos_ = pos_;
    mergeable_ = false;
    // Without this the next checkpoint would take the document for a new one and clear again.
    docNumber_ = doc_.DocNumber;
    Rebase();
}

void UndoHistory::Rebase() {
    scene_.MoveNotes = 0;  // the base is the tables as they are
    const Integer polys = PolyCount(scene_);
    // Just the used part of the tables is copied, with the same length for polygons and their
    // selection, so one index serves both.
    basePolys_.assign(scene_.Polys.begin(), scene_.Polys.begin() + polys);
    baseSelected_.assign(sel_.Selected.begin(), sel_.Selected.begin() + polys);
    const Integer lights = LightCount(scene_);
    baseLights_.resize(static_cast<std::size_t>(lights));
    for (int k = 0; k < lights; ++k)
        baseLights_[static_cast<std::size_t>(k)] = {scene_.Lights[k], scene_.LightOn[k]};
    baseTex_ = scene_.TexFile;
    baseMat_ = scene_.MatFile;
}

}  // namespace quobix
