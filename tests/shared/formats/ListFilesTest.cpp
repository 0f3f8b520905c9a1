/*
 * Checks the reading and writing of counted text lists of textures and materials, in an editor
 * layout and a shorter game layout. Lists pass through real files: fixture files are read, and
 * written ones land in the temporary folder of the test fixture. Writers are compared with exact
 * bytes, and readers are fed both written lists and damaged texts, with the status, the entries
 * kept, the stopping line and the indexes of bad names as results. The last tests cover the path
 * helpers and the rule for bitmap sides, two of them without any files.
 */
#include "shared/formats/ListFiles.h"

#include <gtest/gtest.h>

#include <optional>

#include "shared/math/Colour.h"
#include "support/TempFolder.h"

namespace shared {
namespace {

const std::filesystem::path Fixtures = std::filesystem::path(QB_FIXTURES_DIR) / "shared";

// Splits at CR LF and marks a tail that lacks it, so a writer that forgets the final line end
// fails the comparison: "1\r\n2" gives "1" and "2<no CR LF>". A lone LF does not split and stays
// inside its line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start) + "<no CR LF>");
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Every value different, so a swapped member shows.
D3DMATERIAL7 NumberedMaterial() {
    D3DMATERIAL7 m;
    // The braces fill r, g, b, a, while the numbers follow the order of the lines in the file,
    // where alpha comes first. Ambient is therefore alpha 1, red 2, green 3 and blue 4.
    m.ambient = {2, 3, 4, 1};
    m.diffuse = {6, 7, 8, 5};
    m.emissive = {10, 11, 12, 9};
    m.power = 13;
    m.specular = {15, 16, 17, 14};
    return m;
}

// GoogleTest constructs the fixture anew for each test, so dir is constructed anew as well.
class ListFilesTest : public ::testing::Test {
  protected:
    ::test::TempFolder dir;
};

TEST_F(ListFilesTest, ReadsAnEditorTextureListAsWritten) {
    const auto read = ReadEditorTextureList(Fixtures / "Castle.tex");
    EXPECT_EQ(read.status, ListStatus::Ok);
    EXPECT_EQ(read.declaredCount, 3);
    EXPECT_TRUE(read.badNames.empty());
    const std::vector<EditorTexture> expected = {
        {"Castle Wall.bmp", 0x000000}, {"Grass.bmp", 0xFF00FF}, {"Window.bmp", 0x80FF00}};
    EXPECT_EQ(read.entries, expected);
    // The key holds the entry's own colour twice, so its two values are equal.
    EXPECT_EQ(read.entries[2].Key(), (ColourKey{0x80FF00, 0x80FF00}));
}

TEST_F(ListFilesTest, ReadsAnEditorMaterialListIntoItsMembers) {
    const auto read = ReadEditorMaterialList(Fixtures / "Global.mat");
    ASSERT_EQ(read.status, ListStatus::Ok);
    // This must be an ASSERT, because the lines below index entries 0 and 1 and would run past the
    // end of a shorter list.
    ASSERT_EQ(read.entries.size(), 2u);
    const EditorMaterial& stone = read.entries[0];
    // The comma belongs to the quoted name and does not split the line.
    EXPECT_EQ(stone.name, "Stone, rough");
    EXPECT_EQ(stone.material.ambient, (D3DCOLORVALUE{0.25f, 0.25f, 0.25f, 1}));
    EXPECT_EQ(stone.material.diffuse, (D3DCOLORVALUE{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(stone.material.emissive, (D3DCOLORVALUE{0.001f, 0, 0, 1}));
    EXPECT_EQ(stone.material.power, 10);
    EXPECT_EQ(stone.material.specular, (D3DCOLORVALUE{1, 1, 1, 1}));
    EXPECT_EQ(read.entries[1].name, "Glass");
    EXPECT_EQ(read.entries[1].material.diffuse, (D3DCOLORVALUE{0, 0, 1, 0.3f}));
}

TEST_F(ListFilesTest, MaterialLinesRunAmbientDiffuseEmissivePowerSpecularAlphaFirst) {
    ASSERT_TRUE(WriteGameMaterialList(dir / "game.mat", {NumberedMaterial()}));
    ASSERT_TRUE(WriteEditorMaterialList(dir / "editor.mat", {{"Red, shiny", NumberedMaterial()}}));
    // The first "1" is the count of materials. The loop then adds 1 to 17, four colours of four
    // values plus the power, so the list starts "1", "1", "2".
    std::vector<std::string> game = {"1"};
    for (int v = 1; v <= 17; ++v)
        game.push_back(std::to_string(v));
    std::vector<std::string> editor = game;
    // The editor layout differs from the game layout by the quoted name, which sits between the
    // count and the first value of the entry.
    editor.insert(editor.begin() + 1, "\"Red, shiny\"");
    EXPECT_EQ(Lines(::test::ReadText(dir / "game.mat")), game);
    EXPECT_EQ(Lines(::test::ReadText(dir / "editor.mat")), editor);
}

TEST_F(ListFilesTest, EveryLayoutRoundTrips) {
    // The entries include commas inside names and a colour made from a half, which must already be
    // rounded to its stored form for the comparison to hold.
    const std::vector<EditorTexture> textures = {
        {"Stone.bmp", PackColour(0.5f, 0, 1)}, {"Sky, blue.bmp", 0xFFFFFF}, {"a.bmp", 0x010203}};
    // An empty material name is storable, unlike an empty texture name, which the reader reports
    // as bad.
    const std::vector<EditorMaterial> materials = {{"Red, shiny", NumberedMaterial()},
                                                   {"", D3DMATERIAL7{}}};
    const std::vector<std::string> names = {"Stone.bmp", "Sky, blue.bmp"};
    const std::vector<D3DMATERIAL7> values = {NumberedMaterial(), D3DMATERIAL7{}};

    ASSERT_TRUE(WriteEditorTextureList(dir / "e.tex", textures));
    ASSERT_TRUE(WriteGameTextureList(dir / "g.tex", names));
    ASSERT_TRUE(WriteEditorMaterialList(dir / "e.mat", materials));
    ASSERT_TRUE(WriteGameMaterialList(dir / "g.mat", values));

    const auto e = ReadEditorTextureList(dir / "e.tex");
    const auto g = ReadGameTextureList(dir / "g.tex");
    const auto m = ReadEditorMaterialList(dir / "e.mat");
    const auto v = ReadGameMaterialList(dir / "g.mat");
    EXPECT_EQ(e.status, ListStatus::Ok);
    EXPECT_EQ(e.entries, textures);
    EXPECT_EQ(g.status, ListStatus::Ok);
    EXPECT_EQ(g.entries, names);
    EXPECT_EQ(m.status, ListStatus::Ok);
    EXPECT_EQ(m.entries, materials);
    EXPECT_EQ(v.status, ListStatus::Ok);
    EXPECT_EQ(v.entries, values);
}

// An empty list still has its count line. That keeps it apart from a file of no bytes, which reads
// as BadCount.
TEST_F(ListFilesTest, EmptyListIsTheSingleLineZero) {
    ASSERT_TRUE(WriteEditorTextureList(dir / "e.tex", {}));
    ASSERT_TRUE(WriteGameTextureList(dir / "g.tex", {}));
    ASSERT_TRUE(WriteEditorMaterialList(dir / "e.mat", {}));
    ASSERT_TRUE(WriteGameMaterialList(dir / "g.mat", {}));
    for (const char* name : {"e.tex", "g.tex", "e.mat", "g.mat"})
        EXPECT_EQ(::test::ReadText(dir / name), "0\r\n") << name;
    const auto read = ReadEditorMaterialList(dir / "e.mat");
    EXPECT_EQ(read.status, ListStatus::Ok);
    EXPECT_TRUE(read.entries.empty());
}

TEST_F(ListFilesTest, HalfTransparencyIsStableAfterTheFirstWrite) {
    ::test::WriteText(dir / "half.tex", "1\r\n\"a.bmp\"\r\n0.5\r\n.5\r\n0.5\r\n");
    // Half of 255 is 127.5, which no whole step can hold, so the first write moves the value to
    // 128/255, about 0.502. Reading that gives 128 again, and the second write must therefore
    // match the first byte for byte.
    ASSERT_TRUE(
        WriteEditorTextureList(dir / "once.tex", ReadEditorTextureList(dir / "half.tex").entries));
    ASSERT_TRUE(
        WriteEditorTextureList(dir / "twice.tex", ReadEditorTextureList(dir / "once.tex").entries));
    const std::string once = ::test::ReadText(dir / "once.tex");
    EXPECT_EQ(once, ::test::ReadText(dir / "twice.tex"));
    const auto lines = Lines(once);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2], lines[3]);
    EXPECT_FLOAT_EQ(std::stof(lines[2]), 128.f / 255.f);
}

TEST_F(ListFilesTest, ConversionKeepsTheCountAndTheNames) {
    const auto converted = ConvertTextureList(Fixtures / "Castle.tex", dir / "Castle.tex");
    EXPECT_TRUE(converted.written);
    EXPECT_EQ(converted.source.entries.size(), 3u);
    // The three colour lines of each editor entry are dropped, while the count, the names and
    // their order stay.
    EXPECT_EQ(::test::ReadText(dir / "Castle.tex"),
              "3\r\n\"Castle Wall.bmp\"\r\n\"Grass.bmp\"\r\n\"Window.bmp\"\r\n");
    EXPECT_EQ(GameTextureNames(converted.source.entries),
              (std::vector<std::string>{"Castle Wall.bmp", "Grass.bmp", "Window.bmp"}));
}

TEST_F(ListFilesTest, ConversionOfAMissingListWritesCountZero) {
    // The written flag speaks of the output alone. A source that cannot be opened still yields a
    // valid empty list, so a caller has to look at source.status to notice the failure.
    const auto converted = ConvertTextureList(dir / "missing.tex", dir / "out.tex");
    EXPECT_EQ(converted.source.status, ListStatus::CannotOpen);
    EXPECT_TRUE(converted.written);
    EXPECT_EQ(::test::ReadText(dir / "out.tex"), "0\r\n");
}

// Takes the declared count and the number of entries really present separately, so that the two
// can disagree. The text has 1 + 4 * present lines: the count, then a name and three colour values
// for each entry.
std::string ManyTextures(int count, int present) {
    std::string text = std::to_string(count) + "\r\n";
    for (int k = 0; k < present; ++k)
        text += "\"t" + std::to_string(k) + ".bmp\"\r\n0\r\n0\r\n0\r\n";
    return text;
}

// The expected line is 1-based and names the line that failed to read or the first one that is
// absent. It is 0 where no line is at fault: Ok, CannotOpen and AboveLimit. The entries counted
// are complete ones, so an entry broken off halfway is not among them.
struct BadListCase {
    const char* label;
    std::optional<std::string> content;  // nullopt: no file
    ListStatus status;
    std::size_t entries;
    std::size_t line;
};

TEST_F(ListFilesTest, EditorTextureReaderBoundsEveryBadFile) {
    const BadListCase cases[] = {
        {"missing file", std::nullopt, ListStatus::CannotOpen, 0, 0},
        {"empty file", "", ListStatus::BadCount, 0, 1},
        {"negative count", ManyTextures(-1, 1), ListStatus::BadCount, 0, 1},
        {"count not a number", "many\r\n", ListStatus::BadCount, 0, 1},
        {"count past an Integer", ManyTextures(40000, 1), ListStatus::BadCount, 0, 1},
        {"truncated inside an entry", "2\r\n\"a.bmp\"\r\n0\r\n0\r\n0\r\n\"b.bmp\"\r\n0\r\n",
         ListStatus::EndedEarly, 1, 8},
        {"truncated before an entry", ManyTextures(3, 2), ListStatus::EndedEarly, 2, 10},
        {"colour not a number", "1\r\n\"a.bmp\"\r\nred\r\n0\r\n0\r\n", ListStatus::BadValue, 0, 3},
        {"huge count", ManyTextures(32767, 1001), ListStatus::AboveLimit, 1000, 0},
        {"huge count, short file", ManyTextures(5000, 3), ListStatus::EndedEarly, 3, 14},
        {"text after the last entry", ManyTextures(1, 2), ListStatus::Ok, 1, 0},
        {"LF only", "1\n\"a.bmp\"\n0\n0\n0\n", ListStatus::Ok, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto path = dir / "bad.tex";
        // The cases share one path, so the file of the previous case has to go first. Removing a
        // file that does not exist is not an error.
        std::filesystem::remove(path);
        // No content leaves the path without a file and expects CannotOpen, while an empty string
        // creates an empty file and expects BadCount.
        if (c.content) ::test::WriteText(path, *c.content);
        const auto read = ReadEditorTextureList(path);
        EXPECT_EQ(read.status, c.status);
        EXPECT_EQ(read.entries.size(), c.entries);
        EXPECT_EQ(read.line, c.line);
    }
}

TEST_F(ListFilesTest, MaterialReadersStopAtTheLimitAndAtTheEnd) {
    std::string many = "101\r\n";
    // Writes all 101 declared materials, so the reader stops because of its limit of 100 and not
    // because the text runs out.
    for (int k = 0; k < 101; ++k) {
        many += "\"m" + std::to_string(k) + "\"\r\n";
        for (int v = 0; v < 17; ++v)
            many += ".5\r\n";
    }
    ::test::WriteText(dir / "many.mat", many);
    const auto read = ReadEditorMaterialList(dir / "many.mat");
    EXPECT_EQ(read.status, ListStatus::AboveLimit);
    EXPECT_EQ(read.declaredCount, 101);
    ASSERT_EQ(read.entries.size(), 100u);
    EXPECT_EQ(read.entries[99].name, "m99");
    // Blue of specular is the last of the 17 values, so this shows that the hundredth entry was
    // read to its end.
    EXPECT_EQ(read.entries[99].material.specular.b, 0.5f);

    // 17 values then a short second material in the game layout.
    std::string shortGame = "2\r\n";
    // The second material gets 5 of its 17 values and is dropped whole, which leaves one entry.
    for (int v = 0; v < 17 + 5; ++v)
        shortGame += "1\r\n";
    ::test::WriteText(dir / "short.mat", shortGame);
    const auto game = ReadGameMaterialList(dir / "short.mat");
    EXPECT_EQ(game.status, ListStatus::EndedEarly);
    EXPECT_EQ(game.entries.size(), 1u);
}

TEST_F(ListFilesTest, NamesThatLeaveTheFolderAreReportedByIndex) {
    ::test::WriteText(dir / "e.tex",
                      "3\r\n\"ok.bmp\"\r\n0\r\n0\r\n0\r\n\"../evil.bmp\"\r\n0\r\n0\r\n0\r\n"
                      "\"\"\r\n0\r\n0\r\n0\r\n");
    const auto editor = ReadEditorTextureList(dir / "e.tex");
    EXPECT_EQ(editor.status, ListStatus::Ok);
    ASSERT_EQ(editor.entries.size(), 3u);
    EXPECT_EQ(editor.entries[1].name, "../evil.bmp");
    // A bad name is reported by its 0-based index, but its entry stays in the list and the status
    // stays Ok. Callers have to consult badNames before they use a name as a path.
    EXPECT_EQ(editor.badNames, (std::vector<std::int16_t>{1, 2}));

    ::test::WriteText(dir / "g.tex", "2\r\n\"C:\\Textures\\x.bmp\"\r\n\"ok.bmp\"\r\n");
    EXPECT_EQ(ReadGameTextureList(dir / "g.tex").badNames, (std::vector<std::int16_t>{0}));
}

TEST_F(ListFilesTest, WritersRefuseWhatCannotBeReadBackAndKeepTheOldFile) {
    const auto path = dir / "keep.mat";
    ::test::WriteText(path, "old");
    EXPECT_FALSE(WriteEditorMaterialList(path, {{"say \"hi\"", {}}}));
    // One past the limit of 100 materials. The texture limit is 1000, so 1001 is refused below and
    // exactly 1000 is accepted.
    EXPECT_FALSE(WriteEditorMaterialList(path, std::vector<EditorMaterial>(101)));
    EXPECT_FALSE(WriteEditorTextureList(path, {{"sub/a.bmp", 0}}));
    EXPECT_FALSE(WriteEditorTextureList(path, std::vector<EditorTexture>(1001, {"a.bmp", 0})));
    EXPECT_FALSE(WriteGameTextureList(path, {"..\\a.bmp"}));
    // Checked after all five refusals, so a writer has to decide before it touches the existing
    // file.
    EXPECT_EQ(::test::ReadText(path), "old");
    EXPECT_TRUE(WriteEditorTextureList(path, std::vector<EditorTexture>(1000, {"a.bmp", 0})));
}

TEST_F(ListFilesTest, TexturePathFindsTheBitmapInAnyCase) {
    ::test::WriteText(dir / "textures" / "Stone.BMP", "BM");
    // The result carries the spelling found on disk, not the one asked for.
    EXPECT_EQ(TexturePath(dir.Path(), "stone.bmp"), dir / "textures" / "Stone.BMP");
    // This name would lead back to the bitmap that exists, so the empty path comes from refusing
    // the name and not from a failed search.
    EXPECT_TRUE(TexturePath(dir.Path(), "../textures/Stone.BMP").empty());
}

TEST(ListFilesPow2Test, SidesArePowersOfTwoUpTo16384) {
    for (std::int32_t side : {1, 2, 4, 64, 256, 1024, 16384})
        EXPECT_TRUE(IsPow2(side)) << side;
    // 32768 and 65536 are powers of two but exceed the largest side. Zero needs its own check, as
    // it would pass a bare n & (n - 1) test.
    for (std::int32_t side : {0, -1, -256, 3, 100, 255, 16383, 32768, 65536, INT32_MAX})
        EXPECT_FALSE(IsPow2(side)) << side;
}

struct FolderCase {
    const char* chosen;
    const char* subFolder;
    bool accepted;
};

// Letter case, the kind of slash, doubled slashes and "." parts make no difference. The file must
// lie directly in the named subfolder: a deeper folder, a longer folder name such as Textures2 or
// the folder itself is refused.
TEST(ListFilesFolderTest, OnlyTheProgramsOwnListFolderIsAccepted) {
    const FolderCase cases[] = {
        {"/opt/quobix/Textures/x.tex", "Textures", true},
        {"/OPT/Quobix/textures/X.TEX", "Textures", true},
        {"\\opt\\quobix\\Textures\\x.tex", "Textures", true},
        {"/opt/quobix//Textures/./x.tex", "Textures", true},
        {"/opt/quobix/Materials/Global.mat", "Materials", true},
        {"/opt/quobix/Materials/Global.mat", "Textures", false},
        {"/opt/quobix/Textures/sub/x.tex", "Textures", false},
        {"/opt/quobix/x.tex", "Textures", false},
        {"/opt/quobix/Textures", "Textures", false},
        {"/elsewhere/Textures/x.tex", "Textures", false},
        {"/opt/quobix/Textures2/x.tex", "Textures", false},
        {"x.tex", "Textures", false},
        {"", "Textures", false},
    };
    // The program folder must give the same answers with and without its trailing slash.
    for (const char* program : {"/opt/quobix", "/opt/quobix/"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(program) + " " + c.chosen);
            EXPECT_EQ(IsInProgramSubFolder(c.chosen, program, c.subFolder), c.accepted);
        }
    }
}

}  // namespace
}  // namespace shared
