/*
 * Draws the game data as coloured outlines with the same projection as the model. DrawGameData
 * switches an inverting pen off around DrawLines, which gathers the shapes of one group in a Lines
 * object and then draws them in that group's colour. Groups drawn later lie over earlier ones, so
 * the starts and the kept place end up on top.
 */
#include "editor/view/GameDataDrawing.h"

#include <cmath>

#include "editor/view/Drawing.h"
#include "shared/math/Rotation.h"

namespace quobix {

namespace {

// Holds segments already projected to the screen. It refers to the view and the projection without
// copying them, so both must outlive it.
class Lines {
  public:
    Lines(SceneView& view, const Projection& proj) : view_(view), proj_(proj) {}
    void Add(const D3DVECTOR& a, const D3DVECTOR& b) {
        const auto p = ProjectPoint(view_, proj_, a);
        const auto q = ProjectPoint(view_, proj_, b);
        // A segment with an end that cannot be projected is dropped; the other sides of its shape
        // remain.
        if (p && q) segments_.push_back({p->x, p->y, q->x, q->y});
    }
    void Rect(float minX, float maxX, float minZ, float maxZ, float y = 0) {
        // The corners go round the rectangle, so neighbours in the array share a side and (k + 1)
        // % 4 closes it from corner 3 back to corner 0.
        const D3DVECTOR c[4] = {{minX, y, minZ}, {maxX, y, minZ}, {maxX, y, maxZ}, {minX, y, maxZ}};
        for (int k = 0; k < 4; ++k)
            Add(c[k], c[(k + 1) % 4]);
    }
    void Square(const D3DVECTOR& c, float r, float y = 0) {
        Rect(c.x - r, c.x + r, c.z - r, c.z + r, y);
    }
    void Draw(Canvas& canvas, Colour colour) {
        if (!segments_.empty()) canvas.Lines(segments_, colour);
        // Emptied after drawing, otherwise the next group would draw these segments again in its
        // own colour.
        segments_.clear();
    }

  private:
    SceneView& view_;
    const Projection& proj_;
    std::vector<Segment> segments_;
};

}  // namespace

void DrawLines(SceneView& view, const EditorSettings& settings, Canvas& canvas,
               const GameDataPicture& data);

void DrawGameData(SceneView& view, const EditorSettings& settings, Canvas& canvas,
                  const GameDataPicture& data) {
    const bool invert = canvas.InvertPen();
    if (invert) canvas.SetInvertPen(false);
    DrawLines(view, settings, canvas, data);
    if (invert) canvas.SetInvertPen(true);
}

void DrawLines(SceneView& view, const EditorSettings& settings, Canvas& canvas,
               const GameDataPicture& data) {
    const PaintScope paint(canvas);
    const Projection proj = MakeProjection(view, settings, canvas);
    Lines lines(view, proj);

    const shared::XzRect& f = data.field;
    lines.Rect(f.minX, f.maxX, f.minZ, f.maxZ);
    lines.Draw(canvas, FieldColour);
    // The free-spot area is optional and is skipped when absent.
    if (data.freeSpots) {
        const shared::XzRect& a = *data.freeSpots;
        lines.Rect(a.minX, a.maxX, a.minZ, a.maxZ);
        lines.Draw(canvas, FreeSpotColour);
    }
    for (const D3DVECTOR& bonus : shared::BonusPlaces)
        lines.Square(bonus, shared::BonusHalfSide);
    lines.Draw(canvas, BonusColour);
    for (const D3DVECTOR& p : data.generated)
        lines.Square(p, DrawnPointHalfSide);
    lines.Draw(canvas, GeneratedColour);
    for (const D3DVECTOR& p : data.clicked)
        lines.Square(p, DrawnPointHalfSide);
    lines.Draw(canvas, ClickedColour);
    for (const XzSegment& s : data.playerReach)
        lines.Add({s.x1, 0, s.z1}, {s.x2, 0, s.z2});
    lines.Draw(canvas, PlayerReachColour);
    for (const XzSegment& s : data.botReach)
        lines.Add({s.x1, 0, s.z1}, {s.x2, 0, s.z2});
    lines.Draw(canvas, BotReachColour);

    // The MG has no look direction.
    const auto start = [&lines](const D3DVECTOR& s, const float* heading) {
        // Start squares lie at the start's own height; the bonus and point squares use height 0.
        lines.Square(s, StartHalfSide, s.y);
        if (!heading) return;
        // Turns the +z direction about the y axis. Heading 0 leaves it at (0, 0, 1), so a start at
        // z = 3 gets a line to z = 3 + LookLength. Only x and z are used, which keeps the line
        // level.
        const D3DVECTOR d = shared::RotateVector({0, 0, 1}, {0, *heading, 0});
        lines.Add(s, {s.x + d.x * LookLength, s.y, s.z + d.z * LookLength});
    };
    // headings[0] belongs to the player and headings[1] to the bot.
    start(data.starts.player, &data.headings[0]);
    start(data.starts.weapon, nullptr);
    start(data.starts.bot, &data.headings[1]);
    lines.Draw(canvas, StartColour);

    // A cross on the floor under the kept place, and the kept look.
    if (data.kept) {
        // The kept height is replaced by 0, so the cross and its look line share the floor.
        const D3DVECTOR k{data.kept->position.x, 0, data.kept->position.z};
        const float h = KeptHalfSide;
        // Two diagonals, each from corner to corner of a square with half side h, cross at k.
        lines.Add({k.x - h, 0, k.z - h}, {k.x + h, 0, k.z + h});
        lines.Add({k.x - h, 0, k.z + h}, {k.x + h, 0, k.z - h});
        const D3DVECTOR d = shared::RotateVector({0, 0, 1}, {0, data.kept->heading, 0});
        lines.Add(k, {k.x + d.x * LookLength, 0, k.z + d.z * LookLength});
        lines.Draw(canvas, KeptStartColour);
    }
}

}  // namespace quobix
