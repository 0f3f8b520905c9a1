// Toolkit-free figures: open and save, connect near points, the near-point list, delete,
// Optimze and density, click pick and rubber band, and the memory of an open scene.
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>

#include "Figures.h"
#include "NearFloors.h"
#include "Outcome.h"
#include "Scenes.h"
#include "editor/mainwindow/FileCommands.h"
#include "editor/modelling/GeometryOps.h"
#include "editor/scene/Geometry.h"
#include "editor/scene/ObjectFiles.h"
#include "editor/view/Canvas.h"
#include "editor/view/Drawing.h"
#include "editor/view/Moving.h"
#include "editor/view/Picking.h"
#include "shared/files/ReplaceFiles.h"
#include "shared/text/TextValues.h"

// Heap bytes in use and their peak, for the open transient.
namespace {
// Atomic because allocations can come from several threads. Both counters are
// constant-initialised, so they are ready for allocations that run before main.
std::atomic<std::size_t> liveBytes{0}, peakBytes{0};
// Adds the block's usable size, which malloc may round up from the request. The delete below
// subtracts the same measure, so a freed block takes off exactly what it added.
void Count(void* p) {
    const std::size_t now = liveBytes += malloc_usable_size(p);
    std::size_t peak = peakBytes.load();
    // A failed exchange reloads peak with the value another thread stored, so the loop ends once
    // this total is recorded or a higher one already stands.
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
    }
}
}  // namespace

// Replaces the global operator, and the default array and nothrow forms forward to it, so strings,
// vectors and make_unique are counted. Memory that a C library takes directly from malloc is not.
void* operator new(std::size_t n) {
    // malloc(0) may return null, which the next line would take for a lack of memory, so an empty
    // request asks for one byte.
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    Count(p);
    return p;
}
void operator delete(void* p) noexcept {
    if (!p) return;
    // The size has to be read before the free, since the block may not be touched afterwards.
    liveBytes -= malloc_usable_size(p);
    std::free(p);
}
// Ignores the size passed in, which is the requested one; subtracting it instead of the usable
// size would make liveBytes drift upwards.
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}

