/*
 * Checks how the chosen resolution line and the player's name are read from and written to a
 * settings file in a temporary folder, and the helpers that turn them into form content. Failed
 * saves are produced by a local object that hooks the shared file steps for as long as it is in
 * scope, so it has to exist before the call under test.
 */
#include "game/play/Settings.h"

#include <gtest/gtest.h>

#include "game/runtime/Services.h"
#include "shared/files/FileSteps.h"
#include "support/TempFolder.h"

namespace bolto {
namespace {

// Every write it lives for fails at the shared seam; counts them.
struct CountingFailingWriter final {
    // Declared before the fault so that it is initialised before the hook can touch it and is
    // destroyed after the hook.
    int writes = 0;
    shared::ScopedFileFault fault{[this](shared::FileStep step, const std::filesystem::path&) {
        // The comparison adds 0 or 1, so other file steps are not counted, yet they fail as well
        // because the hook returns true for them too.
        writes += step == shared::FileStep::Write;
        return true;
    }};
};

class SettingsTest : public ::testing::Test {
  protected:
    std::filesystem::path File() const { return dir / "Data" / "Setting.dat"; }
    test::TempFolder dir;
};

TEST_F(SettingsTest, NoFileOffersTheLastResolutionAndAnEmptyName) {
    const Settings s = ReadSettings(dir.Path());
    EXPECT_EQ(s.index, -1);
    EXPECT_EQ(s.name, "");
    // -1 is no line, so with five lines the last one is offered: 5 - 1 = 4.
    EXPECT_EQ(ChosenLine(s.index, 5), 4);
}

TEST_F(SettingsTest, AStoredIndexIsTakenOnlyWhenItIsALine) {
    EXPECT_EQ(ChosenLine(0, 5), 0);
    EXPECT_EQ(ChosenLine(4, 5), 4);
    // 5 is one past the last line and falls back to 4, as a negative index does. With no lines at
    // all there is nothing to select and the result is -1.
    EXPECT_EQ(ChosenLine(5, 5), 4);
    EXPECT_EQ(ChosenLine(-3, 5), 4);
    EXPECT_EQ(ChosenLine(0, 0), -1);
}

TEST_F(SettingsTest, EnterWritesTheLineAndTheTrimmedNameAndTheyReadBack) {
    test::WriteText(File(), "");
    const EnterResult r = EnterClick(dir.Path(), 2, "  Halvard ");
    EXPECT_TRUE(r.start);
    EXPECT_EQ(r.name, "Halvard");
    EXPECT_EQ(r.message, "");
    // The spaces around the name are gone before it is put in quotes, and both lines end in CR LF.
    EXPECT_EQ(test::ReadText(File()), "2\r\n\"Halvard\"\r\n");
    const Settings s = ReadSettings(dir.Path());
    EXPECT_EQ(s.index, 2);
    EXPECT_EQ(s.name, "Halvard");

    test::WriteText(File(), "3\r\n");  // a damaged file: the index survives
    EXPECT_EQ(ReadSettings(dir.Path()).index, 3);
    EXPECT_EQ(ReadSettings(dir.Path()).name, "");
}

TEST_F(SettingsTest, ABlankNameStaysOnTheStartScreenWithoutWriting) {
    // Hooked in although no write is expected, so that an attempt would show up in the count.
    CountingFailingWriter writer;
    const EnterResult r = EnterClick(dir.Path(), 0, "    ");
    EXPECT_FALSE(r.start);
    EXPECT_EQ(r.message, "Please enter a valid name.");
    EXPECT_EQ(writer.writes, 0);
}

TEST_F(SettingsTest, AFailedWriteWarnsAndTheGameStartsAnyway) {
    CountingFailingWriter writer;
    const EnterResult r = EnterClick(dir.Path(), 1, "Anna");
    EXPECT_TRUE(r.start);
    // One attempt, not repeated: the failure turns into a message and does not stop the start.
    EXPECT_EQ(writer.writes, 1);
    EXPECT_EQ(r.message,
              "The settings couldn't be saved because the files are write-protected. Disable "
              "the write-protection in the Data-folder.");
}

TEST_F(SettingsTest, ResolutionLinesAndTheRenderDevice) {
    EXPECT_EQ(ResolutionLine(1024, 768), "1024 x 768");
    EXPECT_EQ(RenderDevInfoText(DevKindHardware), "Render-Device: Hardware");
    EXPECT_EQ(RenderDevInfoText(DevKindSoftware), "Render-Device: Software");
}

TEST_F(SettingsTest, TheNameBoxTakesFourteenPrintableBytesWithoutQuotes) {
    EXPECT_TRUE(NameBoxAccepts("", 'A'));
    EXPECT_TRUE(NameBoxAccepts("", 0xE9));  // é in Windows-1252
    // 13 bytes leave room for one more. The 14 of the next check fill the box, so even a plain
    // letter is refused.
    EXPECT_TRUE(NameBoxAccepts("1234567890123", ' '));
    EXPECT_FALSE(NameBoxAccepts("12345678901234", 'A'));
    EXPECT_FALSE(NameBoxAccepts("", '"'));
    EXPECT_FALSE(NameBoxAccepts("", '\t'));
}

TEST_F(SettingsTest, TheNameBoxRefusesEveryWindows1252ByteWithoutACharacter) {
    for (const unsigned char unassigned : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        EXPECT_FALSE(NameBoxAccepts("", unassigned)) << int(unassigned);
    // Their neighbours are characters.
    for (const unsigned char assigned : {0x80, 0x82, 0x8C, 0x8E, 0x91, 0x9C, 0x9E})
        EXPECT_TRUE(NameBoxAccepts("", assigned)) << int(assigned);
}

}  // namespace
}  // namespace bolto
