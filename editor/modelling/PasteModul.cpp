/*
 * Computes the corner points of the primitives and passes them, four at a time, to AddPoly.
 * Cuboid, pyramid and cylinder only arrange AddPlate calls, while curvature and ball compute their
 * own grids. The arithmetic of the arch is split into what depends on the row and what depends on
 * the column, so a grid point is the meeting of an ArchRow with an ArchColumn. Points are checked
 * for being finite before they reach AddPoly. The curvature checks its whole grid first; the
 * others check as they append and can end part way.
 */
#include "editor/modelling/PasteModul.h"

#include <cmath>
#include <optional>
#include <vector>

#include "shared/math/RoundedConstants.h"
#include "shared/math/Vectors.h"

namespace quobix {

using shared::Add;
using shared::Cross;
using shared::Divide;
using shared::Length;
using shared::Scale;
using shared::Sub;

namespace {

constexpr float HalfTurn = shared::HalfTurn3_1415;
constexpr float FullTurn = shared::FullTurn6_283;

bool Finite(const D3DVECTOR& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool Finite(std::initializer_list<D3DVECTOR> vs) {
    for (const auto& v : vs)
        if (!Finite(v)) return false;
    return true;
}

// Once the table is full and its message was shown, every further polygon of the
// operation would be dropped silently, so the rest can be skipped.
bool TableClosed(const SceneContent& scene, const Selection& sel) {
    // A full table alone does not stop a generator: until the message has been shown, it goes on
    // calling AddPoly.
    return scene.PolyCnt >= MaxPolys && sel.PolyLimitShown;
}

void PlateFailed(Ui& ui) {
    ui.Message(PlateFailedMessage, Buttons::Ok, Icon::Critical);
}

// One row of points of the curvature: its ends, midpoint, apex, arch height and half width.
struct ArchRow {
    // r0 and r1 are the ends, m0 the midpoint and t the apex.
    D3DVECTOR r0, r1, m0, t;
    // Both are lengths and carry no sign; whether the arch goes up or down is held only by the
    // position of t.
    float hh = 0, w = 0;
};

// Row f starts f steps along both long edges. The apex is the midpoint moved by lift along the
// normal of the surface, so a negative lift puts it on the other side, and so does exchanging p0
// and p1 together with s1 and s3.
ArchRow MakeArchRow(const D3DVECTOR& p0, const D3DVECTOR& p1, const D3DVECTOR& s1,
                    const D3DVECTOR& s3, int f, float lift) {
    ArchRow row;
    row.r0 = Add(p0, Scale(s3, float(f)));
    row.r1 = Add(p1, Scale(s1, float(f)));
    // The next row serves only to find the normal; for the last row it lies one step beyond the
    // surface.
    const D3DVECTOR r2 = Add(p0, Scale(s3, float(f + 1)));
    const D3DVECTOR r3 = Add(p1, Scale(s1, float(f + 1)));
    row.m0 = Scale(Add(row.r0, row.r1), 0.5f);
    const D3DVECTOR m1 = Scale(Add(r2, r3), 0.5f);
    D3DVECTOR n = Cross(Sub(row.r1, row.r0), Sub(m1, row.r0));
    const float len = Length(n);
    // Without a normal n stays zero and the apex falls on the midpoint. With an even column count
    // the middle column then aims at the midpoint itself, which ArchPoint refuses.
    if (len != 0) n = Divide(n, len);
    row.t = Add(row.m0, Scale(n, lift));
    row.hh = Length(Sub(row.t, row.m0));
    row.w = Length(Sub(row.r0, row.m0));
    return row;
}

// What a column of the curvature shares across rows: where its guide point lies on the
// way R0 -> T (first half) or T -> R1, and the sine and cosine of its angle.
struct ArchColumn {
    bool firstHalf = true;
    float along = 0;
    float sinX = 0, cosX = 0;
};

// For a = 4 the columns 0, 1, 2 get along = 0, 0.5, 1 on the way up, and 3, 4 get 0.5, 1 on the
// way down. The apex belongs to the first half. The caller must rule out a = 0, which is a divisor
// here.
ArchColumn MakeArchColumn(int o, Integer a) {
    ArchColumn col;
    col.firstHalf = 2 * o <= a;
    col.along =
        col.firstHalf ? 2.0f * float(o) / float(a) : 2.0f * (float(o) - float(a) / 2) / float(a);
    const float x = float(o) * HalfTurn / float(a);
    col.sinX = std::sin(x);
    col.cosX = std::cos(x);
    return col;
}

D3DVECTOR ArchDirection(const ArchRow& row, const ArchColumn& col) {
    const D3DVECTOR guide = col.firstHalf ? Add(row.r0, Scale(Sub(row.t, row.r0), col.along))
                                          : Add(row.t, Scale(Sub(row.r1, row.t), col.along));
    return Sub(guide, row.m0);
}

// Grid point of a column on the row's half-ellipse; nullopt when the arithmetic fails.
std::optional<D3DVECTOR> ArchPoint(const ArchRow& row, const ArchColumn& col) {
    // The distance from the midpoint comes from the ellipse at the column's angle, the direction
    // from the guide point on the straight lines to the apex. With w = 2, hh = 1 and column 1 of
    // 4, rho is about 1.58, and the guide 1 m out and 0.5 m up is stretched to about 1.41 and
    // 0.71.
    const float hs = row.hh * col.sinX;
    const float wc = row.w * col.cosX;
    const float rho = std::sqrt(hs * hs + wc * wc);
    const D3DVECTOR dir = ArchDirection(row, col);
    const float len = Length(dir);
    if (len == 0 || !std::isfinite(len) || !std::isfinite(rho)) return std::nullopt;
    const D3DVECTOR g = Add(row.m0, Scale(Divide(dir, len), rho));
    if (!Finite(g)) return std::nullopt;
    return g;
}

// A row whose values stay below 1e18 m cannot overflow anywhere in ArchPoint; its
// points can only fail by a direction without length.
bool ArchRowBounded(const ArchRow& row) {
    // Differences stay below about 2e18, so the sum of three squares is near 1.2e37 at most,
    // within the range of a float. The negated comparison makes NaN count as unbounded.
    constexpr float Bound = 1e18f;
    for (const D3DVECTOR& v : {row.r0, row.r1, row.m0, row.t})
        if (!(std::fabs(v.x) < Bound && std::fabs(v.y) < Bound && std::fabs(v.z) < Bound))
            return false;
    return row.hh < Bound && row.w < Bound;
}

// True when a point of the row fails: for a bounded row only a guide point that meets
// the midpoint (same arithmetic as ArchDirection), otherwise the whole of ArchPoint.
bool ArchRowFails(const ArchRow& row, const std::vector<ArchColumn>& cols,
                  const std::vector<float>& along, int half) {
    if (!ArchRowBounded(row)) {
        for (const ArchColumn& col : cols)
            if (!ArchPoint(row, col)) return true;
        return false;
    }
    // The scan runs through without an early exit, collecting the result in one flag. Columns
    // below half aim at the way r0 to t, the others at t to r1.
    bool fails = false;
    auto scan = [&](const D3DVECTOR& from, const D3DVECTOR& to, std::size_t begin,
                    std::size_t end) {
        const D3DVECTOR d = Sub(to, from);
        for (std::size_t o = begin; o < end; ++o) {
            const float x = (from.x + d.x * along[o]) - row.m0.x;
            const float y = (from.y + d.y * along[o]) - row.m0.y;
            const float z = (from.z + d.z * along[o]) - row.m0.z;
            fails |= (x * x + y * y + z * z == 0);
        }
    };
    scan(row.r0, row.t, 0, std::size_t(half));
    scan(row.t, row.r1, std::size_t(half), along.size());
    return fails;
}

}  // namespace

// The edges p0-p3 and p1-p2 are cut into b steps, then each row into a steps between them. For a 4
// by 2 plate in x and z with a = 4, b = 2, the cell j = 1, k = 2 spans x 2 to 3 and z 1 to 2.
// Negative counts run no loop and add nothing, without a message.
void AddPlate(CadModul& cad, const Services& svc, const D3DVECTOR& p0, const D3DVECTOR& p1,
              const D3DVECTOR& p2, const D3DVECTOR& p3, Integer a, Integer b, Long visibility) {
    if (b == 0) return PlateFailed(svc.ui);
    const D3DVECTOR s1 = Divide(Sub(p2, p1), b);
    const D3DVECTOR s3 = Divide(Sub(p3, p0), b);
    if (!Finite({s1, s3})) return PlateFailed(svc.ui);
    for (int j = 0; j < b; ++j) {
        if (TableClosed(cad.Scene, cad.Sel)) return;
        const D3DVECTOR left = Add(p0, Scale(s3, float(j)));
        const D3DVECTOR right = Add(p1, Scale(s1, float(j)));
        const D3DVECTOR nextLeft = Add(p0, Scale(s3, float(j + 1)));
        const D3DVECTOR nextRight = Add(p1, Scale(s1, float(j + 1)));
        if (a == 0) return PlateFailed(svc.ui);
        const D3DVECTOR d = Divide(Sub(right, left), a);
        // The far edge has its own step because the plate may narrow; the sides of the pyramid
        // rely on this.
        const D3DVECTOR nextD = Divide(Sub(nextRight, nextLeft), a);
        for (int k = 0; k < a; ++k) {
            const D3DVECTOR c0 = Add(left, Scale(d, float(k)));
            const D3DVECTOR c1 = Add(left, Scale(d, float(k + 1)));
            const D3DVECTOR c2 = Add(nextLeft, Scale(nextD, float(k + 1)));
            const D3DVECTOR c3 = Add(nextLeft, Scale(nextD, float(k)));
            // Finite steps do not guarantee finite corners, since adding them to a large start can
            // still overflow.
            if (!Finite({c0, c1, c2, c3})) return PlateFailed(svc.ui);
            if (TableClosed(cad.Scene, cad.Sel)) return;
            AddPoly(cad, svc, c0, c1, c2, c3, false, visibility);
        }
    }
}

void AddCurvature(CadModul& cad, const Services& svc, const D3DVECTOR& p0, const D3DVECTOR& p1,
                  const D3DVECTOR& p2, const D3DVECTOR& p3, Integer a, Integer b, float height) {
    const bool upper = svc.ui.Message(CurvatureQuestion, Buttons::YesNo, Icon::None) == Answer::Yes;
    const float sign = upper ? 1.0f : -1.0f;
    const Long visibility = upper ? 3 : 2;
    auto failed = [&svc] { svc.ui.Message(CurvatureFailedMessage, Buttons::Ok, Icon::Critical); };
    if (a == 0 || b == 0) return failed();
    // Has to come before the reserves, where a negative count would turn into a huge size.
    if (a < 0 || b < 0) return;

    // Steps that overflowed are not checked here: they make the rows unbounded, and ArchRowFails
    // then tries every point in full.
    const D3DVECTOR s1 = Divide(Sub(p2, p1), b);
    const D3DVECTOR s3 = Divide(Sub(p3, p0), b);
    std::vector<ArchRow> rows;
    rows.reserve(b + 1);
    for (int f = 0; f <= b; ++f)
        rows.push_back(MakeArchRow(p0, p1, s1, s3, f, sign * height));

    std::vector<ArchColumn> cols;
    cols.reserve(a + 1);
    for (int o = 0; o <= a; ++o)
        cols.push_back(MakeArchColumn(o, a));

    // The whole grid is checked before the first polygon goes in.
    std::vector<float> along;
    along.reserve(cols.size());
    int half = 0;
    for (const ArchColumn& col : cols) {
        along.push_back(col.along);
        // First-half columns all precede the others, so their count is also the index where the
        // second half begins: 3 for a = 4.
        half += col.firstHalf;
    }
    for (const ArchRow& row : rows)
        if (ArchRowFails(row, cols, along, half)) return failed();

    // Columns are computed again while appending, two held at a time.
    auto column = [&](int o, std::vector<D3DVECTOR>& out) {
        out.resize(rows.size());
        for (std::size_t f = 0; f < rows.size(); ++f) {
            const auto g = ArchPoint(rows[f], cols[o]);
            if (!g) return false;
            out[f] = *g;
        }
        return true;
    };
    std::vector<D3DVECTOR> current, next;
    if (!column(0, current)) return failed();
    for (int i = 0; i < a; ++i) {
        if (TableClosed(cad.Scene, cad.Sel)) return;
        if (!column(i + 1, next)) return failed();
        for (int j = 0; j < b; ++j) {
            if (TableClosed(cad.Scene, cad.Sel)) return;
            AddPoly(cad, svc, current[j], next[j], next[j + 1], current[j + 1], false, visibility);
        }
        // The right column becomes the left one of the next strip, so neighbouring strips share
        // identical points.
        current.swap(next);
    }
}

void AddCuboid(CadModul& cad, const Services& svc, const D3DVECTOR& cornerA,
               const D3DVECTOR& cornerB, Integer a, Integer b) {
    const float x0 = cornerA.x, y0 = cornerA.y, z0 = cornerA.z;
    const float x1 = cornerB.x, y1 = cornerB.y, z1 = cornerB.z;
    struct Face {
        D3DVECTOR p0, p1, p2, p3;
        Long visibility;
    };
    // Opposite faces list their corners in the same turning order, hence the differing visibility.
    // On left and right, a divides the height and b the depth; elsewhere a divides x. The corners
    // are not sorted, so the face names hold only when cornerA has the smaller coordinates.
    const Face faces[6] = {
        {{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}, 3},  // bottom
        {{x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}, {x0, y1, z1}, 2},  // top
        {{x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0}, 2},  // front
        {{x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, 3},  // back
        {{x0, y0, z0}, {x0, y1, z0}, {x0, y1, z1}, {x0, y0, z1}, 2},  // left
        {{x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}, 3},  // right
    };
    for (const Face& face : faces)
        AddPlate(cad, svc, face.p0, face.p1, face.p2, face.p3, a, b, face.visibility);
}

void AddPyramid(CadModul& cad, const Services& svc, const D3DVECTOR& p0, const D3DVECTOR& p1,
                const D3DVECTOR& p2, const D3DVECTOR& p3, const D3DVECTOR& p4, Integer a,
                Integer b) {
    AddPlate(cad, svc, p0, p1, p2, p3, a, b, 3);
    // Passing the apex as both far corners shrinks the rows to a point: a base edge of 4 m with b
    // = 4 gives widths 4, 3, 2, 1, 0. Each side follows its base edge in the same sense round the
    // base, so one visibility suits all four.
    AddPlate(cad, svc, p0, p1, p4, p4, a, b, 2);
    AddPlate(cad, svc, p2, p3, p4, p4, a, b, 2);
    AddPlate(cad, svc, p3, p0, p4, p4, a, b, 2);
    AddPlate(cad, svc, p1, p2, p4, p4, a, b, 2);
}

void AddCylinder(CadModul& cad, const Services& svc, const D3DVECTOR& cornerA,
                 const D3DVECTOR& cornerB, Integer a, Integer b) {
    if (a <= 0) return;
    const float cx = (cornerA.x + cornerB.x) / 2;
    const float cz = (cornerA.z + cornerB.z) / 2;
    // Corners at x = 1 and x = 5 give cx = 3 and r = 2.
    const float r = std::fabs(cx - cornerA.x);
    const float y0 = cornerA.y, y1 = cornerB.y;
    const float step = FullTurn / float(a);
    for (int i = 0; i < a; ++i) {
        if (TableClosed(cad.Scene, cad.Sel)) return;
        const float theta = float(i) * step;
        const float c = std::cos(theta), s = std::sin(theta);
        const float cNext = std::cos(theta + step), sNext = std::sin(theta + step);
        // One strip is a flat plate, one polygon wide and b high.
        AddPlate(cad, svc, {cx + r * c, y0, cz + r * s}, {cx + r * cNext, y0, cz + r * sNext},
                 {cx + r * cNext, y1, cz + r * sNext}, {cx + r * c, y1, cz + r * s}, 1, b, 2);
    }
}

// Cuts the height, not the angle, into equal parts: radius 1 with b = 4 gives rings 0.5 high, and
// ring e = 1 runs from y = -0.5 with radius 0.866 to y = 0 with radius 1. A zero count returns
// false without a message; negative counts append nothing.
bool AddBall(CadModul& cad, const Services& svc, const D3DVECTOR& centre, float radius, Integer a,
             Integer b) {
    if (a == 0 || b == 0) return false;
    const float g = 2 * radius / float(b);
    const float step = FullTurn / float(a);
    // The top ring's radicand reaches zero only up to rounding: a negative one counts as zero.
    auto ringRadius = [radius](float y) -> std::optional<float> {
        float radicand = radius * radius - y * y;
        // Tested before the clamp, which would turn minus infinity into a radius of 0.
        if (!std::isfinite(radicand)) return std::nullopt;
        if (radicand < 0) radicand = 0;
        return std::sqrt(radicand);
    };
    for (int e = 0; e < b; ++e) {
        // A full table is not an arithmetic failure and its message was already shown, so the
        // caller gets true and has nothing to report.
        if (TableClosed(cad.Scene, cad.Sel)) return true;
        const float y = float(e) * g - radius;
        const auto r1 = ringRadius(y);
        const auto r2 = ringRadius(y + g);
        if (!r1 || !r2) return false;
        for (int m = 0; m < a; ++m) {
            const float t = float(m) * step;
            const float t2 = t + step;
            // In the bottom ring r1 is 0, so c0 and c1 coincide and the polygons become triangles.
            const D3DVECTOR c0 = Add(centre, {*r1 * std::cos(t), y, *r1 * std::sin(t)});
            const D3DVECTOR c1 = Add(centre, {*r1 * std::cos(t2), y, *r1 * std::sin(t2)});
            const D3DVECTOR c2 = Add(centre, {*r2 * std::cos(t2), y + g, *r2 * std::sin(t2)});
            const D3DVECTOR c3 = Add(centre, {*r2 * std::cos(t), y + g, *r2 * std::sin(t)});
            if (!Finite({c0, c1, c2, c3})) return false;
            if (TableClosed(cad.Scene, cad.Sel)) return true;
            AddPoly(cad, svc, c0, c1, c2, c3, false, 2);
        }
    }
    return true;
}

}  // namespace quobix
