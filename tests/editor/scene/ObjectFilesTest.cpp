/*
 * Exercises saving, opening and pasting of scenes as a text .obj file with a .lig file of lights
 * beside it. Tests write files by hand or through SaveScene, load them into a CadModul, and
 * compare the tables, the ReadReport and the messages shown by the fake UI. Opening replaces the
 * scene and the document name, while pasting appends polygons and lights to what is there and
 * selects the new polygons. The last tests make saves fail in several ways and check that both old
 * files stay as they were, since the two belong together.
 */
#include "editor/scene/ObjectFiles.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include "shared/files/FileSteps.h"
#include "support/FakeUi.h"
#include "support/RandomRecords.h"
#include "support/TempFolder.h"

namespace quobix {
namespace {

using test::FakeUi;
using ::test::ReadText;
using ::test::TempFolder;
using ::test::WriteText;

// Ends every line, the last one too, with CR LF, so the result can be compared byte for byte with
// a saved file.
std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    return text;
}

// A light whose 26 stored values are 1..26 in file order (type 2 in place of 15).
D3DLIGHT7 NumberedLight() {
    // Colours are stored with alpha first: ambient fills places 1 to 4 as a, r, g, b, although the
    // braces list r, g, b, a.
    D3DLIGHT7 l;
    l.dcvAmbient = {2, 3, 4, 1};  // r, g, b, a
    l.dvAttenuation0 = 5;
    l.dvAttenuation1 = 6;
    l.dvAttenuation2 = 7;
    l.dcvDiffuse = {9, 10, 11, 8};
    l.dvDirection = {12, 13, 14};
    l.dltType = 2;
    l.dvFalloff = 16;
    l.dvPhi = 17;
    l.dvPosition = {18, 19, 20};
    l.dvRange = 21;
    l.dcvSpecular = {23, 24, 25, 22};
    l.dvTheta = 26;
    return l;
}

// Gives each test a data folder of its own. The member folder is declared before svc because svc
// is built from its path; the list names stored in object files are looked up under Textures and
// Materials there.
class ObjectFilesTest : public ::testing::Test {
  protected:
    TempFolder folder;
    FakeUi ui;
    NullListener app;
    Services svc{ui, app, folder.Path()};
    std::unique_ptr<CadModul> cad = NewCad();

    static std::unique_ptr<CadModul> NewCad() { return std::make_unique<CadModul>(); }
    std::string Obj(const std::string& name) const { return (folder / "Objects" / name).string(); }
    std::string Tex(const std::string& name) const { return (folder / "Textures" / name).string(); }
    std::string Mat(const std::string& name) const {
        return (folder / "Materials" / name).string();
    }

    void SetUp() override {
        // Both list files have to exist, or each opening of a file that names them would add a
        // message and upset the message counts.
        WriteText(Tex("Land.tex"), "0\r\n");
        WriteText(Mat("Global.mat"), "0\r\n");
        std::filesystem::create_directories(folder / "Objects");
    }

    // Polygon i of a distinctive scene: every value differs from polygon to polygon.
    void Fill(CadModul& c, int count, int lights) {
        // Polygons are appended by AddPoly but then edited as Polys[i], so c must have no polygons
        // yet. Lights are written from slot 0 and replace the old count.
        for (int i = 0; i < count; ++i) {
            const float f = static_cast<float>(i);
            // Values such as 0.1, 1e-7 and 123.456 have no exact binary form, so they test that
            // the text keeps enough digits to read back the same float.
            AddPoly(c, svc, {f, 0.1f, -3.25f}, {f + 1, 1e-7f, 0}, {f, 2, 123.456f}, {-f, 7, 8},
                    true, i % 2 ? 2 : 3);
            Poly& p = c.Scene.Polys[i];
            for (int v = 0; v < 6; ++v) {
                p.Vertex[v].tu = 0.125f * v + f;
                p.Vertex[v].tv = -0.3f * v;
            }
            p.TexIndex = static_cast<Integer>(i);
            p.MatIndex = static_cast<Integer>(i % 3 - 1);
        }
        for (int i = 0; i < lights; ++i) {
            c.Scene.Lights[i] = NumberedLight();
            c.Scene.Lights[i].dvRange = 100.5f + i;
            c.Scene.LightOn[i] = true;
        }
        c.Scene.LightCnt = static_cast<Integer>(lights);
    }