namespace bench {
namespace {

namespace fs = std::filesystem;

// Creates the scratch folder on the first call and returns the same path afterwards. The process
// id in the name keeps two runs at once apart, and main removes the folder at the end.
const fs::path& Folder() {
    static const fs::path folder = [] {
        const fs::path f = fs::temp_directory_path() / ("quobix_bench_" + std::to_string(getpid()));
        fs::create_directories(f / "Objects");
        fs::create_directories(f / "Textures");
        fs::create_directories(f / "Materials");
        // A count of zero makes a list without entries. SavedScene names this file and the
        // material list below as those of its scene.
        shared::WriteFileAtomically(f / "Textures" / "Land.tex", "0\r\n");
        shared::WriteFileAtomically(f / "Materials" / "Global.mat", "0\r\n");
        return f;
    }();
    return folder;
}

// The landscape with 100 lights, saved once as Objects/Land.obj.
Scene& SavedScene() {
    // Built and saved once, on the first call, then shared by the open figure, the save figure and
    // the memory lines, so they all work on the same files.
    static Scene scene = [] {
        Scene s(100, Folder());
        for (int i = 0; i < 100; ++i) {
            s.cad->Scene.Lights[i].dltType = shared::D3DLIGHT_POINT;
            // Lays the lights out ten to a row, 10 units apart, using integer division for the
            // row: light 37 stands at x = 7 * 10 - 50 = 20 and z = 3 * 10 = 30.
            s.cad->Scene.Lights[i].dvPosition = {float(i % 10) * 10 - 50, 3, float(i / 10) * 10};
            // Gives every light a different range, 12.87 for light 37, so the file does not repeat
            // one number a hundred times.
            s.cad->Scene.Lights[i].dvRange = 12.5f + float(i) * 0.01f;
            s.cad->Scene.LightOn[i] = true;
        }
        s.cad->Scene.LightCnt = 100;
        s.cad->Scene.TexFile = (Folder() / "Textures" / "Land.tex").string();
        s.cad->Scene.MatFile = (Folder() / "Materials" / "Global.mat").string();
        s.cad->Doc.DocFile = (Folder() / "Objects" / "Land.obj").string();
        // The three paths above must be set before this call, because the save takes its target
        // from Doc. The open figure and its floor then read these files back.
        SaveObjectFile(s.cad->Scene, s.cad->Doc);
        return s;
    }();
    return scene;
}

std::string ReadBytes(const fs::path& path) {
    // Sizing the string from the file first allows one read without regrowing. A missing file
    // makes file_size throw here.
    std::string bytes(fs::file_size(path), '\0');
    std::FILE* f = std::fopen(path.c_str(), "rb");
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    bytes.resize(got);
    return bytes;
}

// The bare limit of opening: the bytes read and every numeric line through from_chars.
double ParseAll(const std::string& text) {
    double sum = 0;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        const char* eol = static_cast<const char*>(std::memchr(p, '\n', std::size_t(end - p)));
        // A last line without a newline ends where the text ends.
        if (!eol) eol = end;
        // Lines that start with a quote hold names, not numbers, and are passed over.
        if (*p != '"') {
            float value = 0;
            // from_chars stops at the carriage return before the newline. When nothing can be
            // parsed, value keeps its 0 and the sum is unchanged.
            std::from_chars(p, eol, value);
            sum += value;
        }
        p = eol + 1;
    }
    return sum;
}

void OpenFigure() {
    AddFigure(
        "Open (10 000 polygons, 100 lights)", Goal::AtMost, 1.3,
        [](benchmark::State& state) {
            // Fetched before the timed loop, so that building and saving the scene is not part of
            // the measured time.
            Scene& saved = SavedScene();
            YesUi ui;
            NullListener app;
            const Services svc{ui, app, Folder()};
            // One set of tables serves every iteration, so their allocation stays outside the
            // timing as well.
            auto cad = std::make_unique<CadModul>();
            for (auto _ : state)
                OpenObjectFile(*cad, svc, saved.cad->Doc.DocFile);
            // Checked once after the loop: an open that did not fill the tables would look very
            // fast, so it is reported as an error instead of a time.
            if (cad->Scene.PolyCnt != 10000 || cad->Scene.LightCnt != 100)
                state.SkipWithError("not read");
        },
        [](benchmark::State& state) {
            const std::string path = SavedScene().cad->Doc.DocFile;
            for (auto _ : state) {
                double sum = ParseAll(ReadBytes(path));
                sum += ParseAll(ReadBytes(shared::LightFilePath(path)));
                // Without a use of the sum the compiler could drop the parsing altogether.
                benchmark::DoNotOptimize(sum);
            }
        });
    DescribeBaseline("Open (10 000 polygons, 100 lights)",
                     "reads both files' bytes and turns every numeric line into a number with "
                     "from_chars (no tables filled)");
}

void SaveFigure() {
    AddFigure(
        "Save (10 000 polygons, 100 lights)", Goal::AtMost, 1.3,
        [](benchmark::State& state) {
            // Both sides save this same scene. The floor writes to Bare.obj and Bare.lig, so
            // Land.obj stays intact for the open figure and the memory lines.
            CadModul& cad = *SavedScene().cad;
            for (auto _ : state)
                SaveObjectFile(cad.Scene, cad.Doc);
        },
        [](benchmark::State& state) {
            const CadModul& cad = *SavedScene().cad;
            const fs::path object = Folder() / "Objects" / "Bare.obj";
            const fs::path lights = Folder() / "Objects" / "Bare.lig";
            // Shared by the two lambdas below. Clearing it keeps its capacity, so after the first
            // iteration the text is built without new allocations.
            std::string text;
            auto value = [&text](auto v) {
                char buffer[32];
                // to_chars gives the shortest text that reads back as the same value and returns
                // the end of what it wrote; there is no terminating zero, so the append needs both
                // ends.
                text.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr);
                text += "\r\n";
            };
            // The floor writes each file and syncs it, as a save that survives a power
            // cut must at least.
            auto write = [&text](const fs::path& path) {
                std::FILE* f = std::fopen(path.c_str(), "wb");
                std::fwrite(text.data(), 1, text.size(), f);
                // fsync sees only what the kernel already has, so the stream's own buffer must be
                // flushed first.
                std::fflush(f);
                ::fsync(::fileno(f));
                std::fclose(f);
            };
            for (auto _ : state) {
                text.clear();
                value(cad.Scene.PolyCnt);
                text += "\"Land.tex\"\r\n\"Global.mat\"\r\n";
                for (int i = 0; i < cad.Scene.PolyCnt; ++i) {
                    const Poly& p = cad.Scene.Polys[i];
                    value(p.Visibility);
                    value(p.TexIndex);
                    value(p.MatIndex);
                    // Six corners of five values make 30 lines, 33 with the three above, so 10 000
                    // polygons come to 330 000 numbers.
                    for (const auto& v : p.Vertex)
                        for (float f : {v.x, v.y, v.z, v.tu, v.tv})
                            value(f);
                }
                write(object);
                text.clear();
                value(cad.Scene.LightCnt);
                for (int i = 0; i < cad.Scene.LightCnt; ++i) {
                    const D3DLIGHT7& l = cad.Scene.Lights[i];
                    // The light type is cast to float to fit one array; to_chars writes a whole
                    // float without a decimal point, so it still comes out as an integer.
                    const float values[26] = {
                        l.dcvAmbient.a,   l.dcvAmbient.r,   l.dcvAmbient.g,   l.dcvAmbient.b,
                        l.dvAttenuation0, l.dvAttenuation1, l.dvAttenuation2, l.dcvDiffuse.a,
                        l.dcvDiffuse.r,   l.dcvDiffuse.g,   l.dcvDiffuse.b,   l.dvDirection.x,
                        l.dvDirection.y,  l.dvDirection.z,  float(l.dltType), l.dvFalloff,
                        l.dvPhi,          l.dvPosition.x,   l.dvPosition.y,   l.dvPosition.z,
                        l.dvRange,        l.dcvSpecular.a,  l.dcvSpecular.r,  l.dcvSpecular.g,
                        l.dcvSpecular.b,  l.dvTheta};
                    for (float f : values)
                        value(f);
                }
                write(lights);
            }
        });
    DescribeBaseline("Save (10 000 polygons, 100 lights)",
                     "writes the same values with to_chars into one buffer per file and writes "
                     "it in one call (no atomic replace)");
}

