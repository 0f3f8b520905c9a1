// One table of bad inputs for every reader the editor and the game share: the object
// file as the editor opens it and as the game reads it, the list files as the
// assignment dialog reads them, the three level files and the bitmap header check,
// each with what is taken and what the user is told. Then every good file cut at
// every line.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/mainwindow/FileCommands.h"
#include "editor/scene/ObjectFiles.h"
#include "editor/surfaces/EditPolyLists.h"
#include "shared/formats/BitmapReader.h"
#include "shared/formats/LevelFiles.h"
#include "shared/formats/ObjectFormat.h"
#include "support/FakeUi.h"
#include "support/TempFolder.h"

namespace quobix::test {
namespace {

using ::test::TempFolder;
using ::test::WriteText;

// Every line gets a CR LF, the last one included, so the results can be joined with further lines
// directly.
std::string Lines(std::initializer_list<std::string> lines) {
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    return text;
}

std::string Repeat(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i)
        all += text;
    return all;
}

// One polygon's 33 lines with every value v (Visibility 3, no texture or material).
std::string PolyLines(const std::string& v = "0") {
    return Lines({"3", "-1", "-1"}) + Repeat(v + "\r\n", 30);
}

// Three header lines, then the polygons: the count, the texture list and the material list. The
// count is free text and need not match the body. The default names are the lists that SetUp
// creates; two polygons make 3 + 2 * 33 = 69 lines.
std::string ObjectText(const std::string& count, const std::string& body,
                       const std::string& tex = "\"Land.tex\"",
                       const std::string& mat = "\"Global.mat\"") {
    return Lines({count, tex, mat}) + body;
}

// The name goes in as given, so the caller supplies the quotes and can also leave them out or
// place them wrongly. An entry has 4 lines.
std::string TexEntry(const std::string& name) {
    return Lines({name, "0", "0.5", "1"});
}
// One name and 17 values, 18 lines for each material.
std::string MatEntry(const std::string& name) {
    return Lines({name}) + Repeat("0.5\r\n", 17);
}

// Builds a 24-bit bitmap with black pixels. The header is written for the full size and cut bytes
// are taken off the end afterwards, so a shortened file still claims its whole length.
std::string Bmp(int width, int height, std::size_t cut = 0) {
    // Rows are padded to a multiple of 4 bytes: a width of 4 needs 12 bytes and stays at 12, a
    // width of 5 needs 15 and becomes 16. A 4 by 4 picture is thus 54 + 48 = 102 bytes long.
    const std::size_t stride = (std::size_t(width) * 3 + 3) / 4 * 4;
    std::string bytes(54 + stride * std::size_t(height), '\0');
    // Bitmap headers store numbers with the lowest byte first, whatever the machine's own order
    // is.
    const auto put = [&bytes](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes[at + std::size_t(i)] = static_cast<char>(v >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(2, std::uint32_t(bytes.size()));
    // The pixels begin after the 14-byte file header and the 40-byte info header, 54 bytes in.
    put(10, 54);
    put(14, 40);
    put(18, std::uint32_t(width));
    put(22, std::uint32_t(height));
    // One plane and, below, 24 bits per pixel. Both are 16-bit fields whose upper byte is already
    // zero.
    bytes[26] = 1;
    bytes[28] = 24;
    bytes.resize(bytes.size() - cut);
    return bytes;
}

enum class Reader { EditorObject, GameObject, TexList, MatList, Startup, Size, Collission, Bitmap };

class BadInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The two lists that ObjectText names by default have to exist, even if empty. Otherwise
        // opening an object would add messages about lists that couldn't be loaded to the expected
        // ones.
        WriteText(folder / "Textures" / "Land.tex", "0\r\n");
        WriteText(folder / "Materials" / "Global.mat", "0\r\n");
        std::filesystem::create_directories(folder / "Objects");
        std::filesystem::create_directories(folder / "Data");
    }

    struct Outcome {
        // Whole entries that were read: polygons, textures, materials or points. It stays 0 for
        // the readers without entries, Startup, Size and Bitmap.
        int taken = 0;
        std::string told;  // the messages, "@" for the file's path; the status for the rest
    };

    static std::string Status(const shared::LevelRead& read) {
        // Indexed by the numeric value of the status, so the order has to follow that enumeration;
        // a new status needs its name here.
        static const char* const names[] = {"ok", "cannot open", "ended early", "bad value",
                                            "bad count"};
        const std::string name = names[static_cast<int>(read.status)];
        return read.Ok() ? name : name + " at line " + std::to_string(read.line);
    }

    // Hands one text to the chosen reader and brings the result into a common form. Readers that
    // work on paths get the text through a file in the temporary folder; the others get it
    // directly.
    Outcome Read(Reader reader, const std::string& text) {
        Outcome out;
        // The temporary folder's path is not known in advance, so the file's path is replaced by
        // "@" before messages are compared. Several messages are joined with " | " in the order
        // they came.
        const auto told = [&out](std::string message, const std::string& path) {
            // The search starts again after each replacement and ends because "@" no longer
            // contains the path.
            for (auto at = message.find(path); at != std::string::npos; at = message.find(path))
                message.replace(at, path.size(), "@");
            if (!out.told.empty()) out.told += " | ";
            out.told += message;
        };
        switch (reader) {
            case Reader::EditorObject: {
                const std::string path = (folder / "Objects" / "In.obj").string();
                WriteText(path, text);
                // A light file with the count 0 goes with the object, so the messages speak of 0
                // lights and any damage reported is the object's own.
                WriteText(LightFilePath(path), "0\r\n");
                FakeUi ui;
                NullListener quiet;
                Services svc{ui, quiet, folder.Path()};
                auto cad = std::make_unique<CadModul>();
                // Supplies the file choice before FileOpen runs, as the user's pick in the dialog
                // would.
                ui.files = {path};
                FileOpen(*cad, svc);
                for (const auto& m : ui.messages)
                    told(m.text, path);
                out.taken = cad->Scene.PolyCnt;
                break;
            }
            case Reader::GameObject: {
                shared::ObjectRecords object;
                out.told = shared::ReadObjectStrict(text, object) ? "ok" : "refused";
                // Counted after a refusal too: a count of 2 with one polygon is refused, yet the
                // polygon that was read is still in the records.
                out.taken = static_cast<int>(object.Polys.size());
                break;
            }
            case Reader::TexList: {
                const auto path = folder / "Textures" / "In.tex";
                WriteText(path, text);
                const TexListRead read = ReadTexList(path, folder.Path());
                // The text is empty when there was nothing to report, which leaves told empty as
                // well.
                told(read.problem.text, path.string());
                out.taken = static_cast<int>(read.paths.size());
                break;
            }
            case Reader::MatList: {
                const auto path = folder / "Materials" / "In.mat";
                WriteText(path, text);
                const MatListRead read = ReadMatList(path);
                told(read.problem.text, path.string());
                out.taken = static_cast<int>(read.names.size());
                break;
            }
            case Reader::Startup: {
                shared::StartupData data;
                out.told = Status(shared::ReadStartupText(text, data));
                break;
            }
            case Reader::Size: {
                shared::XzRect data;
                out.told = Status(shared::ReadSizeText(text, data));
                break;
            }
            case Reader::Collission: {
                std::vector<D3DVECTOR> points;
                out.told = Status(shared::ReadCollissionText(text, points));
                out.taken = static_cast<int>(points.size());
                break;
            }
            case Reader::Bitmap:
                // The whole content is passed, so the second argument, the file's size, is simply
                // its length.
                out.told = shared::IsCompleteBmp(text, text.size()) ? "ok" : "refused";
                break;
        }
        return out;
    }

    TempFolder folder;
};

// As Read returns it, with "@" for the path. The editor keeps the polygons read completely and
// names their number, where the game refuses the same text.
constexpr const char* Damaged0 =
    "The file @ is incomplete or damaged. Only the 0 polygons and 0 lights that were read "
    "completely were opened.";
constexpr const char* Damaged1 =
    "The file @ is incomplete or damaged. Only the 1 polygons and 0 lights that were read "
    "completely were opened.";
// Used when the count itself can't be accepted, such as "-1", "x" or "40000". The list is then
// empty, unlike one above the limit, which keeps its first 1000 textures.
constexpr const char* NotTextures =
    "The file @ is not a list of textures: its first line does not hold their number. It is "
    "used as an empty list.";
constexpr const char* NotMaterials =
    "The file @ is not a list of materials: its first line does not hold their number. It is "
    "used as an empty list.";

// The readers differ in strictness, so the same text can appear more than once. A count of 2 with
// one polygon is opened in part and reported by the editor but refused by the game, and a vertex
// value of "1,5" passes in the editor without a message while the game refuses it.
TEST_F(BadInputTest, EveryReaderTakesWhatItCanAndSaysWhatItDid) {
    const std::string fifteen = Repeat("1\r\n", 15);
    const struct {
        // Shown with a failure only. The same name may stand for several readers.
        const char* what;
        Reader reader;
        std::string text;
        int taken;
        // The editor's readers leave this empty when all went well; the others say "ok".
        std::string told;
    } cases[] = {
        // Counts: negative, zero, at the limit, above it, not a number.
        {"object count -1", Reader::EditorObject, ObjectText("-1", ""), 0, Damaged0},
        {"object count -1", Reader::GameObject, ObjectText("-1", ""), 0, "refused"},
        {"object count 0", Reader::EditorObject, ObjectText("0", ""), 0, ""},
        {"object count 0", Reader::GameObject, ObjectText("0", ""), 0, "ok"},
        {"object count x", Reader::EditorObject, ObjectText("x", PolyLines()), 0, Damaged0},
        {"object count 1.5 rounds", Reader::EditorObject, ObjectText("1.5", Repeat(PolyLines(), 2)),
         2, ""},
        {"object count 2 with 1", Reader::EditorObject, ObjectText("2", PolyLines()), 1, Damaged1},
        {"object count 2 with 1", Reader::GameObject, ObjectText("2", PolyLines()), 1, "refused"},
        {"object count 5462", Reader::GameObject, ObjectText("5462", ""), 0, "refused"},
        {"object count 99999999999", Reader::EditorObject, ObjectText("99999999999", ""), 0,
         Damaged0},
        {"textures 0", Reader::TexList, "0\r\n", 0, ""},
        {"textures -1", Reader::TexList, "-1\r\n", 0, NotTextures},
        {"textures x", Reader::TexList, "x\r\n", 0, NotTextures},
        {"textures 40000", Reader::TexList, "40000\r\n", 0, NotTextures},
        {"textures 1001", Reader::TexList, "1001\r\n" + Repeat(TexEntry("\"a.bmp\""), 1001), 1000,
         "The file @ holds 1001 textures, more than the editor can hold (1000). Only the first "
         "1000 can be used."},
        {"textures 1000", Reader::TexList, "1000\r\n" + Repeat(TexEntry("\"a.bmp\""), 1000), 1000,
         ""},
        {"materials 101", Reader::MatList, "101\r\n" + Repeat(MatEntry("\"m\""), 101), 100,
         "The file @ holds 101 materials, more than the editor can hold (100). Only the first 100 "
         "can be used."},
        {"materials 100", Reader::MatList, "100\r\n" + Repeat(MatEntry("\"m\""), 100), 100, ""},
        {"materials -3", Reader::MatList, "-3\r\n", 0, NotMaterials},
        {"collission -1", Reader::Collission, "-1\r\n", 0, "bad count at line 1"},
        {"collission 0", Reader::Collission, "0\r\n", 0, "ok"},
        {"collission 32767 without points", Reader::Collission, "32767\r\n", 0,
         "ended early at line 2"},
        {"collission 32768", Reader::Collission, "32768\r\n", 0, "bad count at line 1"},
        {"collission x", Reader::Collission, "x\r\n", 0, "bad count at line 1"},

        // Numbers in every accepted and refused form.
        {"accepted numbers", Reader::Startup,
         Lines({".5", "-.25", "0.5", "1E-03", "+2", "1e+02", "-0", "12", " 3 ", "3\t", "1.5e1",
                "-1E+02", "0.", "7", "8"}),
         0, "ok"},
        {"comma decimal", Reader::Size, Lines({"1,5", "2", "3", "4"}), 0, "bad value at line 1"},
        {"hex", Reader::Size, Lines({"1", "0x10", "3", "4"}), 0, "bad value at line 2"},
        {"inf", Reader::Size, Lines({"1", "2", "inf", "4"}), 0, "bad value at line 3"},
        {"nan", Reader::Size, Lines({"1", "2", "3", "nan"}), 0, "bad value at line 4"},
        {"above a Single", Reader::Size, Lines({"1e39", "2", "3", "4"}), 0, "bad value at line 1"},
        {"empty line", Reader::Size, Lines({"1", "", "3", "4"}), 0, "bad value at line 2"},
        {"two numbers", Reader::Size, Lines({"1 2", "2", "3", "4"}), 0, "bad value at line 1"},
        {"++1", Reader::Size, Lines({"++1", "2", "3", "4"}), 0, "bad value at line 1"},
        {"bad vertex value", Reader::GameObject, ObjectText("1", PolyLines("1,5")), 0, "refused"},
        {"bad vertex value kept as before", Reader::EditorObject, ObjectText("1", PolyLines("1,5")),
         1, ""},
        {"short startup", Reader::Startup, Repeat("1\r\n", 14), 0, "ended early at line 15"},
        {"startup", Reader::Startup, fifteen, 0, "ok"},

        // A file of nothing but line feeds is refused at its first line.
        {"a million line feeds", Reader::EditorObject, std::string(1'000'000, '\n'), 0,
         "Couldn't load the texture file " + (folder / "Textures" / "").string() +
             ". | Couldn't load the material file " + (folder / "Materials" / "").string() +
             ". | " + Damaged0},
        {"a million line feeds", Reader::TexList, std::string(1'000'000, '\n'), 0, NotTextures},
        {"a million line feeds", Reader::Collission, std::string(1'000'000, '\n'), 0,
         "bad count at line 1"},

        // Line ends and a byte-order mark.
        {"CR only", Reader::Size, "1\r2\r3\r4\r", 0, "bad value at line 1"},
        {"CR only", Reader::TexList, "1\r\"a.bmp\"\r0\r0\r0\r", 0, NotTextures},
        {"mixed line ends", Reader::Size, "1\n2\r\n3\n4", 0, "ok"},
        {"mixed line ends", Reader::EditorObject,
         "1\n\"Land.tex\"\r\n\"Global.mat\"\n" + PolyLines(), 1, ""},
        {"byte-order mark", Reader::TexList,
         "\xEF\xBB\xBF"
         "0\r\n",
         0, NotTextures},
        {"byte-order mark", Reader::Collission,
         "\xEF\xBB\xBF"
         "0\r\n",
         0, "bad count at line 1"},

        // Names: separators, "..", quotes, line breaks, empty.
        {"bitmap with a folder", Reader::TexList,
         "2\r\n" + TexEntry("\"../x.bmp\"") + TexEntry("\"a.bmp\""), 2,
         "The file @ names bitmaps that are not plain file names of the Quobix\\Textures folder: "
         "texture 1 "
         "(\"../x.bmp\"). These textures can't be shown."},
        {"bitmap ..", Reader::TexList, "1\r\n" + TexEntry("\"..\""), 1,
         "The file @ names bitmaps that are not plain file names of the Quobix\\Textures folder: "
         "texture 1 "
         "(\"..\"). These textures can't be shown."},
        {"bitmap with a backslash", Reader::TexList, "1\r\n" + TexEntry("\"sub\\a.bmp\""), 1,
         "The file @ names bitmaps that are not plain file names of the Quobix\\Textures folder: "
         "texture 1 "
         "(\"sub\\a.bmp\"). These textures can't be shown."},
        {"bitmap unquoted with a quote", Reader::TexList, "1\r\n" + TexEntry("a\"b.bmp"), 1,
         "The file @ names bitmaps that are not plain file names of the Quobix\\Textures folder: "
         "texture 1 "
         "(\"a\"b.bmp\"). These textures can't be shown."},
        {"bitmap empty", Reader::TexList, "1\r\n" + TexEntry("\"\""), 1,
         "The file @ names bitmaps that are not plain file names of the Quobix\\Textures folder: "
         "texture 1 "
         "(\"\"). These textures can't be shown."},
        {"material name with a comma", Reader::MatList, "1\r\n" + MatEntry("\"Wood, dark\""), 1,
         ""},
        {"list name with a folder", Reader::EditorObject, ObjectText("0", "", "\"../Land.tex\""), 0,
         BadListNameMessage("texture", "../Land.tex")},
        // A line break in a stored name shifts the lines: what follows reads as values.
        {"list name with a line break", Reader::EditorObject,
         Lines({"1", "\"Land", ".tex\"", "\"Global.mat\""}) + PolyLines(), 1,
         "Couldn't load the texture file " + (folder / "Textures" / "Land").string() +
             ". | Couldn't load the material file " + (folder / "Materials" / ".tex\"").string() +
             "."},

        // Bitmaps: not a Windows bitmap, short, whole.
        {"PNG", Reader::Bitmap, "\x89PNG\r\n\x1a\n" + std::string(60, '\0'), 0, "refused"},
        {"header only", Reader::Bitmap, Bmp(4, 4).substr(0, 54), 0, "refused"},
        {"one byte short", Reader::Bitmap, Bmp(4, 4, 1), 0, "refused"},
        {"whole", Reader::Bitmap, Bmp(4, 4), 0, "ok"},
        {"empty file", Reader::Bitmap, "", 0, "refused"},
    };
    for (const auto& c : cases) {
        // Names the case in each failure below it. As the checks are not fatal, one bad case does
        // not hide the rest of the table.
        SCOPED_TRACE(c.what);
        const Outcome outcome = Read(c.reader, c.text);
        EXPECT_EQ(outcome.taken, c.taken);
        EXPECT_EQ(outcome.told, c.told);
    }
}

// Cuts each file after every line end in turn, so a reader meets each point at which a file can
// stop between two lines. Only the last cut, which leaves the file whole, may pass without a
// report.
TEST_F(BadInputTest, EveryGoodFileCutAtEveryLineTakesOnlyWhatIsWhole) {
    const struct {
        Reader reader;
        std::string text;
        int whole;  // entries of the uncut file
    } files[] = {
        {Reader::EditorObject, ObjectText("2", Repeat(PolyLines("0.5"), 2)), 2},
        {Reader::GameObject, ObjectText("2", Repeat(PolyLines("0.5"), 2)), 2},
        {Reader::TexList, "2\r\n" + TexEntry("\"a.bmp\"") + TexEntry("\"b.bmp\""), 2},
        {Reader::MatList, "2\r\n" + MatEntry("\"m\"") + MatEntry("\"n\""), 2},
        {Reader::Collission, Lines({"2", "1", "0", "2", "3", "0", "4"}), 2},
        {Reader::Startup, Repeat("1\r\n", 15), 0},
        {Reader::Size, Lines({"1", "2", "3", "4"}), 0},
    };
    for (const auto& file : files) {
        // Position just behind the last line feed found. For the four lines of the Size file it
        // takes the values 3, 6, 9 and 12, and 12 is the uncut length.
        std::size_t end = 0;
        int line = 0;
        while ((end = file.text.find('\n', end)) != std::string::npos) {
            // Steps over the line feed, so that the cut text keeps its line end and the next
            // search doesn't find the same one again.
            ++end;
            ++line;
            const bool uncut = end == file.text.size();
            SCOPED_TRACE(std::to_string(static_cast<int>(file.reader)) + " cut after line " +
                         std::to_string(line));
            const Outcome outcome = Read(file.reader, file.text.substr(0, end));
            // Holds for cut and uncut files alike: no reader may produce more entries than the
            // file contains.
            EXPECT_LE(outcome.taken, file.whole);
            if (uncut) {
                EXPECT_EQ(outcome.taken, file.whole);
            } else {
                // Both checks are needed, because success is an empty text from the editor's
                // readers and "ok" from the others.
                EXPECT_NE(outcome.told, "") << "a cut file is reported";
                EXPECT_NE(outcome.told, "ok");
                // A cut file has lost at least part of its last entry, so of 2 entries at most 1
                // may be taken. For the readers without entries the bound is 1, which lets only 0
                // through.
                EXPECT_LT(outcome.taken, file.whole == 0 ? 1 : file.whole);
            }
        }
    }
}

}  // namespace
}  // namespace quobix::test