    // Saves a distinctive scene of count polygons and lights lights as Objects/name.
    std::string SaveScene(const std::string& name, int count, int lights) {
        // A separate CadModul, so that cad stays untouched and can be filled by the test with
        // other data.
        auto source = NewCad();
        Fill(*source, count, lights);
        source->Doc.DocFile = Obj(name);
        source->Scene.TexFile = Tex("Land.tex");
        source->Scene.MatFile = Mat("Global.mat");
        // The ASSERT macros return without a value and so cannot be used in a function that
        // returns a string.
        EXPECT_TRUE(SaveObjectFile(source->Scene, source->Doc));
        return source->Doc.DocFile;
    }
};

// TexAlign is left out because the file does not store it; an opened polygon has -1 there.
void ExpectSamePoly(const Poly& actual, const Poly& expected) {
    EXPECT_EQ(actual.Visibility, expected.Visibility);
    EXPECT_EQ(actual.TexIndex, expected.TexIndex);
    EXPECT_EQ(actual.MatIndex, expected.MatIndex);
    for (int v = 0; v < 6; ++v)
        EXPECT_EQ(actual.Vertex[v], expected.Vertex[v]) << "vertex " << v;
}

TEST_F(ObjectFilesTest, EmptySceneWritesThreeLinesAndOne) {
    cad->Doc.DocFile = Obj("Empty.obj");
    ASSERT_TRUE(SaveObjectFile(cad->Scene, cad->Doc));
    // The polygon count, then the texture and material list names in quotes, here empty. The light
    // file is written even without lights and holds just its count.
    EXPECT_EQ(ReadText(Obj("Empty.obj")), "0\r\n\"\"\r\n\"\"\r\n");
    EXPECT_EQ(ReadText(Obj("Empty.lig")), "0\r\n");
}

TEST_F(ObjectFilesTest, FileLayoutOfOnePolygonAndOneLight) {
    AddPoly(*cad, svc, {}, {}, {}, {}, true, 2);
    Poly& p = cad->Scene.Polys[0];
    for (int v = 0; v < 6; ++v) {
        // Vertex v holds 10v + 1 to 10v + 5 as x, y, z, tu, tv, so vertex 2 reads 21 to 25 in the
        // file. The normal is set to 9, a value that must appear on no line.
        const float base = 10.0f * v;
        p.Vertex[v] = D3DVERTEX{base + 1, base + 2, base + 3, 9, 9, 9, base + 4, base + 5};
    }
    p.Vertex[0].x = -0.5f;
    p.TexIndex = 4;
    p.MatIndex = -1;
    p.TexAlign = 2;
    cad->Scene.Lights[0] = NumberedLight();
    cad->Scene.LightCnt = 1;
    // Whether a light is on is not stored, nor is TexAlign above; neither may add a line.
    cad->Scene.LightOn[0] = false;
    cad->Scene.TexFile = Tex("Land.tex");
    cad->Scene.MatFile = Mat("Global.mat");
    cad->Doc.DocFile = Obj("Room.obj");
    ASSERT_TRUE(SaveObjectFile(cad->Scene, cad->Doc));

    // List names go in without their folder. Then come visibility, texture index and material
    // index, followed by five numbers for each of the six vertices.
    std::vector<std::string> obj = {"1", "\"Land.tex\"", "\"Global.mat\"", "2", "4", "-1"};
    for (int v = 0; v < 6; ++v)
        for (int k = 1; k <= 5; ++k)
            obj.push_back(v == 0 && k == 1 ? "-0.5" : std::to_string(10 * v + k));
    EXPECT_EQ(ReadText(Obj("Room.obj")), Lines(obj));

    std::vector<std::string> lig = {"1"};
    for (int k = 1; k <= 26; ++k)
        lig.push_back(k == 15 ? "2" : std::to_string(k));
    EXPECT_EQ(ReadText(Obj("Room.lig")), Lines(lig));
}

TEST_F(ObjectFilesTest, RoundTripKeepsValuesAndSwitchesLightsOn) {
    Fill(*cad, 3, 2);
    cad->Scene.Polys[1].TexAlign = 2;
    cad->Scene.LightOn[1] = false;
    cad->Scene.TexFile = Tex("Land.tex");
    cad->Scene.MatFile = Mat("Global.mat");
    cad->Doc.DocFile = Obj("Room.obj");
    ASSERT_TRUE(SaveObjectFile(cad->Scene, cad->Doc));
    EXPECT_TRUE(std::filesystem::exists(Obj("Room.lig")));

    auto opened = NewCad();
    opened->Doc.Saved = false;
    const ReadReport report = OpenObjectFile(*opened, svc, Obj("Room.obj"));
    EXPECT_TRUE(report.opened);
    EXPECT_TRUE(report.complete);
    EXPECT_FALSE(report.truncated);
    EXPECT_EQ(report.declared, 3);
    EXPECT_EQ(report.taken, 3);
    EXPECT_TRUE(ui.messages.empty());
    ASSERT_EQ(opened->Scene.PolyCnt, 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ExpectSamePoly(opened->Scene.Polys[i], cad->Scene.Polys[i]);
        EXPECT_EQ(opened->Sel.Selected[i], 0);
    }
    EXPECT_EQ(opened->Scene.Polys[1].TexAlign, -1);  // not stored
    ASSERT_EQ(opened->Scene.LightCnt, 2);
    EXPECT_EQ(opened->Scene.Lights[0], cad->Scene.Lights[0]);
    EXPECT_EQ(opened->Scene.Lights[1], cad->Scene.Lights[1]);
    EXPECT_TRUE(opened->Scene.LightOn[1]);
    // Only the bare name was in the file; the folder is put in front again from the data path.
    EXPECT_EQ(opened->Scene.TexFile, Tex("Land.tex"));
    EXPECT_EQ(opened->Scene.MatFile, Mat("Global.mat"));
    EXPECT_EQ(opened->Doc.DocFile, Obj("Room.obj"));
    EXPECT_TRUE(opened->Doc.Saved);
    EXPECT_FALSE(opened->View.SceneCentreValid);
}

TEST_F(ObjectFilesTest, TextEntryPointsReadAsTheFilesDo) {
    const std::string path = SaveScene("Big.obj", 3000, 20);  // several pieces of the file
    const std::string objectText = ReadText(path);
    const std::string lightText = ReadText(LightFilePath(path));
    // The same content is loaded once from files and once from strings, and the tables filled must
    // match. Pasting goes into an empty scene here.
    for (const bool paste : {false, true}) {
        SCOPED_TRACE(paste ? "paste" : "open");
        auto fromFile = NewCad();
        auto fromText = NewCad();
        const ReadReport a =
            paste ? PasteObjectFile(*fromFile, svc, path) : OpenObjectFile(*fromFile, svc, path);
        const ReadReport b = paste ? PasteObjectText(*fromText, svc, objectText, lightText, path)
                                   : OpenObjectText(*fromText, svc, objectText, lightText, path);
        EXPECT_EQ(a.taken, 3000);
        EXPECT_EQ(b.taken, a.taken);
        EXPECT_EQ(b.lightsTaken, a.lightsTaken);
        EXPECT_EQ(b.complete, a.complete);
        EXPECT_EQ(ObjectRecordsOf(fromText->Scene).Polys, ObjectRecordsOf(fromFile->Scene).Polys);
        EXPECT_EQ(LightRecordsOf(fromText->Scene), LightRecordsOf(fromFile->Scene));
        EXPECT_EQ(fromText->Scene.TexFile, fromFile->Scene.TexFile);
    }
    // Without light text the light file counts as missing.
    auto noLights = NewCad();
    OpenObjectText(*noLights, svc, objectText, std::nullopt, path);
    EXPECT_EQ(noLights->Scene.LightCnt, 0);
    // Exactly one also means that the four loads above found their lights.
    EXPECT_EQ(ui.Count("Couldn't load the lightning file " + LightFilePath(path) + "."), 1);
}

TEST_F(ObjectFilesTest, MissingLightFileOpensPolygonsWithoutLights) {
    const std::string path = SaveScene("Room.obj", 2, 2);
    std::filesystem::remove(Obj("Room.lig"));
    // Five lights from the old scene, which must not survive the opening. The missing light file
    // is told in a message only; the report still counts as complete.
    Fill(*cad, 1, 5);
    const ReadReport report = OpenObjectFile(*cad, svc, path);
    EXPECT_TRUE(report.complete);
    EXPECT_EQ(cad->Scene.PolyCnt, 2);
    EXPECT_EQ(cad->Scene.LightCnt, 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Couldn't load the lightning file " + Obj("Room.lig") + ".");
    EXPECT_EQ(ui.messages[0].buttons, Buttons::Ok);
    EXPECT_EQ(ui.messages[0].icon, Icon::None);
}

struct ListCase {
    const char* stored;
    const char* expectedFile;  // under Textures; "" = none
    std::string message;       // "" = no message; "@" stands for the Textures folder
};

TEST_F(ObjectFilesTest, TextureListNames) {
    WriteText(folder / "x.tex", "0\r\n");  // where "../x.tex" would lead
    // A name is matched without regard to case and taken with the spelling on disk, so LAND.TEX
    // gives Land.tex. An empty name is reported as the folder alone. Names that climb out with ..
    // are refused with a message of their own, with either kind of slash, even though ../x.tex
    // exists.
    const ListCase cases[] = {
        {"Land.tex", "Land.tex", ""},
        {"LAND.TEX", "Land.tex", ""},
        {"Gone.tex", "", "Couldn't load the texture file @Gone.tex."},
        {"", "", "Couldn't load the texture file @."},
        {"../x.tex", "", BadListNameMessage("texture", "../x.tex")},
        {"..\\x.tex", "", BadListNameMessage("texture", "..\\x.tex")},
    };
    const std::string dir = Tex("");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ui.messages.clear();
        WriteText(Obj("Lists.obj"), Lines({"0", std::string("\"") + c.stored + "\"", "\"\""}));
        WriteText(Obj("Lists.lig"), "0\r\n");
        cad->Scene.MatFile = Mat("Global.mat");
        OpenObjectFile(*cad, svc, Obj("Lists.obj"));
        EXPECT_EQ(cad->Scene.TexFile, *c.expectedFile ? Tex(c.expectedFile) : "");
        std::string expected = c.message;
        if (auto at = expected.find('@'); at != std::string::npos) expected.replace(at, 1, dir);
        // The material list is stored empty, so its message always comes last.
        ASSERT_EQ(ui.messages.size(), expected.empty() ? 1u : 2u);
        if (!expected.empty()) {
            EXPECT_EQ(ui.messages[0].text, expected);
        }
        EXPECT_EQ(ui.messages.back().text, "Couldn't load the material file " + Mat("") + ".");
        EXPECT_EQ(cad->Scene.MatFile, "");
    }
}

TEST_F(ObjectFilesTest, MissingMaterialList) {
    WriteText(Obj("M.obj"), Lines({"0", "\"Land.tex\"", "\"Gone.mat\""}));
    WriteText(Obj("M.lig"), "0\r\n");
    OpenObjectFile(*cad, svc, Obj("M.obj"));
    // The texture list is found, so it brings no message and is kept: the two lists fail
    // independently.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Couldn't load the material file " + Mat("Gone.mat") + ".");
    EXPECT_EQ(ui.messages[0].icon, Icon::None);
    EXPECT_EQ(cad->Scene.MatFile, "");
    EXPECT_EQ(cad->Scene.TexFile, Tex("Land.tex"));
}

TEST_F(ObjectFilesTest, MissingObjectFileChangesNothing) {
    Fill(*cad, 2, 1);
    cad->Doc.DocFile = "keep";
    cad->Doc.Saved = false;
    const ReadReport open = OpenObjectFile(*cad, svc, Obj("None.obj"));
    const ReadReport paste = PasteObjectFile(*cad, svc, Obj("None.obj"));
    EXPECT_FALSE(open.opened);
    EXPECT_FALSE(paste.opened);
    EXPECT_EQ(cad->Scene.PolyCnt, 2);
    EXPECT_EQ(cad->Scene.LightCnt, 1);
    EXPECT_EQ(cad->Doc.DocFile, "keep");
    EXPECT_FALSE(cad->Doc.Saved);
    // No message is shown; the caller learns of the failure from the report's opened field.
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ObjectFilesTest, FileEndingInsideAPolygonKeepsTheCompleteOnes) {
    const std::string path = SaveScene("Cut.obj", 3, 0);
    std::string text = ReadText(path);
    std::size_t cut = 0;
    // Keeps 3 header lines, two polygons of 33 lines each (visibility, two indexes and 6 * 5
    // numbers) and 10 lines of the third, 79 in all. cut ends just behind the last kept line
    // break.
    for (int line = 0; line < 3 + 33 * 2 + 10; ++line)
        cut = text.find('\n', cut) + 1;
    WriteText(path, text.substr(0, cut));
    auto source = NewCad();
    Fill(*source, 3, 0);

    // Five older polygons fill slot 2, so the check for a cleared Poly below is not met by an
    // unused slot.
    Fill(*cad, 5, 0);
    const ReadReport report = OpenObjectFile(*cad, svc, path);
    EXPECT_FALSE(report.complete);
    EXPECT_EQ(report.declared, 3);
    EXPECT_EQ(report.taken, 2);
    ASSERT_EQ(cad->Scene.PolyCnt, 2);
    ExpectSamePoly(cad->Scene.Polys[1], source->Scene.Polys[1]);
    ExpectSamePoly(cad->Scene.Polys[2], Poly{});  // the half-read one is cleared
    EXPECT_EQ(cad->Scene.LightCnt, 0);
    EXPECT_EQ(cad->Doc.DocFile, path);
}

struct CountCase {
    const char* count;
    int taken;
    bool complete, truncated;
};

// A negative or unreadable count is taken as no polygons and an incomplete file, while 0 is a
// proper empty one.
TEST_F(ObjectFilesTest, BadPolygonCountsReadNothing) {
    const CountCase cases[] = {
        {"-5", 0, false, false},
        {"abc", 0, false, false},
        {"0", 0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        std::string text = Lines({c.count, "\"Land.tex\"", "\"Global.mat\""});
        // One whole polygon's worth of lines follows the header, which must not be read as a
        // polygon.
        for (int i = 0; i < 33; ++i)
            text += "1\r\n";
        WriteText(Obj("Count.obj"), text);
        WriteText(Obj("Count.lig"), Lines({c.count}));
        Fill(*cad, 4, 4);
        const ReadReport report = OpenObjectFile(*cad, svc, Obj("Count.obj"));
        EXPECT_EQ(cad->Scene.PolyCnt, c.taken);
        EXPECT_EQ(cad->Scene.LightCnt, c.taken);
        EXPECT_EQ(report.complete, c.complete);
        EXPECT_EQ(report.truncated, c.truncated);
        EXPECT_EQ(cad->Scene.TexFile, Tex("Land.tex"));  // the lines after the count still read
    }
}

TEST_F(ObjectFilesTest, CountsAtAndAboveTheLimitsReadUpToTheLimits) {
    const struct {
        const char* name;
        int polys, lights;  // declared and written
        bool truncated;
    } cases[] = {
        {"Full", MaxPolys, MaxLights, false},
        {"Huge", MaxPolys + 1, MaxLights + 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string obj = Lines({std::to_string(c.polys), "\"\"", "\"\""});
        for (int i = 0; i < c.polys; ++i) {
            // The texture index is the polygon's number, so the last slot can be checked for the
            // right polygon.
            obj += Lines({"3", std::to_string(i), "-1"});
            for (int k = 0; k < 30; ++k)
                obj += "0\r\n";
        }
        std::string lig = std::to_string(c.lights) + "\r\n";
        for (int i = 0; i < c.lights; ++i)
            for (int k = 1; k <= 26; ++k)
                lig += (k == 21 ? std::to_string(i) : "1") + "\r\n";
        const std::string path = Obj(std::string(c.name) + ".obj");
        WriteText(path, obj);
        WriteText(Obj(std::string(c.name) + ".lig"), lig);

        const ReadReport report = OpenObjectFile(*cad, svc, path);
        // Stopping at the limit is not the same as a file that ends early: the larger case is
        // complete and truncated at once.
        EXPECT_TRUE(report.complete);
        EXPECT_EQ(report.truncated, c.truncated);
        EXPECT_EQ(report.declared, c.polys);
        EXPECT_EQ(report.taken, MaxPolys);
        ASSERT_EQ(cad->Scene.PolyCnt, MaxPolys);
        EXPECT_EQ(cad->Scene.Polys[MaxPolys - 1].TexIndex, MaxPolys - 1);
        EXPECT_EQ(report.lightsDeclared, c.lights);
        ASSERT_EQ(cad->Scene.LightCnt, MaxLights);
        EXPECT_EQ(cad->Scene.Lights[MaxLights - 1].dvRange, MaxLights - 1);
        EXPECT_EQ(cad->Doc.DocPartRead.has_value(), c.truncated);
    }
}

TEST_F(ObjectFilesTest, UnreadableValuesAreSkipped) {
    // Hand-written with LF endings and the short number forms.
    std::string text = "1\n\"\"\n\"\"\n3\n99999\n2\n";
    // Fifteen texts are given; the other fifteen pointers are null and become 0 below. With five
    // numbers to a vertex, x? is the y of vertex 1.
    const char* vertices[30] = {".5", "-.25", "1E-03", "0", "0", "1", "x?", "7",
                                "0",  "0",    "2",     "0", "0", "0", "0"};
    for (const char* v : vertices)
        text += std::string(v ? v : "0") + "\n";
    WriteText(Obj("Bad.obj"), text);
    WriteText(Obj("Bad.lig"), "0\n");
    // Put into the unused slot beforehand, because a value that cannot be read leaves what the
    // table already held.
    cad->Scene.Polys[0].Vertex[1].y = 42;
    cad->Scene.Polys[0].TexIndex = 6;

    const ReadReport report = OpenObjectFile(*cad, svc, Obj("Bad.obj"));
    EXPECT_TRUE(report.complete);
    ASSERT_EQ(cad->Scene.PolyCnt, 1);
    const Poly& p = cad->Scene.Polys[0];
    EXPECT_EQ(p.TexIndex, 6);  // 99999 is no Integer: kept
    EXPECT_EQ(p.MatIndex, 2);
    EXPECT_EQ(p.Vertex[0], (D3DVERTEX{0.5f, -0.25f, 0.001f, 0, 0, 0, 0, 0}));
    EXPECT_EQ(p.Vertex[1].x, 1);
    EXPECT_EQ(p.Vertex[1].y, 42);  // kept
    EXPECT_EQ(p.Vertex[1].z, 7);   // reading went on with the next line
    EXPECT_EQ(p.Vertex[2].x, 2);
}

TEST_F(ObjectFilesTest, PasteThreeIntoTenSelectsTheNewOnes) {
    const std::string path = SaveScene("Three.obj", 3, 2);
    auto source = NewCad();
    Fill(*source, 3, 2);

    // Polygons 0, 4 and 8 are selected, which the paste must undo.
    for (int i = 0; i < 10; ++i)
        AddPoly(*cad, svc, {}, {}, {}, {}, i % 4 != 0, 3);
    // One light is there already, so the two pasted ones land in slots 1 and 2.
    cad->Scene.LightCnt = 1;
    // The names stored in the pasted file differ from these and must not replace them.
    cad->Scene.TexFile = "/x/Textures/Other.tex";
    cad->Scene.MatFile = "/x/Materials/Other.mat";
    cad->Doc.DocFile = "/x/Objects/Scene.obj";
    cad->Sel.PickPntsCnt = 2;
    cad->Click.ClickMode = ClickKind::PickPoints;
    cad->Doc.Saved = true;

    const ReadReport report = PasteObjectFile(*cad, svc, path);
    EXPECT_TRUE(report.complete);
    EXPECT_EQ(report.taken, 3);
    ASSERT_EQ(cad->Scene.PolyCnt, 13);
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(cad->Sel.Selected[i], i >= 10 ? 1 : 0) << i;
    EXPECT_EQ(cad->Sel.SelPolyCnt, 3);
    for (int i = 0; i < 3; ++i)
        ExpectSamePoly(cad->Scene.Polys[10 + i], source->Scene.Polys[i]);
    EXPECT_EQ(cad->Scene.LightCnt, 3);
    EXPECT_EQ(cad->Scene.Lights[2], source->Scene.Lights[1]);
    EXPECT_TRUE(cad->Scene.LightOn[2]);
    EXPECT_EQ(cad->Scene.TexFile, "/x/Textures/Other.tex");
    EXPECT_EQ(cad->Scene.MatFile, "/x/Materials/Other.mat");
    EXPECT_EQ(cad->Doc.DocFile, "/x/Objects/Scene.obj");
    EXPECT_FALSE(cad->Doc.Saved);
    EXPECT_EQ(cad->Sel.PickPntsCnt, 0);
    EXPECT_EQ(cad->Click.ClickMode, ClickKind::SelectPolygons);
    EXPECT_EQ(cad->Sel.MoveTarget, ButtonTarget::Selection);
    EXPECT_EQ(cad->Sel.RotTarget, ButtonTarget::Selection);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ObjectFilesTest, PasteLightsStopAtTheLimit) {
    const std::string path = SaveScene("Lit.obj", 0, 3);
    auto source = NewCad();
    Fill(*source, 0, 3);
    // One slot is left, so only the first of the three lights fits.
    cad->Scene.LightCnt = MaxLights - 1;
    PasteObjectFile(*cad, svc, path);
    EXPECT_EQ(cad->Scene.LightCnt, MaxLights);
    EXPECT_EQ(cad->Scene.Lights[MaxLights - 1], source->Scene.Lights[0]);
}

TEST_F(ObjectFilesTest, PasteIntoANearlyFullTableSkipsTheRest) {
    const std::string path = SaveScene("Three.obj", 3, 0);
    auto source = NewCad();
    Fill(*source, 3, 0);
    for (int i = 0; i < MaxPolys - 1; ++i)
        AddPoly(*cad, svc, {}, {}, {}, {}, true, 3);

    const ReadReport report = PasteObjectFile(*cad, svc, path);
    EXPECT_TRUE(report.truncated);
    // The table had room for one of the three; it is kept and selected, and the message appears
    // once for the whole paste.
    EXPECT_EQ(report.taken, 1);
    EXPECT_EQ(cad->Scene.PolyCnt, MaxPolys);
    EXPECT_EQ(cad->Sel.SelPolyCnt, 1);
    ExpectSamePoly(cad->Scene.Polys[MaxPolys - 1], source->Scene.Polys[0]);
    EXPECT_EQ(
        ui.Count("The maximum number of polygons is reached. You are not able to add any more."),
        1);
}

TEST_F(ObjectFilesTest, PasteIntoAFullTableTellsTheUserEvenAfterAnEarlierLimitMessage) {
    const std::string path = SaveScene("Three.obj", 3, 0);
    for (int i = 0; i < MaxPolys - 1; ++i)
        AddPoly(*cad, svc, {}, {}, {}, {}, true, 3);
    cad->Sel.PolyLimitShown = true;  // an earlier add operation reached the limit
    const ReadReport report = PasteObjectFile(*cad, svc, path);
    EXPECT_TRUE(report.truncated);
    EXPECT_EQ(cad->Scene.PolyCnt, MaxPolys);
    EXPECT_EQ(
        ui.Count("The maximum number of polygons is reached. You are not able to add any more."),
        1);
}

TEST_F(ObjectFilesTest, PasteOfAFileEndingEarlyKeepsTheCompletePolygons) {
    // Declares two polygons but stops after x of the first one's first vertex, so no polygon is
    // complete and none is added.
    WriteText(Obj("Short.obj"), Lines({"2", "\"\"", "\"\"", "3", "1", "1", "0.5"}));
    WriteText(Obj("Short.lig"), "0\r\n");
    AddPoly(*cad, svc, {}, {}, {}, {}, true, 3);
    const ReadReport report = PasteObjectFile(*cad, svc, Obj("Short.obj"));
    EXPECT_FALSE(report.complete);
    EXPECT_EQ(cad->Scene.PolyCnt, 1);
    EXPECT_EQ(cad->Sel.SelPolyCnt, 0);
}

// Limits the size of files this process writes, for the lifetime of the object.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, the
        // write fails with an error instead, so the signal has to be ignored before the limit is
        // lowered.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        // Only the soft limit is lowered, since a process without privileges may raise it again up
        // to the hard one.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // In reverse order, so the signal is ignored as long as the low limit holds.
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

  private:
    rlimit previous_{};
    void (*previousHandler_)(int);
};

// The save formats straight from the tables: the same bytes as the records' writer.
TEST_F(ObjectFilesTest, SaveOfTenThousandPolygonsWritesTheRecordWritersBytes) {
    // The same arguments have to give the same records on each run, as the fixed size and
    // fingerprints below rely on it.
    const shared::ObjectRecords records = shared::test::RandomObjectRecords(29, 10000);
    // The table is filled directly and not through AddPoly, so PolyCnt has to be set by hand
    // afterwards.
    for (std::size_t i = 0; i < records.Polys.size(); ++i) {
        Poly& p = cad->Scene.Polys[i];
        p.Visibility = records.Polys[i].Visibility;
        p.TexIndex = records.Polys[i].TexIndex;
        p.MatIndex = records.Polys[i].MatIndex;
        p.TexAlign = 3;  // not in the file
        std::copy(std::begin(records.Polys[i].Vertex), std::end(records.Polys[i].Vertex), p.Vertex);
    }
    cad->Scene.PolyCnt = 10000;
    const std::vector<D3DLIGHT7> lights = shared::test::RandomLightRecords(7, 100);
    std::copy(lights.begin(), lights.end(), cad->Scene.Lights.begin());
    cad->Scene.LightCnt = 100;
    cad->Scene.TexFile = Tex("Land.tex");
    cad->Scene.MatFile = Mat("Global.mat");
    cad->Doc.DocFile = Obj("Big.obj");
    ASSERT_TRUE(SaveObjectFile(cad->Scene, cad->Doc));

    const std::string text = ReadText(Obj("Big.obj"));
    EXPECT_EQ(text.size(), 3682899u);
    EXPECT_EQ(shared::test::Fingerprint(text), 0xd49c10a9347cfa27u);
    // EXPECT_TRUE on the comparison keeps a failure from printing both texts of some 3.7 million
    // bytes.
    EXPECT_TRUE(text == shared::WriteObjectText(records));
    const std::string lightText = ReadText(Obj("Big.lig"));
    EXPECT_EQ(shared::test::Fingerprint(lightText), 0xe558849aea2875b3u);
}

TEST_F(ObjectFilesTest, FailedSaveKeepsBothOldFiles) {
    WriteText(Obj("Room.obj"), "old object");
    WriteText(Obj("Room.lig"), "old lights");
    // Twenty polygons need far more than 256 bytes: 660 lines of at least three bytes each.
    Fill(*cad, 20, 0);
    cad->Doc.DocFile = Obj("Room.obj");
    bool saved;
    {
        // The inner block ends the limit before the files are read back and the scene is saved
        // again.
        FileSizeLimit limit(256);
        saved = SaveObjectFile(cad->Scene, cad->Doc);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadText(Obj("Room.obj")), "old object");
    EXPECT_EQ(ReadText(Obj("Room.lig")), "old lights");
    EXPECT_TRUE(SaveObjectFile(cad->Scene, cad->Doc));  // the limit is gone again
}

TEST_F(ObjectFilesTest, ReadOnlyLightFileFailsTheSaveAndKeepsBothOldFiles) {
    WriteText(Obj("Room.obj"), "old object");
    WriteText(Obj("Room.lig"), "old lights");
    // Replacing a file by rename needs write permission on its folder, not on the file, so the
    // save has to notice the read-only light file itself.
    std::filesystem::permissions(Obj("Room.lig"), std::filesystem::perms::owner_read);
    Fill(*cad, 2, 1);
    cad->Doc.DocFile = Obj("Room.obj");
    EXPECT_FALSE(SaveObjectFile(cad->Scene, cad->Doc));
    EXPECT_EQ(ReadText(Obj("Room.obj")), "old object");
    EXPECT_EQ(ReadText(Obj("Room.lig")), "old lights");
}

TEST_F(ObjectFilesTest, ALightFileThatCannotBeReplacedKeepsBothOldFiles) {
    WriteText(Obj("Room.obj"), "old object");
    WriteText(Obj("Room.lig"), "old lights");
    Fill(*cad, 2, 1);
    cad->Doc.DocFile = Obj("Room.obj");
    const std::filesystem::path light = Obj("Room.lig");
    bool saved;
    {
        // The object file is already in place when the light file's rename fails.
        shared::ScopedFileFault fault([&](shared::FileStep step, const std::filesystem::path& p) {
            // Only this one step fails, so the object file must be put back to its old content.
            return step == shared::FileStep::Replace && p == light;
        });
        saved = SaveObjectFile(cad->Scene, cad->Doc);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadText(Obj("Room.obj")), "old object");
    EXPECT_EQ(ReadText(Obj("Room.lig")), "old lights");
}

TEST_F(ObjectFilesTest, SaveRefusesAPathWhoseLightFileIsItself) {
    // The light file's name is the path with its last three characters replaced by lig. For
    // Hall.lig that is the same path, so one file would overwrite the other.
    cad->Doc.DocFile = Obj("Hall.lig");
    EXPECT_FALSE(SaveObjectFile(cad->Scene, cad->Doc));
    EXPECT_FALSE(std::filesystem::exists(Obj("Hall.lig")));
    cad->Doc.DocFile = "";
    EXPECT_FALSE(SaveObjectFile(cad->Scene, cad->Doc));
    EXPECT_EQ(LightFilePath("/a/Hall.obj"), "/a/Hall.lig");
    // The second l, the dot and the x are cut off, and lig is put behind /a/Hal.
    EXPECT_EQ(LightFilePath("/a/Hall.x"), "/a/Hallig");  // only the last three characters
}

}  // namespace
}  // namespace quobix