// Stands in for the step ahead of the measured work when a figure needs none. The rubber band
// passes a deselect in that place.
const Work Nothing = [](CadModul&, const Services&) {};

void ConnectFigures() {
    // Held by shared pointer because the figures registered here run later, from RunFigures, when
    // this function has long returned.
    auto all = std::make_shared<Scene>();
    // All 10 000 polygons have 60 000 corners between them, which makes about 1.8 billion pairs
    // for the plain loop.
    all->Select([](Integer) { return true; });
    AddFigure("Connect near points (10 000 selected)", Goal::AtLeast, 100,
              OnScene(all, Nothing,
                      [](CadModul& cad, const Services& svc) {
                          ConnectNearPoints(cad.Scene, cad.Sel, cad.Doc, svc.ui, 0.1f);
                      }),
              OnScene(all, Nothing,
                      [](CadModul& cad, const Services& svc) {
                          ConnectNearPointsPlain(cad.Scene, cad.Sel, cad.Doc, svc.ui, 0.1f);
                      }),
              0, 1);
    DescribeBaseline("Connect near points (10 000 selected)",
                     "the old loop over every pair of selected vertices (a speed-up)");

    auto half = std::make_shared<Scene>();
    // The 5 000 selected polygons have 30 000 corners; held against all 60 000 corners of the
    // scene that is 1.8 billion comparisons for the plain loop.
    half->Select([](Integer i) { return i < 5000; });
    AddFigure("Near-point build (5 000 selected of 10 000)", Goal::AtLeast, 100,
              OnScene(half, Nothing,
                      [](CadModul& cad, const Services& svc) {
                          BuildNearPnts(cad.Scene, cad.Sel, cad.Settings, svc.ui);
                      }),
              OnScene(half, Nothing,
                      [](CadModul& cad, const Services& svc) {
                          BuildNearPntsPlain(cad.Scene, cad.Sel, cad.Settings, svc.ui);
                      }),
              0, 2);
    DescribeBaseline("Near-point build (5 000 selected of 10 000)",
                     "the old loop over every vertex for every selected corner (a speed-up)");
    NearFloorFigures(all, half);
}

