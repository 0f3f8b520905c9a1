/*
 * Checks the text formats of objects and of their lights. An object is a count, two quoted list
 * names and 33 lines for each polygon; a light file is a count and 26 lines for each light. The
 * writer is pinned by exact texts, sizes and fingerprints, and its output then feeds a strict
 * reader, which refuses a file at the first bad value, and a lenient one, which keeps start values
 * and reports how far it got. The damaged inputs are made by splitting good text into lines,
 * changing or cutting one and joining them again, so the line arithmetic depends on this layout.
 * The last tests cover light file paths and list names.
 */
#include "shared/formats/ObjectFormat.h"

#include <gtest/gtest.h>

#include "support/RandomRecords.h"
#include "support/TempFolder.h"

#include <cstring>
#include <string>
#include <vector>

namespace shared {
namespace {

// Polygon i with values that differ from polygon to polygon and from field to field.
PolyRecord NumberedPoly(int i) {
    PolyRecord p;
    p.Visibility = i % 3 + 1;
    // Runs from -1 to 3, so the value -1 occurs among the ordinary indexes.
    p.TexIndex = static_cast<Integer>(i % 5 - 1);
    p.MatIndex = static_cast<Integer>(i % 2 ? 7 : -1);
    for (int v = 0; v < 6; ++v) {
        const float f = static_cast<float>(i * 10 + v);
        // The three zeros are the normal. It is not stored, so any other value would make a
        // polygon differ from its read copy. The tiny z forces very small numbers through the
        // text: for i = 1 and v = 2, f is 12 and z is about 1.2e-6.
        p.Vertex[v] = D3DVERTEX{f + 0.5f, -f, 1e-7f * f, 0, 0, 0, 0.125f * v, -0.3f * v};
    }
    return p;
}

ObjectRecords NumberedObject(int count) {
    ObjectRecords object{"Land.tex", "Global.mat", {}};
    for (int i = 0; i < count; ++i)
        object.Polys.push_back(NumberedPoly(i));
    return object;
}

D3DLIGHT7 NumberedLight(int i) {
    D3DLIGHT7 l;
    const float f = static_cast<float>(i);
    // Cycles through 1, 2 and 3. Together with the 25 float values set below this makes the 26
    // lines of a light.
    l.dltType = i % 3 + 1;
    l.dcvAmbient = {f + 0.1f, 0.2f, 0.3f, 0.4f};
    l.dcvDiffuse = {1, f, 0.5f, 1};
    l.dcvSpecular = {0.25f, 0.25f, f, 0};
    l.dvDirection = {0, -1, f};
    l.dvPosition = {f, 2, -3.5f};
    l.dvRange = 100 + f;
    l.dvFalloff = 1;
    l.dvAttenuation0 = 1;
    l.dvAttenuation1 = 0.01f * f;
    l.dvAttenuation2 = 0;
    l.dvTheta = 0.5f;
    l.dvPhi = 1.0f + f;
    return l;
}

// Expects text whose last line ends with CR LF, as the writers and JoinLines produce it. The
// result has no empty element after that final line end.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// The inverse of SplitLines. The last line gets its CR LF too, so cutting lines off the vector
// gives a file that ends cleanly between two lines.
std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    return text;
}

TEST(ObjectFormatTest, WriterLayout) {
    ObjectRecords object{"Land.tex", "", {PolyRecord{}}};
    object.Polys[0].Visibility = 2;
    object.Polys[0].TexIndex = 4;
    // The nines stand in the normal, so they would show up in the text if the writer stored it.
    object.Polys[0].Vertex[0] = D3DVERTEX{-0.5f, 2, 3, 9, 9, 9, 4, 5};
    // Eleven lines are spelled out: the count, two names, three integers and the five values of
    // vertex 0. The "-1" is the MatIndex of a fresh PolyRecord, which the test does not set.
    std::vector<std::string> expected = {
        "1", "\"Land.tex\"", "\"\"", "2", "4", "-1", "-0.5", "2", "3", "4", "5"};
    // The 33 lines are 3 integers and 6 vertices of 5 values, x, y, z, tu and tv. The resize fills
    // the five untouched vertices with zeros.
    expected.resize(3 + 33, "0");  // normals are not stored
    EXPECT_EQ(WriteObjectText(object), JoinLines(expected));

    EXPECT_EQ(WriteObjectText(ObjectRecords{}), "0\r\n\"\"\r\n\"\"\r\n");
    EXPECT_EQ(WriteLightsText({}), "0\r\n");
    EXPECT_EQ(SplitLines(WriteLightsText({NumberedLight(0), NumberedLight(1)})).size(),
              1u + 2 * 26);
}

// The texts of 10 000 polygons and 100 lights of every awkward value, pinned by their
// length and fingerprint as the writer has always written them.
TEST(ObjectFormatTest, WriterKeepsItsBytesOverTenThousandPolygons) {
    // The pinned size and fingerprint belong to exactly these arguments, so a change to them or to
    // the random generator breaks the test as surely as a change to the writer. The writer takes
    // 10000 polygons although the strict reader refuses more than 5461.
    const ObjectRecords object = test::RandomObjectRecords(29, 10000);
    const std::string text = WriteObjectText(object);
    EXPECT_EQ(text.size(), 3682899u);
    EXPECT_EQ(test::Fingerprint(text), 0xd49c10a9347cfa27u);
    // The bound may be larger than the text but never smaller.
    EXPECT_LE(text.size(), ObjectTextBound(10000, "Land.tex", "Global.mat"));

    const std::string lights = WriteLightsText(test::RandomLightRecords(7, 100));
    EXPECT_EQ(lights.size(), 12852u);
    EXPECT_EQ(test::Fingerprint(lights), 0xe558849aea2875b3u);
    EXPECT_LE(lights.size(), LightsTextBound(100));
}

// Every value form read back as the same bits, and each line as long as the bound allows.
TEST(ObjectFormatTest, WrittenValuesReadBackBitForBit) {
    const ObjectRecords written = test::RandomObjectRecords(3, 2000);
    const std::string text = WriteObjectText(written);
    const std::vector<std::string> lines = SplitLines(text);
    // Starts behind the count and the two names, because the bound is for number lines. The 2 adds
    // the CR LF that SplitLines removed.
    for (std::size_t n = 3; n < lines.size(); ++n)
        ASSERT_LE(lines[n].size() + 2, TextWriter::MaxNumberLine) << lines[n];
    ObjectRecords read;
    // The limit of 5000 lies above the 2000 polygons written, so nothing is cut off.
    ASSERT_TRUE(ReadObjectLenient(text, read, 5000).complete);
    ASSERT_EQ(read.Polys.size(), written.Polys.size());
    for (std::size_t i = 0; i < read.Polys.size(); ++i) {
        const PolyRecord& a = read.Polys[i];
        const PolyRecord& b = written.Polys[i];
        ASSERT_EQ(a.Visibility, b.Visibility) << i;
        ASSERT_EQ(a.TexIndex, b.TexIndex) << i;
        ASSERT_EQ(a.MatIndex, b.MatIndex) << i;
        for (int v = 0; v < 6; ++v) {
            const float in[] = {a.Vertex[v].x, a.Vertex[v].y, a.Vertex[v].z, a.Vertex[v].tu,
                                a.Vertex[v].tv};
            const float out[] = {b.Vertex[v].x, b.Vertex[v].y, b.Vertex[v].z, b.Vertex[v].tu,
                                 b.Vertex[v].tv};
            // Comparing bytes is stricter than ==: it tells -0 from 0 and accepts a NaN with the
            // same bits. The arrays leave out the normal, which is not stored.
            ASSERT_EQ(std::memcmp(in, out, sizeof in), 0) << i << " " << v;
        }
    }
}

TEST(ObjectFormatTest, LenientAndStrictReadAGoodFileTheSame) {
    const ObjectRecords written = NumberedObject(4);
    const std::string text = WriteObjectText(written);

    ObjectRecords strict;
    ASSERT_TRUE(ReadObjectStrict(text, strict));
    ObjectRecords lenient;
    // The limit is far above the four polygons, so declared and taken must agree.
    const ReadReport report = ReadObjectLenient(text, lenient, 10000);
    EXPECT_TRUE(report.complete);
    EXPECT_FALSE(report.truncated);
    EXPECT_EQ(report.declared, 4);
    EXPECT_EQ(report.taken, 4);

    for (const ObjectRecords* read : {&strict, &lenient}) {
        EXPECT_EQ(read->TexList, "Land.tex");
        EXPECT_EQ(read->MatList, "Global.mat");
        EXPECT_EQ(read->Polys, written.Polys);
    }

    const std::vector<D3DLIGHT7> lights = {NumberedLight(0), NumberedLight(1), NumberedLight(2)};
    const std::string lig = WriteLightsText(lights);
    std::vector<D3DLIGHT7> strictLights, lenientLights;
    ASSERT_TRUE(ReadLightsStrict(lig, strictLights));
    ReadReport lightReport;
    ReadLightsLenient(lig, lenientLights, 1000, lightReport);
    EXPECT_TRUE(lightReport.complete);
    EXPECT_EQ(lightReport.lightsTaken, 3);
    EXPECT_EQ(strictLights, lights);
    EXPECT_EQ(lenientLights, lights);
}

TEST(ObjectFormatTest, StrictReaderTakesHandWrittenForms) {
    // LF endings, short number forms, text after the last entry.
    std::string text = "1\n\"A.tex\"\n\"\"\n1\n-1\n0\n.5\n-.25\n1E-03\n";
    // Three of the 30 vertex values are already in the text, so the loop adds the other 27. One
    // line fewer would make the reader take the garbage line as a value.
    for (int i = 3; i < 30; ++i)
        text += "0\n";
    text += "garbage after the end\n";
    ObjectRecords read;
    ASSERT_TRUE(ReadObjectStrict(text, read));
    ASSERT_EQ(read.Polys.size(), 1u);
    EXPECT_EQ(read.Polys[0].Visibility, 1);
    EXPECT_EQ(read.Polys[0].MatIndex, 0);
    EXPECT_EQ(read.Polys[0].Vertex[0], (D3DVERTEX{0.5f, -0.25f, 0.001f, 0, 0, 0, 0, 0}));
}

// Builds the text directly, without records or the writer. Each polygon is 33 lines of "1", and
// the count is put in front last.
std::string ObjectWithPolys(int count) {
    std::string text = "\"\"\r\n\"\"\r\n";
    const std::string poly = JoinLines(std::vector<std::string>(33, "1"));
    text.reserve(text.size() + poly.size() * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        text += poly;
    return std::to_string(count) + "\r\n" + text;
}

struct StrictCase {
    const char* what;
    int line;  // 0-based line of a two-polygon file to replace; -1: use text as it is
    std::string replacement;  // "<cut>": the file ends before that line
    bool ok;
};

// Line numbers are 3 for the header plus 33 for each earlier polygon. 3 + 33 + 3 + 7 skips the
// integers of the second polygon and lands on its value 7, the z of vertex 1. A cut at 3 + 2 * 33
// = 69 removes nothing, as the file has exactly 69 lines, so that case is accepted.
TEST(ObjectFormatTest, StrictObjectReaderRefusesBadInput) {
    const std::string good = WriteObjectText(NumberedObject(2));
    const StrictCase cases[] = {
        {"good file", -1, "", true},
        {"unreadable count", 0, "two", false},
        {"negative count", 0, "-1", false},
        {"count beyond an Integer", 0, "40000", false},
        {"unreadable visibility", 3, "x", false},
        {"TexIndex beyond an Integer", 4, "99999", false},
        {"unreadable MatIndex", 5, "", false},
        {"unreadable vertex value", 3 + 33 + 3 + 7, "1,5", false},
        {"last value unreadable", 3 + 2 * 33 - 1, "nan?", false},
        {"ends before the material list name", 2, "<cut>", false},
        {"ends inside the second polygon", 3 + 33 + 10, "<cut>", false},
        {"ends after the last value", 3 + 2 * 33, "<cut>", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the good text again, so the damage does not add up.
        std::vector<std::string> lines = SplitLines(good);
        if (c.line >= 0 && c.replacement == "<cut>")
            lines.resize(static_cast<std::size_t>(c.line));
        else if (c.line >= 0)
            lines[static_cast<std::size_t>(c.line)] = c.replacement;
        ObjectRecords read;
        EXPECT_EQ(ReadObjectStrict(JoinLines(lines), read), c.ok);
    }
}

// With six vertices each, 5461 polygons have 32766 vertices, which still fits an Integer. 5462
// would have 32772, past 32767, although the polygon count itself would fit.
TEST(ObjectFormatTest, StrictObjectReaderPolygonLimit) {
    ObjectRecords read;
    EXPECT_TRUE(ReadObjectStrict("0\r\n\"\"\r\n\"\"\r\n", read));
    EXPECT_TRUE(read.Polys.empty());

    EXPECT_TRUE(ReadObjectStrict(ObjectWithPolys(5461), read));
    EXPECT_EQ(read.Polys.size(), 5461u);
    EXPECT_FALSE(ReadObjectStrict(ObjectWithPolys(5462), read));
}

TEST(ObjectFormatTest, StrictLightReaderRefusesBadInput) {
    const std::string good = WriteLightsText({NumberedLight(0), NumberedLight(1)});
    const StrictCase cases[] = {
        {"good file", -1, "", true},
        {"no lights", 0, "0", true},  // the rest is after the last entry
        {"negative count", 0, "-2", false},
        {"unreadable count", 0, "", false},
        {"unreadable colour value", 1, "red", false},
        {"unreadable light type", 1 + 26 + 14, "spot", false},
        {"light type beyond a Long", 15, "3000000000", false},
        {"second light's values missing", 1 + 26 + 20, "<cut>", false},
        {"count only", 1, "<cut>", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> lines = SplitLines(good);
        if (c.line >= 0 && c.replacement == "<cut>")
            lines.resize(static_cast<std::size_t>(c.line));
        else if (c.line >= 0)
            lines[static_cast<std::size_t>(c.line)] = c.replacement;
        std::vector<D3DLIGHT7> read;
        EXPECT_EQ(ReadLightsStrict(JoinLines(lines), read), c.ok);
    }
}

TEST(ObjectFormatTest, StrictFileReadersFindNamesWrittenInAnotherCase) {
    ::test::TempFolder folder;
    const ObjectRecords written = NumberedObject(2);
    ::test::WriteText(folder / "BOT STAND.OBJ", WriteObjectText(written));
    ::test::WriteText(folder / "Bot Stand.lig", WriteLightsText({NumberedLight(4)}));
    const std::string path = (folder / "Bot Stand.obj").string();

    ObjectRecords read;
    // The object exists as "BOT STAND.OBJ", so it opens only if the lookup ignores case.
    ASSERT_TRUE(ReadObjectFileStrict(path, read));
    EXPECT_EQ(read.Polys, written.Polys);
    std::vector<D3DLIGHT7> lights;
    // LightFilePath turns the ending obj into lig, which gives the name of the light file written
    // above.
    ASSERT_TRUE(ReadLightFileStrict(LightFilePath(path), lights));
    EXPECT_EQ(lights, std::vector<D3DLIGHT7>{NumberedLight(4)});

    EXPECT_FALSE(ReadObjectFileStrict(folder / "Gone.obj", read));
    EXPECT_FALSE(ReadLightFileStrict(folder / "Gone.lig", lights));
    EXPECT_FALSE(ReadObjectFileStrict(folder.Path(), read));  // a folder
}

TEST(ObjectFormatTest, LenientReaderSkipsWhatTheStrictOneRefuses) {
    std::vector<std::string> lines = SplitLines(WriteObjectText(NumberedObject(2)));
    // Polygon 1 was written with TexIndex 0 and with y = -10 in its vertex 0, so both start values
    // differ from what the good file held.
    lines[3 + 33 + 1] = "99999";    // TexIndex of polygon 1: keeps the start value -1
    lines[3 + 33 + 3 + 1] = "one";  // y of vertex 0 of polygon 1: keeps 0
    ObjectRecords read;
    EXPECT_FALSE(ReadObjectStrict(JoinLines(lines), read));

    const ReadReport report = ReadObjectLenient(JoinLines(lines), read, 10000);
    EXPECT_TRUE(report.complete);
    // The same records object already went through the failed strict read, so the lenient reader
    // must not add to what that left behind.
    ASSERT_EQ(read.Polys.size(), 2u);
    EXPECT_EQ(read.Polys[0], NumberedPoly(0));
    PolyRecord expected = NumberedPoly(1);
    expected.TexIndex = -1;
    expected.Vertex[0].y = 0;
    EXPECT_EQ(read.Polys[1], expected);
}

TEST(ObjectFormatTest, LenientReaderBoundsItsCounts) {
    const std::string text = WriteObjectText(NumberedObject(3));
    ObjectRecords read;
    ReadReport report = ReadObjectLenient(text, read, 2);
    // Stopping at the caller's limit counts as truncated but still as complete. Declared keeps the
    // 3 from the file while two polygons are kept.
    EXPECT_TRUE(report.truncated);
    EXPECT_TRUE(report.complete);
    EXPECT_EQ(report.declared, 3);
    EXPECT_EQ(read.Polys.size(), 2u);

    std::vector<std::string> lines = SplitLines(text);
    lines.resize(3 + 33 + 5);  // ends inside polygon 1
    report = ReadObjectLenient(JoinLines(lines), read, 10000);
    EXPECT_FALSE(report.complete);
    // The second polygon has 5 of its 33 lines and is dropped whole.
    EXPECT_EQ(report.taken, 1);
    EXPECT_EQ(read.Polys.size(), 1u);

    report = ReadObjectLenient("-4\r\n\"a\"\r\n\"b\"\r\n", read, 10000);
    EXPECT_FALSE(report.complete);
    EXPECT_EQ(report.taken, 0);
    // A negative count yields no polygons, yet both list names are still read.
    EXPECT_EQ(read.MatList, "b");
}

// The last three characters are replaced by "lig", whatever they are: "Hall.obj" keeps "Hall.",
// while "Hall.x" loses "l.x" and becomes "Hallig". Characters are counted, not bytes, and the cut
// stops at a slash or backslash, so a shorter file name is replaced whole.
TEST(ObjectFormatTest, LightFilePathReplacesCharactersOfTheFileNameOnly) {
    const struct {
        const char* object;
        const char* light;
    } cases[] = {
        {"/a/Hall.obj", "/a/Hall.lig"},
        {"/a/Hall.x", "/a/Hallig"},
        {"/a/Raum\xC3\xA9.x", "/a/Raumlig"},    // a two-byte character is one
        {"/a/Hall.\xE2\x82\xAC", "/a/Hallig"},  // so is a three-byte one
        {"/a/Hall\xE9.x", "/a/Halllig"},        // a Latin-1 byte is one as well
        {"/a/ab", "/a/lig"},                    // never into the folder above
        {"C:\\Maps\\x", "C:\\Maps\\lig"},
        {"/a/", "/a/lig"},
        {"ab", "lig"},
        {"", "lig"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LightFilePath(c.object), c.light) << c.object;
}

TEST(ObjectFormatTest, StorableListNames) {
    for (const char* name : {"", "Land.tex", "Wood, dark.mat", "12 tiles.tex"})
        EXPECT_TRUE(IsStorableListName(name)) << name;
    // A quote or a line break would break the quoted one-line form, and separators or dot names
    // would lead out of the list folder.
    for (const char* name :
         {"12\" tiles.tex", "a\nb.tex", "a\rb.tex", "a/b.tex", "a\\b.tex", "..", "."})
        EXPECT_FALSE(IsStorableListName(name)) << name;
}

}  // namespace
}  // namespace shared
