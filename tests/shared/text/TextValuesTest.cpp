/*
 * Pins down how values are read from and written to text lines, and how sets of files are replaced
 * as a whole. Numbers go through the parse and format functions alone first, then through
 * TextReader and TextWriter, which handle one value per line. The file tests work in a temporary
 * folder and provoke failures with blocked temporaries, permissions or an injected fault, then
 * compare the folder with its earlier state. A last test runs the file reader against the
 * in-memory reader on the same text.
 */
#include "shared/text/TextValues.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <limits>

#include "support/TempFolder.h"
#include "shared/files/ReplaceFiles.h"

namespace shared {
namespace {

struct SingleCase {
    const char* text;
    float value;
};

TEST(TextValuesTest, SingleReadsEveryNumberForm) {
    // Blanks, a tab or a CR around the number are dropped, a leading plus is allowed and the digit
    // before the point may be missing. The values are compared exactly, so "1E-03" must give the
    // float nearest to 0.001.
    const SingleCase cases[] = {
        {".5", 0.5f},      {"-.25", -0.25f}, {"0.5", 0.5f},  {"1E-03", 0.001f},
        {"1e+02", 100.f},  {"+2", 2.f},      {" 3 ", 3.f},   {"12", 12.f},
        {"-3.25", -3.25f}, {"1E-05", 1e-5f}, {"\t7\r", 7.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto value = ParseSingle(c.text);
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(*value, c.value);
    }
}

TEST(TextValuesTest, SingleRefusesWhatIsNotOneFiniteNumber) {
    // Words for infinity and NaN are refused although C's strtof takes them, and so is 1e50, which
    // is beyond the largest float of about 3.4e38. A comma does not serve as decimal point, and a
    // valid start such as the "1.5" of "1.5.2" is not enough.
    for (const char* text : {"abc", "", " ", "1.5.2", "nan", "inf", "-inf", "1,5", "++2", "+-2",
                             "0x10", "1e50", "2 3", "1e", "."}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseSingle(text).has_value());
    }
}

// One text with its expected result in 16 and in 32 bits; nullopt means the text is refused at
// that width.
struct WholeCase {
    const char* text;
    std::optional<std::int16_t> integer;
    std::optional<std::int32_t> longValue;
};

TEST(TextValuesTest, WholeNumbersRoundHalfToEvenAndStayInRange) {
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. Both ends of
    // the 16-bit range are tried with the value just beyond, which then fits only the 32-bit
    // result. 2147483648 is one above the 32-bit maximum, so both refuse it.
    const WholeCase cases[] = {
        {"12", 12, 12},
        {"-1", -1, -1},
        {"+4", 4, 4},
        {"2.5", 2, 2},
        {"3.5", 4, 4},
        {"-2.5", -2, -2},
        {"1E+02", 100, 100},
        {"32767", 32767, 32767},
        {"-32768", -32768, -32768},
        {"32768", std::nullopt, 32768},
        {"-32769", std::nullopt, -32769},
        {"70000.4", std::nullopt, 70000},
        {"2147483648", std::nullopt, std::nullopt},
        {"abc", std::nullopt, std::nullopt},
        {"+-2", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseInteger(c.text), c.integer);
        EXPECT_EQ(ParseLong(c.text), c.longValue);
    }
}

TEST(TextValuesTest, FormatSingleReadsBackBitForBit) {
    // Values where too few digits or a careless conversion would show: both sides of 2^24, where
    // floats stop holding every whole number, the smallest denormal, the smallest normal and the
    // largest values, and fractions with no exact binary form.
    const float cases[] = {0.1f,       1e-5f,      -3.25f,
                           16777216.f, 16777215.f, std::numeric_limits<float>::denorm_min(),
                           FLT_MIN,    FLT_MAX,    -FLT_MAX,
                           1.57075f,   1.f / 3.f,  128.f / 255.f,
                           0.f};
    for (float value : cases) {
        const std::string text = FormatSingle(value);
        SCOPED_TRACE(text);
        // A comma would make the text unreadable, as ParseSingle refuses "1,5".
        EXPECT_EQ(text.find(','), std::string::npos);
        const auto back = ParseSingle(text);
        ASSERT_TRUE(back.has_value());
        // Comparing the bits is stricter than ==, which would let -0 pass for 0.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(*back), std::bit_cast<std::uint32_t>(value));
    }
    EXPECT_EQ(FormatSingle(0.5f), "0.5");
    EXPECT_EQ(FormatSingle(12.f), "12");
}

TEST(TextValuesTest, ReaderTakesCrLfAndLfLines) {
    // The line ends are mixed on purpose and the last line has none; it must still be read as a
    // value. The comma inside the quotes belongs to the string and does not split it.
    TextReader in("1\r\n2.5\n\"a, b\"\r\n-7");
    std::int16_t integer = 0;
    float single = 0;
    std::string text;
    std::int32_t longValue = 0;
    EXPECT_EQ(in.ReadInteger(integer), ReadStatus::Ok);
    EXPECT_EQ(integer, 1);
    EXPECT_EQ(in.ReadSingle(single), ReadStatus::Ok);
    EXPECT_EQ(single, 2.5f);
    EXPECT_EQ(in.ReadString(text), ReadStatus::Ok);
    EXPECT_EQ(text, "a, b");
    EXPECT_EQ(in.ReadLong(longValue), ReadStatus::Ok);
    EXPECT_EQ(longValue, -7);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(in.ReadSingle(single), ReadStatus::End);
    // Reading at the end leaves the target alone, so it still holds the 2.5 from before.
    EXPECT_EQ(single, 2.5f);
}

TEST(TextValuesTest, BadValueConsumesItsLineAndKeepsTheTarget) {
    TextReader in("abc\r\n5\r\n");
    std::int16_t value = 9;
    EXPECT_EQ(in.ReadInteger(value), ReadStatus::Bad);
    EXPECT_EQ(value, 9);
    // Lines count from 1, and the number is that of the line to be read next: the bad first line
    // is already behind, so the next read gets the 5 instead of failing on "abc" again.
    EXPECT_EQ(in.LineNumber(), 2u);
    EXPECT_EQ(in.ReadInteger(value), ReadStatus::Ok);
    EXPECT_EQ(value, 5);
    EXPECT_EQ(in.ReadInteger(value), ReadStatus::End);
}

TEST(TextValuesTest, StringsInQuotesOrBare) {
    // Blanks outside the quotes go and those inside stay. A missing closing quote is tolerated,
    // and the text then runs to the end of the line.
    const std::pair<const char*, const char*> cases[] = {
        {"\"Red, shiny\"", "Red, shiny"},       {"\"\"", ""},       {"Stone.bmp", "Stone.bmp"},
        {"  \"two  words \"  ", "two  words "}, {"\"open", "open"},
    };
    for (const auto& [line, expected] : cases) {
        SCOPED_TRACE(line);
        TextReader in(line);
        // Starts non-empty so that the "" case shows the target is really overwritten.
        std::string value = "old";
        EXPECT_EQ(in.ReadString(value), ReadStatus::Ok);
        EXPECT_EQ(value, expected);
    }
}

TEST(TextValuesTest, WriterEndsEveryLineWithCrLf) {
    TextWriter out;
    out.WriteInteger(-12);
    out.WriteSingle(0.5f);
    out.WriteSingle(-0.25f);
    out.WriteString("a,b");
    out.WriteString("");
    // Strings are quoted even when empty, so an empty one still shows as a value on its line.
    EXPECT_EQ(out.Text(), "-12\r\n0.5\r\n-0.25\r\n\"a,b\"\r\n\"\"\r\n");
}

TEST(TextValuesTest, FromFileRefusesMissingFilesAndFolders) {
    ::test::TempFolder dir;
    EXPECT_FALSE(TextReader::FromFile(dir / "missing.txt").has_value());
    // The folder exists, so a check for existence alone would not refuse it.
    EXPECT_FALSE(TextReader::FromFile(dir.Path()).has_value());
    ::test::WriteText(dir / "one.txt", "1\r\n");
    auto in = TextReader::FromFile(dir / "one.txt");
    ASSERT_TRUE(in.has_value());
    std::int16_t value = 0;
    EXPECT_EQ(in->ReadInteger(value), ReadStatus::Ok);
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(in->AtEnd());
}

class AtomicWriteTest : public ::testing::Test {
  protected:
    // A folder where the temporary of `name` would go makes its write fail, root or not.
    void BlockTemporary(const std::string& name) {
        // The inner folder keeps the blocking one from being empty, so a plain remove cannot clear
        // it out of the way either.
        std::filesystem::create_directories(dir / (name + ".~saving") / "inside");
    }
    ::test::TempFolder dir;
};

TEST_F(AtomicWriteTest, WritesAllFilesAndLeavesNoTemporary) {
    ::test::WriteText(dir / "a.txt", "old");
    ASSERT_TRUE(WriteFilesAtomically({{dir / "a.txt", "new a"}, {dir / "b.txt", "new b"}}));
    EXPECT_EQ(::test::ReadText(dir / "a.txt"), "new a");
    EXPECT_EQ(::test::ReadText(dir / "b.txt"), "new b");
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        ++files;
    // One file was replaced and one created; a third entry would be a temporary left behind.
    EXPECT_EQ(files, 2);
}

TEST_F(AtomicWriteTest, FailedWriteKeepsTheOldFile) {
    ::test::WriteText(dir / "a.txt", "old");
    BlockTemporary("a.txt");
    EXPECT_FALSE(WriteFileAtomically(dir / "a.txt", "new"));
    EXPECT_EQ(::test::ReadText(dir / "a.txt"), "old");
}

TEST_F(AtomicWriteTest, OneFailedFileKeepsEveryOldFile) {
    ::test::WriteText(dir / "a.txt", "old a");
    ::test::WriteText(dir / "b.txt", "old b");
    // The second file is the one blocked, so a.txt shows that no file is replaced once another of
    // the set has failed, and that its own temporary is cleaned up.
    BlockTemporary("b.txt");
    EXPECT_FALSE(WriteFilesAtomically({{dir / "a.txt", "new a"}, {dir / "b.txt", "new b"}}));
    EXPECT_EQ(::test::ReadText(dir / "a.txt"), "old a");
    EXPECT_EQ(::test::ReadText(dir / "b.txt"), "old b");
    EXPECT_FALSE(std::filesystem::exists(dir / "a.txt.~saving"));
}

TEST_F(AtomicWriteTest, AFolderInThePlaceOfTheTemporaryIsLeftAlone) {
    ::test::WriteText(dir / "a.txt", "old");
    // This folder is empty, so std::filesystem::remove would succeed on it; the save must fail
    // without deleting it.
    std::filesystem::create_directory(dir / "a.txt.~saving");
    EXPECT_FALSE(WriteFileAtomically(dir / "a.txt", "new"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "a.txt.~saving"));
    EXPECT_EQ(::test::ReadText(dir / "a.txt"), "old");
}

TEST_F(AtomicWriteTest, AStaleTemporaryFromAnEarlierCrashDoesNotBlockSaving) {
    ::test::WriteText(dir / "a.txt.~saving", "half");
    EXPECT_TRUE(WriteFileAtomically(dir / "a.txt", "new"));
    EXPECT_EQ(::test::ReadText(dir / "a.txt"), "new");
    EXPECT_FALSE(std::filesystem::exists(dir / "a.txt.~saving"));
}

TEST_F(AtomicWriteTest, AReadOnlyFileIsNotReplaced) {
    namespace fs = std::filesystem;
    ::test::WriteText(dir / "a.txt", "old a");
    ::test::WriteText(dir / "b.txt", "old b");
    // On POSIX a rename over a file needs write permission on the folder, not on the file, so
    // replacing by rename would not by itself respect this. The refusal also has to spare a.txt,
    // which is writable.
    fs::permissions(dir / "b.txt", fs::perms::owner_read | fs::perms::group_read);
    EXPECT_FALSE(WriteFilesAtomically({{dir / "a.txt", "new a"}, {dir / "b.txt", "new b"}}));
    EXPECT_EQ(::test::ReadText(dir / "a.txt"), "old a");
    EXPECT_EQ(::test::ReadText(dir / "b.txt"), "old b");
    EXPECT_FALSE(fs::exists(dir / "a.txt.~saving"));
    EXPECT_FALSE(fs::exists(dir / "b.txt.~saving"));
}

TEST_F(AtomicWriteTest, AReplacedFileKeepsItsPermissions) {
    namespace fs = std::filesystem;
    ::test::WriteText(dir / "private.txt", "old");
    const fs::perms privateBits = fs::perms::owner_read | fs::perms::owner_write;
    fs::permissions(dir / "private.txt", privateBits);
    ASSERT_TRUE(WriteFileAtomically(dir / "private.txt", "new"));
    EXPECT_EQ(::test::ReadText(dir / "private.txt"), "new");
    // A new file put in the place of the old one would bring its own permissions, so the old ones
    // have to be carried over.
    EXPECT_EQ(fs::status(dir / "private.txt").permissions(), privateBits);
}

// Files of the folder other than the given ones: helpers left behind.
std::vector<std::string> Leftovers(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // Matching ".~" rather than ".~saving" also catches helper files with other endings after
        // it.
        if (name.find(".~") != std::string::npos) names.push_back(name);
    }
    return names;
}

// A set whose step on one file fails: every file is afterwards exactly as before,
// whichever file and step it was (the light file of a scene save is the second).
TEST_F(AtomicWriteTest, AFailingStepAnywhereLeavesEveryFileAsItWas) {
    const struct {
        FileStep step;
        const char* file;
    } cases[] = {
        {FileStep::Write, "a.txt"},   {FileStep::Write, "c.txt"},   {FileStep::Replace, "a.txt"},
        {FileStep::Replace, "b.txt"}, {FileStep::Replace, "c.txt"}, {FileStep::Remove, "gone.txt"},
    };
    for (const auto& c : cases) {
        // The trace names file and step, since the rounds share the same checks below.
        SCOPED_TRACE(std::string(c.file) + " step " + std::to_string(static_cast<int>(c.step)));
        ::test::WriteText(dir / "a.txt", "old a");
        ::test::WriteText(dir / "b.txt", "old b");
        // Each round starts with c.txt absent, so undoing the set means deleting it, while a.txt
        // and b.txt must get their old text back. Removing a file that is not there is no error.
        std::filesystem::remove(dir / "c.txt");
        ::test::WriteText(dir / "gone.txt", "old gone");
        const auto failing = dir / c.file;
        WriteOutcome outcome;
        {
            // The fault lives only within these braces, so the checks afterwards run without it.
            // It picks out one step on one target path.
            ScopedFileFault fault([&](FileStep step, const std::filesystem::path& path) {
                return step == c.step && path == failing;
            });
            outcome = ReplaceFiles(
                {{dir / "a.txt", "new a"}, {dir / "b.txt", "new b"}, {dir / "c.txt", "new c"}},
                {dir / "gone.txt"});
        }
        EXPECT_FALSE(outcome.ok);
        // The outcome names the target file, not a helper beside it.
        EXPECT_EQ(outcome.failed, failing);
        EXPECT_EQ(::test::ReadText(dir / "a.txt"), "old a");
        EXPECT_EQ(::test::ReadText(dir / "b.txt"), "old b");
        EXPECT_FALSE(std::filesystem::exists(dir / "c.txt"));  // it did not exist before
        EXPECT_EQ(::test::ReadText(dir / "gone.txt"), "old gone");
        EXPECT_TRUE(Leftovers(dir.Path()).empty());
    }
}

TEST_F(AtomicWriteTest, RemovalsGoWithTheSetAndAMissingOneIsNoFailure) {
    ::test::WriteText(dir / "gone.txt", "old");
    ::test::WriteText(dir / "source.bmp", std::string("BM\0\1", 4));
    const WriteOutcome outcome =
        ReplaceFiles({{dir / "a.txt", "new a"}, {dir / "copy.bmp", "", dir / "source.bmp"}},
                     {dir / "gone.txt", dir / "never.txt"});
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(::test::ReadText(dir / "a.txt"), "new a");
    EXPECT_EQ(::test::ReadText(dir / "copy.bmp"), std::string("BM\0\1", 4));
    EXPECT_FALSE(std::filesystem::exists(dir / "gone.txt"));
    EXPECT_TRUE(Leftovers(dir.Path()).empty());
}

TEST_F(AtomicWriteTest, AMissingSourceOfACopyFailsTheSet) {
    ::test::WriteText(dir / "a.txt", "old a");
    const WriteOutcome outcome =
        ReplaceFiles({{dir / "a.txt", "new a"}, {dir / "copy.bmp", "", dir / "missing.bmp"}});
    EXPECT_FALSE(outcome.ok);
    // The file reported is the one that could not be made, not the missing source.
    EXPECT_EQ(outcome.failed, dir / "copy.bmp");
    EXPECT_EQ(::test::ReadText(dir / "a.txt"), "old a");
    EXPECT_FALSE(std::filesystem::exists(dir / "copy.bmp"));
}

}  // namespace
}  // namespace shared