// Positions as the editor compares them: equal when every difference is zero.
bool SamePlace(const D3DVERTEX& a, const D3DVERTEX& b) {
    // Zero and minus zero count as the same place. A NaN equals nothing, and two equal infinities
    // differ too, as their difference is NaN.
    return b.x - a.x == 0 && b.y - a.y == 0 && b.z - a.z == 0;
}

// The bare limit of Optimze: one pass drops the degenerate polygons and takes the box of
// the rest, one pass shifts them; the box after the shift is (0, hi - lo).
void OptimizeFloor(CadModul& cad) {
    // The next slot to fill. It cannot pass i, so moving a polygon down does not overwrite one
    // that is still to be read.
    Integer kept = 0;
    D3DVECTOR lo{0, 0, 0}, hi{0, 0, 0};
    // The box starts from the first kept corner, not from the zeros above, which would wrongly
    // stretch it to the origin.
    bool first = true;
    for (Integer i = 0; i < cad.Scene.PolyCnt; ++i) {
        const Poly& p = cad.Scene.Polys[i];
        int distinct = 0;
        // Counts the corners that match no earlier one and stops at the third. A polygon a, b, c,
        // c, d, a is settled after three corners; a, b, a, b, a, b reaches only 2 and is dropped.
        for (int v = 0; v < 6 && distinct <= 2; ++v) {
            bool seen = false;
            for (int w = 0; w < v && !seen; ++w)
                seen = SamePlace(p.Vertex[v], p.Vertex[w]);
            distinct += !seen;
        }
        if (distinct <= 2) {
            // The comparison yields 1 or 0, so the count falls only when the dropped polygon was
            // selected.
            cad.Sel.SelPolyCnt -= cad.Sel.Selected[i] == 1;
            continue;
        }
        for (const D3DVERTEX& v : p.Vertex) {
            if (first) {
                lo = hi = D3DVECTOR{v.x, v.y, v.z};
                first = false;
            }
            lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
            hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
        }
        if (kept != i) {
            cad.Scene.Polys[kept] = p;
            cad.Sel.Selected[kept] = cad.Sel.Selected[i];
        }
        ++kept;
    }
    // Dropping a polygon renumbers those after it, so the picked and near points are discarded in
    // that case and left alone when nothing was dropped.
    if (kept != cad.Scene.PolyCnt) cad.Sel.PickPntsCnt = cad.Sel.NearPntsCnt = 0;
    cad.Scene.PolyCnt = kept;
    for (Integer i = 0; i < kept; ++i)
        for (D3DVERTEX& v : cad.Scene.Polys[i].Vertex) {
            // Moves the box's low corner to the origin: with x from -50 to 50, subtracting -50
            // gives 0 to 100, and the centre below becomes 50.
            v.x -= lo.x;
            v.y -= lo.y;
            v.z -= lo.z;
        }
    const D3DVECTOR size{hi.x - lo.x, hi.y - lo.y, hi.z - lo.z};
    // No second pass over the corners is needed, as the shifted box runs from 0 to size. With no
    // polygon left, lo and hi are both zero and so is the centre.
    cad.View.SceneCentre = {size.x * 0.5f, size.y * 0.5f, size.z * 0.5f};
    cad.View.SceneCentreValid = true;
    cad.Sel.SelCentreValid = false;
    cad.Doc.Saved = false;
}

