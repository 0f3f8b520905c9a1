/*
 * Drives the start screen's form without a window: tests load it with modes, a device kind and
 * stored settings, send it keys, clicks and text, and read its state back. Keys go to whichever
 * control has the focus, the name box at first, so combo tests move the focus before sending any.
 * Leaving the form through Enter validates the name, saves, and returns an outcome with the
 * choice, the message and the values to start with. Failed saves come from a local object hooked
 * into the shared file steps.
 */
#include "game/play/StartForm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/files/FileSteps.h"
#include "support/TempFolder.h"

namespace bolto {
namespace {

// Three modes make 0 to 2 the valid lines, with 2 as the fallback for a stored index that is out
// of range.
const std::vector<DisplayMode> Modes{{640, 480}, {800, 600}, {1024, 768}};

// Every write it lives for fails at the shared seam; counts them.
class RefusingWriter final {
  public:
    // Comes before the hook that captures this object, so the counter is ready when the hook is
    // installed and still there when it is removed.
    int calls = 0;

  private:
    shared::ScopedFileFault fault_{[this](shared::FileStep step, const std::filesystem::path&) {
        // Counts write steps alone, while the returned true makes other steps fail too.
        calls += step == shared::FileStep::Write;
        return true;
    }};
};

// The defaults stand for a start with nothing stored: index -1 selects the last mode and the name
// box is empty.
StartForm Loaded(std::int16_t index = -1, std::string name = {}) {
    StartForm form;
    form.Load(Modes, DevKindSoftware, Settings{index, std::move(name)});
    return form;
}

TEST(StartFormLoad, OneLinePerModeAndTheDeviceLine) {
    StartForm form;
    form.Load(Modes, DevKindHardware, Settings{});
    EXPECT_EQ(form.ResComboLines(),
              (std::vector<std::string>{"640 x 480", "800 x 600", "1024 x 768"}));
    EXPECT_EQ(form.RenderDevInfo(), "Render-Device: Hardware");
    EXPECT_EQ(Loaded().RenderDevInfo(), "Render-Device: Software");
    EXPECT_EQ(form.YNameTextBox(), "");
    EXPECT_FALSE(form.ListOpen());
}

TEST(StartFormLoad, StoredIndexIsTakenOnlyWhenItIsALine) {
    struct Case {
        std::int16_t stored;
        int selected;
    };
    // 3 is one past the end and -7 lies below the start. Neither is clamped to the nearest line:
    // both give the last line, 2.
    for (const Case c : {Case{-1, 2}, Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 2}, Case{-7, 2}})
        EXPECT_EQ(Loaded(c.stored).ResComboIndex(), c.selected) << "stored " << c.stored;
}

TEST(StartFormLoad, StoredNameFillsTheBoxCutToFourteenBytes) {
    EXPECT_EQ(Loaded(0, "Halvard").YNameTextBox(), "Halvard");
    EXPECT_EQ(Loaded(0, "Halvard").Caret(), 7u);
    // 17 letters are stored and the first 14, A to N, are kept.
    EXPECT_EQ(Loaded(0, "ABCDEFGHIJKLMNOPQ").YNameTextBox(), "ABCDEFGHIJKLMN");
}

TEST(StartFormName, TypedCharactersBecomeWindows1252BytesOrAreRefused) {
    struct Case {
        std::string before, typed, after;
        bool all;
    };
    // The text typed is UTF-8 and the text expected is in code page bytes, so the two-byte é adds
    // one byte to the box. The flag tells whether all the characters were taken.
    const std::vector<Case> cases{
        {"", "Bob", "Bob", true},
        {"", "Jos\xC3\xA9", "Jos\xE9", true},              // é is 0xE9
        {"", "\xE2\x82\xAC 5", "\x80 5", true},            // € is 0x80
        {"", "\xC5\xA0", "\x8A", true},                    // Š is 0x8A
        {"", "a\xC5\x91z", "az", false},                   // ő is not in the code page
        {"", "\xE4\xB8\xAD", "", false},                   // nor is 中
        {"Ann", "\"x\"", "Annx", false},                   // a double quote never
        {"", "a\tb", "ab", false},                         // nor a control code
        {"ABCDEFGHIJKLM", "no", "ABCDEFGHIJKLMn", false},  // 14 at most
        {"ABCDEFGHIJKLMN", "\xC3\xA9", "ABCDEFGHIJKLMN", false},
    };
    // A refused character is dropped alone and the ones after it are still tried: "a", ő, "z"
    // gives "az" and false. With 13 bytes in the box, "no" adds the n as the 14th and loses the o.
    // The caret ends up behind the last byte taken.
    for (const Case& c : cases) {
        StartForm form = Loaded(0, c.before);
        EXPECT_EQ(form.TypeText(c.typed), c.all) << c.typed;
        EXPECT_EQ(form.YNameTextBox(), c.after) << c.typed;
        EXPECT_EQ(form.Caret(), c.after.size()) << c.typed;
    }
}

TEST(StartFormName, CaretEditing) {
    StartForm form = Loaded(0, "Bob");
    // Key reports whether it changed anything. From "Bob" with the caret at 3, Left goes to 2 and
    // Backspace removes the byte before it, leaving "Bb" with the caret at 1. "ar" is inserted
    // there and gives "Barb".
    EXPECT_FALSE(form.Key(FormKey::Delete));  // caret at the end
    EXPECT_TRUE(form.Key(FormKey::Left));
    EXPECT_TRUE(form.Key(FormKey::Backspace));  // removes the 'o'
    EXPECT_EQ(form.YNameTextBox(), "Bb");
    EXPECT_EQ(form.Caret(), 1u);
    form.TypeText("ar");
    EXPECT_EQ(form.YNameTextBox(), "Barb");
    form.Key(FormKey::Home);
    // At position 0 there is nothing before the caret to remove, while Delete takes the B behind
    // it.
    EXPECT_FALSE(form.Key(FormKey::Backspace));
    EXPECT_TRUE(form.Key(FormKey::Delete));
    EXPECT_EQ(form.YNameTextBox(), "arb");
    // A position past the end is cut to the length of "arb", 3.
    form.SetCaret(99);
    EXPECT_EQ(form.Caret(), 3u);
}

TEST(StartFormCombo, ClosedListChangesItsSelectionAtOnce) {
    StartForm form = Loaded(1);
    // Without the focus here the arrow keys would go to the name box, which ignores Down.
    form.SetFocus(FormFocus::ResCombo);
    EXPECT_TRUE(form.Key(FormKey::Down));
    EXPECT_EQ(form.ResComboIndex(), 2);
    EXPECT_FALSE(form.Key(FormKey::Down));  // stays on the last line
    form.Key(FormKey::Home);
    EXPECT_EQ(form.ResComboIndex(), 0);
    EXPECT_FALSE(form.Key(FormKey::Up));
    form.Key(FormKey::End);
    EXPECT_EQ(form.ResComboIndex(), 2);
    EXPECT_FALSE(form.Key(FormKey::Backspace));  // no typing in the list
}

TEST(StartFormCombo, OpenListMovesItsHighlightAndReturnOrAClickSelects) {
    StartForm form = Loaded(0);
    form.ComboClick();
    ASSERT_TRUE(form.ListOpen());
    EXPECT_EQ(form.Focus(), FormFocus::ResCombo);
    // Two steps take the highlight from 0 to 2 while the selection stays at 0 until Return copies
    // it over.
    form.Key(FormKey::Down);
    form.Key(FormKey::Down);
    EXPECT_EQ(form.ListHighlight(), 2);
    EXPECT_EQ(form.ResComboIndex(), 0);  // not yet chosen
    form.Key(FormKey::Return);
    EXPECT_FALSE(form.ListOpen());
    EXPECT_EQ(form.ResComboIndex(), 2);

    form.Key(FormKey::OpenList);
    form.Key(FormKey::Up);
    // Escape drops the highlight that Up moved, so the selection is still 2.
    form.Key(FormKey::Escape);  // closes unchanged
    EXPECT_FALSE(form.ListOpen());
    EXPECT_EQ(form.ResComboIndex(), 2);

    form.ComboClick();
    form.ListHover(1);
    EXPECT_EQ(form.ListHighlight(), 1);
    form.ListClick(1);
    EXPECT_FALSE(form.ListOpen());
    EXPECT_EQ(form.ResComboIndex(), 1);
    form.ListClick(0);  // a closed list takes no clicks
    EXPECT_EQ(form.ResComboIndex(), 1);
}

TEST(StartFormCombo, TabMovesTheFocusAndClosesTheList) {
    StartForm form = Loaded(0);
    EXPECT_EQ(form.Focus(), FormFocus::YNameTextBox);
    // The click gives the combo the focus as well as opening it, so the Tab that follows leads
    // back to the name box.
    form.ComboClick();
    form.Key(FormKey::Tab);
    EXPECT_EQ(form.Focus(), FormFocus::YNameTextBox);
    EXPECT_FALSE(form.ListOpen());
    form.Key(FormKey::Down);  // the name box ignores it
    EXPECT_EQ(form.ResComboIndex(), 0);
}

TEST(StartFormEnter, BlankNameStaysWithItsMessageAndWritesNothing) {
    test::TempFolder folder;
    // Hooked in before Enter so that a write attempted for a blank name would be counted.
    RefusingWriter writer;
    const EnterOutcome outcome = Loaded(0, "   ").Enter(folder.Path());
    EXPECT_EQ(outcome.choice, StartChoice::Stay);
    EXPECT_EQ(outcome.message, "Please enter a valid name.");
    EXPECT_EQ(writer.calls, 0);
}

TEST(StartFormEnter, WritesTheSelectedLineAndTheTrimmedName) {
    test::TempFolder folder;
    // The settings file lies in this folder, so it is made before Enter has to write there.
    std::filesystem::create_directories(folder / "Data");
    StartForm form = Loaded(1, "  Bob ");
    const EnterOutcome outcome = form.Enter(folder.Path());
    EXPECT_EQ(outcome.choice, StartChoice::Enter);
    EXPECT_EQ(outcome.message, "");
    EXPECT_EQ(outcome.name, "Bob");
    EXPECT_EQ(outcome.resolution, (DisplayMode{800, 600}));
    const Settings stored = ReadSettings(folder.Path());
    EXPECT_EQ(stored.index, 1);
    EXPECT_EQ(stored.name, "Bob");

    // The next start offers them again.
    StartForm next;
    // A second form is filled from the file alone, which shows that the saved index and name are
    // enough to restore the choice.
    next.Load(Modes, DevKindSoftware, ReadSettings(folder.Path()));
    EXPECT_EQ(next.ResComboIndex(), 1);
    EXPECT_EQ(next.YNameTextBox(), "Bob");
}

TEST(StartFormEnter, FailedWriteGivesTheWriteProtectionMessageAndStartsAnyway) {
    test::TempFolder folder;
    RefusingWriter writer;
    const EnterOutcome outcome = Loaded(2, "Ann").Enter(folder.Path());
    EXPECT_EQ(writer.calls, 1);
    EXPECT_EQ(outcome.choice, StartChoice::Enter);
    EXPECT_EQ(outcome.message,
              "The settings couldn't be saved because the files are write-protected. Disable "
              "the write-protection in the Data-folder.");
    // The chosen mode and name are handed over although the file could not keep them, so the game
    // starts with what the player picked.
    EXPECT_EQ(outcome.resolution, (DisplayMode{1024, 768}));
    EXPECT_EQ(outcome.name, "Ann");
}

}  // namespace
}  // namespace bolto
