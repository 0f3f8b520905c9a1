/*
 * Checks a two-line settings text, an index and a quoted name, first as a string and then as a
 * file. Parsing does not fail outright: what cannot be read keeps its default, so a short text, a
 * bad one and an absent file all give usable settings.
 */
#include "shared/formats/SettingFile.h"

#include <gtest/gtest.h>

#include "support/TempFolder.h"

namespace shared {
namespace {

// An unreadable index also stops the name from being read: "99999" followed by "Ann" gives -1 and
// an empty name. A missing name, in contrast, leaves a good index in place.
TEST(SettingFileTest, ReadsTheIndexAndTheNameAndKeepsTheDefaultsOfWhatDoesNotRead) {
    const struct {
        const char* what;
        const char* text;
        StoredSettings read;
    } cases[] = {
        // good files
        {"as written", "2\r\n\"Ann\"\r\n", {2, "Ann"}},
        {"largest index", "32767\r\n\"Ann\"\r\n", {32767, "Ann"}},
        {"smallest index", "-32768\r\n\"Ann\"\r\n", {-32768, "Ann"}},
        {"no line end", "0\r\n\"Bo Li\"", {0, "Bo Li"}},
        {"name without quotes", "1\r\nAnn\r\n", {1, "Ann"}},
        {"more after the name", "5\r\n\"Ann\"x\r\n\"Bo\"\r\n", {5, "Ann"}},
        // short files
        {"empty", "", {-1, ""}},
        {"index only", "4\r\n", {4, ""}},
        {"empty name", "4\r\n\"\"\r\n", {4, ""}},
        // bad values
        {"index too large", "99999\r\n\"Ann\"\r\n", {-1, ""}},
        {"index not a number", "x\r\n\"Ann\"\r\n", {-1, ""}},
        {"index blank", "\r\n\"Ann\"\r\n", {-1, ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ParseSettingText(c.text), c.read);
    }
}

TEST(SettingFileTest, WritesTheIndexAndTheQuotedNameOnLinesEndingCrLfAndReadsThemBack) {
    EXPECT_EQ(SettingText({-1, DefaultPlayerName}), "-1\r\n\"Player\"\r\n");
    EXPECT_EQ(SettingText({12, "Bo Li"}), "12\r\n\"Bo Li\"\r\n");
    // Covers both ends of the index range and a name with single bytes above 127, which must come
    // back unchanged.
    for (const StoredSettings& s : {StoredSettings{-1, ""}, StoredSettings{32767, "Ann"},
                                    StoredSettings{-32768, "\xe9t\xe9"}})
        EXPECT_EQ(ParseSettingText(SettingText(s)), s);
}

TEST(SettingFileTest, AFileReadsLikeItsTextAndAMissingOneGivesTheDefaults) {
    ::test::TempFolder dir;
    const std::filesystem::path file = dir / SettingFileName;
    EXPECT_EQ(ReadSettingFile(file), StoredSettings{});
    ::test::WriteText(file, "3\r\n\"Halvard\"\r\n");
    EXPECT_EQ(ReadSettingFile(file), (StoredSettings{3, "Halvard"}));
    // A folder exists but has no text to read, so it gives the defaults too.
    EXPECT_EQ(ReadSettingFile(dir.Path()), StoredSettings{});  // a folder, not a file
}

}  // namespace
}  // namespace shared