// The bare limit of the split: one compaction pass keeps the corners of the selected
// polygons (last to first), then each one's four quarters go straight into the table,
// selected, with the arithmetic of a 2 x 2 plate.
void DensityFloor(CadModul& cad) {
    // Holds copies of the corners, because the compaction and the new quarters overwrite the table
    // slots they came from.
    struct Split {
        D3DVECTOR c[4];
        Long visibility;
    };
    // Static so that its capacity survives from run to run and later runs need not allocate.
    static std::vector<Split> splits;
    splits.clear();
    Integer kept = 0;
    for (Integer i = 0; i < cad.Scene.PolyCnt; ++i) {
        const Poly& p = cad.Scene.Polys[i];
        if (cad.Sel.Selected[i] == 1) {
            // The corners are stored as a, b, c, c, d, a, so the fourth distinct one is at index
            // 4, not 3.
            const D3DVERTEX* v = p.Vertex;
            splits.push_back(Split{{{v[0].x, v[0].y, v[0].z},
                                    {v[1].x, v[1].y, v[1].z},
                                    {v[2].x, v[2].y, v[2].z},
                                    {v[4].x, v[4].y, v[4].z}},
                                   p.Visibility});
            continue;
        }
        if (kept != i) {
            cad.Scene.Polys[kept] = p;
            // The slot may still carry the flag of a selected polygon: with 0 selected and 1 not,
            // polygon 1 moves into slot 0, whose flag was 1.
            cad.Sel.Selected[kept] = 0;
        }
        ++kept;
    }
    // Restarts at zero, since every selected polygon has left the table and each quarter written
    // below adds one.
    cad.Sel.SelPolyCnt = 0;
    auto add = [](D3DVECTOR a, D3DVECTOR b) { return D3DVECTOR{a.x + b.x, a.y + b.y, a.z + b.z}; };
    auto sub = [](D3DVECTOR a, D3DVECTOR b) { return D3DVECTOR{a.x - b.x, a.y - b.y, a.z - b.z}; };
    auto scale = [](D3DVECTOR a, float s) { return D3DVECTOR{a.x * s, a.y * s, a.z * s}; };
    auto half = [](D3DVECTOR a) { return D3DVECTOR{a.x / 2, a.y / 2, a.z / 2}; };
    for (auto s = splits.rbegin(); s != splits.rend(); ++s) {
        // Half of the edge b to c and half of the edge a to d: the steps from one row of quarters
        // to the next along the two sides.
        const D3DVECTOR s1 = half(sub(s->c[2], s->c[1])), s3 = half(sub(s->c[3], s->c[0]));
        for (int j = 0; j < 2; ++j) {
            const D3DVECTOR left = add(s->c[0], scale(s3, float(j)));
            const D3DVECTOR right = add(s->c[1], scale(s1, float(j)));
            const D3DVECTOR nextLeft = add(s->c[0], scale(s3, float(j + 1)));
            const D3DVECTOR nextRight = add(s->c[1], scale(s1, float(j + 1)));
            // Half the width of the row's near and far edges. For a square (0,0), (4,0), (4,4),
            // (0,4), row 0 with k = 1 gives the quarter (2,0), (4,0), (4,2), (2,2).
            const D3DVECTOR d = half(sub(right, left)), nextD = half(sub(nextRight, nextLeft));
            for (int k = 0; k < 2; ++k) {
                const D3DVECTOR q[4] = {add(left, scale(d, float(k))),
                                        add(left, scale(d, float(k + 1))),
                                        add(nextLeft, scale(nextD, float(k + 1))),
                                        add(nextLeft, scale(nextD, float(k)))};
                Poly& p = cad.Scene.Polys[kept];
                // Clears what the slot held before. Only the positions and the visibility are set
                // afterwards, so texture, material and texture coordinates stay at their initial
                // values.
                p = Poly{};
                const int corner[6] = {0, 1, 2, 2, 3, 0};
                for (int v = 0; v < 6; ++v)
                    p.Vertex[v] = D3DVERTEX{q[corner[v]].x, q[corner[v]].y, q[corner[v]].z};
                p.Visibility = s->visibility;
                cad.Sel.Selected[kept++] = 1;
                ++cad.Sel.SelPolyCnt;
            }
        }
    }
    cad.Scene.PolyCnt = kept;
    cad.Sel.SelCentreValid = false;
    cad.Sel.NearPntsCnt = 0;
    cad.View.SceneCentreValid = false;
    cad.Doc.Saved = false;
}

// The bare limit of deleting: one pass that keeps the unselected polygons in order, their
// selection flags beside them.
void Compact(CadModul& cad) {
    Integer kept = 0;
    for (Integer i = 0; i < cad.Scene.PolyCnt; ++i) {
        if (cad.Sel.Selected[i] == 1) continue;
        cad.Scene.Polys[kept] = cad.Scene.Polys[i];
        // The increment belongs in this second statement: polygon and flag must go to the same
        // slot.
        cad.Sel.Selected[kept++] = cad.Sel.Selected[i];
    }
    cad.Scene.PolyCnt = kept;
}