namespace {

// Every line of a reader as ReadString gives it, then whether it ended cleanly.
std::vector<std::string> AllLines(shared::TextReader& in) {
    std::vector<std::string> lines;
    std::string line;
    while (!in.AtEnd()) {
        // Checked before each read: after n lines the reader stands at line n + 1, so a line that
        // is skipped or split shows up here.
        EXPECT_EQ(in.LineNumber(), lines.size() + 1);
        EXPECT_EQ(in.ReadString(line), shared::ReadStatus::Ok);
        lines.push_back(line);
    }
    // Once AtEnd is true a read must agree and give End, with no extra empty line after a final
    // line end.
    EXPECT_EQ(in.ReadString(line), shared::ReadStatus::End);
    return lines;
}

}  // namespace

TEST(TextValuesTest, FileReaderTakesTheSameLinesAsTheTextReaderAcrossPieces) {
    const std::size_t piece = shared::TextReader::PieceSize;
    // With the pair split this way, a reader that looks for CR LF within a single piece would
    // leave the CR on the line.
    std::string boundaryCr(piece - 1, 'a');  // CR the last byte of a piece, LF the next
    boundaryCr += "\r\nb\r\n";
    std::string numbers;
    // Lines grow from 6 bytes for "0.25" with its line end to 11 for "279993.25", so pieces are
    // cut at varying places within a line.
    for (int i = 0; i < 40000; ++i)
        numbers += std::to_string(i * 7) + ".25\r\n";
    const std::pair<const char*, std::string> cases[] = {
        {"many lines over several pieces", numbers},
        {"a line longer than a piece", std::string(3 * piece + 5, 'x') + "\r\nend"},
        {"CR and LF in two pieces", boundaryCr},
        {"last line without line end", numbers + "42"},
        {"LF only and empty lines", "1\n\n\r\n2\n"},
        {"empty", ""},
    };
    ::test::TempFolder dir;
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        ::test::WriteText(dir / "t.txt", text);
        shared::TextReader memory(text);
        auto file = shared::TextReader::FromFile(dir / "t.txt");
        ASSERT_TRUE(file.has_value());
        // The in-memory reader is the reference here; AllLines checks line numbers and the end for
        // both.
        EXPECT_EQ(AllLines(*file), AllLines(memory));
    }
}