void DeleteFigures() {
    auto half = std::make_shared<Scene>();
    // With every even polygon gone, every one that stays has to move: 1 goes to slot 0, 3 to slot
    // 1, 5 to slot 2.
    half->Select([](Integer i) { return i % 2 == 0; });
    AddFigure("Delete (5 000 selected of 10 000)", Goal::AtMost, 2,
              OnScene(half, Nothing,
                      [](CadModul& cad, const Services& svc) {
                          EditDel(cad.Scene, cad.Sel, cad.Click, cad.Doc, svc);
                      }),
              OnScene(half, Nothing, StateOnly(Compact)));
    DescribeBaseline("Delete (5 000 selected of 10 000)",
                     "one pass that keeps the unselected polygons in order with their flags");

    // Every other polygon flattened onto two places: Optimze deletes 5 000.
    auto degenerate = std::make_shared<Scene>();
    // Corners 0 and 1 are copied onto themselves, so they are still intact when corners 2 to 5
    // take their values, giving a, b, a, b, a, b.
    for (Integer i = 0; i < degenerate->cad->Scene.PolyCnt; i += 2)
        for (int v = 0; v < 6; ++v)
            degenerate->cad->Scene.Polys[i].Vertex[v] =
                degenerate->cad->Scene.Polys[i].Vertex[v % 2];
    // Has to follow the changes made by hand, here the flattening and in PickFigures the drawing,
    // for the kept state to include them.
    degenerate->Keep();
    AddFloorFigure(
        "Optimze object (5 000 of 10 000 deleted)", Goal::AtMost, 2,
        "one pass drops the polygons with two or fewer distinct positions and takes "
        "the box of the rest, a second shifts them; the centre follows from the box",
        degenerate, Nothing,
        [](CadModul& cad, const Services& svc) {
            EditSzeneOptimize(cad.Scene, cad.Sel, cad.View, cad.Doc, svc.app);
        },
        StateOnly(OptimizeFloor));

    // As many as the table takes: 3 969 polygons, 1 985 of them split into four.
    auto dense = std::make_shared<Scene>(63);
    // The 1 984 unselected polygons stay and 1 985 * 4 = 7 940 quarters join them, 9 924 in all. A
    // side of 64 would already give 2 048 + 8 192 = 10 240.
    dense->Select([](Integer i) { return i % 2 == 0; });
    AddFloorFigure(
        "Increase polygonal density (1 985 selected of 3 969)", Goal::AtMost, 2,
        "one compaction pass keeps the corners of the split polygons, then their "
        "four quarters are computed and written straight into the table",
        dense, Nothing, [](CadModul& cad, const Services& svc) { EditSzenePolyDen(cad, svc); },
        StateOnly(DensityFloor));
}

// A canvas that draws nothing: the picture's side effects (ScreenPnts) are what counts.
class NullCanvas final : public Canvas {
  public:
    // A window of 1280 by 1024 pixels at 15 twips to the pixel, matching the two scale functions
    // below.
    float WidthTwips() const override { return 1280 * 15; }
    float HeightTwips() const override { return 1024 * 15; }
    float TwipsPerPixelX() const override { return 15; }
    float TwipsPerPixelY() const override { return 15; }
    void Clear() override {}
    void Lines(std::span<const Segment>, Colour) override {}
    void Circle(float, float, float, Colour) override {}
    void Rectangle(float, float, float, float, Colour) override {}
    void Text(float, float, std::string_view, Colour) override {}
    void SetPenWidth(int) override {}
    void SetInvertPen(bool) override {}
    bool InvertPen() const override { return false; }
};

void PickFigures() {
    auto scene = std::make_shared<Scene>();
    scene->cad->View.ViewPos = {0, 40, -60};
    scene->cad->View.ViewRot = {0, 0.5f, 0};
    NullCanvas canvas;
    ViewControls view;
    // Must run before anything below: it fills ScreenPnts, which the clicks, both pick loops and
    // the rubber band read.
    DrawPolygonModel(scene->cad->Scene, scene->cad->Sel, scene->cad->View, scene->cad->Settings,
                     scene->ui, canvas, view);
    scene->Keep();
    const ScreenPoly& s = scene->cad->View.ScreenPnts[5050];
    // The mean of the four projected corners, moved 60 twips across and 45 down, which is 4 and 3
    // pixels and so 5 pixels from the centre. The rubber band is laid around this point.
    const Long x = Long((s.x[0] + s.x[1] + s.x[2] + s.x[3]) / 4 + 60);
    const Long y = Long((s.y[0] + s.y[1] + s.y[2] + s.y[3]) / 4 + 45);

    // Clicks a little beside sixteen polygons (a full walk: nothing within the smallest
    // distance) and right on sixteen others (the walk stops at the first within it).
    std::vector<std::pair<Long, Long>> clicks;
    for (int k = 0; k < 32; ++k) {
        // 613 shares no factor with 10 000, so the 32 clicks go to 32 different polygons spread
        // over the table, starting at 2500, 3113 and 3726.
        const ScreenPoly& p = scene->cad->View.ScreenPnts[(k * 613 + 2500) % 10000];
        const Long off = k % 2 == 0 ? 0 : 1;
        clicks.emplace_back(Long((p.x[0] + p.x[1] + p.x[2] + p.x[3]) / 4 + 60 * off),
                            Long((p.y[0] + p.y[1] + p.y[2] + p.y[3]) / 4 + 45 * off));
    }
    // The bare loop with the editor's rule: the first polygon whose centre lies within
    // the smallest distance, else the nearest within the largest.
    auto floorPick = [scene](Long px, Long py) {
        const CadModul& cad = *scene->cad;
        // Both limits are squared to be compared with squared distances, which saves a root per
        // polygon.
        const double most = double(cad.Settings.MaxClickDiff) * cad.Settings.MaxClickDiff;
        const double least = double(cad.Settings.MinClickDiff) * cad.Settings.MinClickDiff;
        int best = -1;
        double bestSq = 0;
        for (int i = 0; i < cad.Scene.PolyCnt; ++i) {
            const ScreenPoly& p = cad.View.ScreenPnts[i];
            const double dx = px - (double(p.x[0]) + p.x[1] + p.x[2] + p.x[3]) / 4;
            const double dy = py - (double(p.y[0]) + p.y[1] + p.y[2] + p.y[3]) / 4;
            const double d = dx * dx + dy * dy;
            // Passes over what lies outside the largest distance or is no nearer than the best so
            // far. Written as negations, the tests also reject a NaN distance.
            if (!(d < most) || (best >= 0 && !(d < bestSq))) continue;
            best = i;
            // Table order decides here: with a smallest distance of 10 and centres 50, 30, 5 and 2
            // away, the walk takes 50, then 30, then 5 and stops without reaching 2. If nothing is
            // within the largest distance, -1 is returned.
            if (d < least) break;
            bestSq = d;
        }
        return best;
    };
    // Both loops must agree on every click before a time is taken, as a ratio between different
    // answers would mean nothing.
    bool same = true;
    for (const auto& [cx, cy] : clicks)
        same = same && PickPoly(scene->cad->Scene, scene->cad->View, scene->cad->Settings, cx,
                                cy) == floorPick(cx, cy);
    const char* pickName = "Click pick (10 000 polygons, 32 clicks)";
    if (same) {
        AddFigure(
            pickName, Goal::AtMost, 1.2,
            [scene, clicks](benchmark::State& state) {
                for (auto _ : state)
                    for (const auto& [cx, cy] : clicks)
                        benchmark::DoNotOptimize(PickPoly(scene->cad->Scene, scene->cad->View,
                                                          scene->cad->Settings, cx, cy));
            },
            [clicks, floorPick](benchmark::State& state) {
                for (auto _ : state)
                    for (const auto& [cx, cy] : clicks)
                        benchmark::DoNotOptimize(floorPick(cx, cy));
            });
        DescribeBaseline(pickName,
                         "one walk over the projected centres per click with the same rule: it "
                         "stops at the first within the smallest distance, else takes the nearest");
    } else {
        AddLine(std::string(pickName) + ": NOT MEASURED, the baseline's output differs from ours");
    }

    // The band is 6 000 by 4 000 twips, 400 by about 267 pixels, centred on the point worked out
    // above.
    const Long x1 = x - 3000, x2 = x + 3000, y1 = y - 2000, y2 = y + 2000;
    AddFloorFigure(
        "Rubber band (10 000 polygons)", Goal::AtMost, 1.2,
        "one walk over the projected centres that marks those inside the band", scene,
        [](CadModul& cad, const Services&) { DeselectAll(cad.Scene, cad.Sel); },
        [=](CadModul& cad, const Services& svc) {
            SelectInRect(cad.Scene, cad.Sel, cad.View, svc, x1, y1, x2, y2);
        },
        [=](CadModul& cad, const Services&) {
            for (int i = 0; i < cad.Scene.PolyCnt; ++i) {
                const ScreenPoly& p = cad.View.ScreenPnts[i];
                const float cx = (p.x[0] + p.x[1] + p.x[2] + p.x[3]) / 4;
                const float cy = (p.y[0] + p.y[1] + p.y[2] + p.y[3]) / 4;
                // The band's edges count as inside. The count is raised without a look at the old
                // flag, so this relies on the deselect that comes first.
                if (cx >= x1 && cx <= x2 && cy >= y1 && cy <= y2)
                    cad.Sel.Selected[i] = 1, ++cad.Sel.SelPolyCnt;
            }
        });
}

void MemoryLines() {
    Scene& saved = SavedScene();
    YesUi ui;
    NullListener app;
    const Services svc{ui, app, Folder()};
    // Created before the first reading, so the tables themselves do not count towards the open.
    auto cad = std::make_unique<CadModul>();
    const std::uintmax_t fileBytes = fs::file_size(saved.cad->Doc.DocFile) +
                                     fs::file_size(shared::LightFilePath(saved.cad->Doc.DocFile));
    const std::size_t before = liveBytes.load();
    // The peak only ever rises in Count, so without this reset it would still show the highest
    // point of earlier work.
    peakBytes = before;
    OpenObjectFile(*cad, svc, saved.cad->Doc.DocFile);
    // What the open leaves allocated is included as well as what it frees again. A heap of 10 MB
    // that peaks at 13 MB gives 3 MB, and with 2 MB of files a ratio of 1.5.
    const double transient = double(peakBytes.load() - before);
    char text[200];
    std::snprintf(
        text, sizeof text, "Open transient memory: ours %s file size %s ratio %.2f goal <= 2",
        Bytes(transient).c_str(), Bytes(double(fileBytes)).c_str(), transient / double(fileBytes));
    AddLine(text);
    DescribeBaseline("Open transient memory",
                     "the size of both files; ours is the heap's peak above what it held "
                     "before the open (both files are read whole, then parsed)");
    rusage usage{};
    // Taken before the second set of tables is made, which would otherwise add to it. The figure
    // covers the process's whole life so far, and Linux gives it in kilobytes, hence the factor
    // 1024 below.
    getrusage(RUSAGE_SELF, &usage);
    const std::size_t empty = liveBytes.load();
    auto tables = std::make_unique<CadModul>();
    // The growth of the live heap is the size of a new CadModul together with whatever its
    // constructor allocates and keeps.
    const double tableBytes = double(liveBytes.load() - empty);
    std::snprintf(text, sizeof text,
                  "Peak RSS of the benchmark process with 10 000 polygons open: %s, the "
                  "editor tables' own size %s",
                  Bytes(double(usage.ru_maxrss) * 1024).c_str(), Bytes(tableBytes).c_str());
    AddLine(text);
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    // These five calls build the scenes and register the figures; the timing itself happens in
    // RunFigures.
    bench::OpenFigure();
    bench::SaveFigure();
    bench::ConnectFigures();
    bench::DeleteFigures();
    bench::PickFigures();
    const int status = bench::RunFigures(argc, argv, [] { bench::MemoryLines(); });
    std::error_code ec;
    // The error code overload keeps a failed clean-up from throwing, so the status of the run is
    // still returned.
    std::filesystem::remove_all(bench::Folder(), ec);
    return status;
}
