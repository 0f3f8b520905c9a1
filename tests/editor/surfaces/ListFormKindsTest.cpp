// What the texture and the material list editor share through ListForm, once for each
// kind of list: the limit, browsing and the counter box, the loss question, opening a
// cut, an unreadable and an oversized list, and a failed save.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "editor/surfaces/MatForm.h"
#include "editor/surfaces/TexForm.h"
#include "support/FakeForms.h"
#include "support/FakeUi.h"
#include "support/SizedBitmaps.h"
#include "support/TempFolder.h"

namespace quobix {
namespace {

using test::CountingListener;
using test::FakeForms;
using test::FakeUi;
using test::SizedBitmaps;

// The editor over fakes with one list form of the kind K on a temporary program folder.
template <class K>
struct ListBench {
    ::test::TempFolder folder;
    FakeUi ui;
    CountingListener app;
    FakeForms forms;
    SizedBitmaps bitmaps;
    // The members are built from top to bottom, so the folder, the fake UI and the listener exist
    // before svc is made from them. Moving svc above them would hand it objects not yet
    // constructed.
    Services svc{ui, app, folder.Path()};
    std::unique_ptr<CadModul> cad = std::make_unique<CadModul>();
    // This has to stay the last member: Make receives the half-built bench and reads cad, svc,
    // forms and, for textures, bitmaps. Members are destroyed in reverse order, so the form also
    // goes before the objects it was given.
    std::unique_ptr<typename K::Form> form = K::Make(*this);

    std::string InFolder(const std::string& name) const {
        return (folder / K::Folder / name).string();
    }
    ListForm::ListParts Parts() { return form->Parts(); }
    // The path is queued before the click because the form asks for a file name while it handles
    // the click. Open works the same way.
    void SaveAs(const std::string& path) {
        ui.files.push_back(path);
        form->SaveFileClick();
    }
    void Open(const std::string& path) {
        ui.files.push_back(path);
        form->OpenFileClick();
    }
    // Sets the text first and then raises the key event, as typing would. Parts returns a
    // temporary, so the write relies on its counter referring to the form's own box and not to a
    // copy.
    void Counter(const std::string& text) {
        Parts().counter.text = text;
        form->CounterKeyUp();
    }
};

// The texture half of a compile-time interface: the typed tests call these static members through
// TypeParam, so Materials has to offer the same names with matching signatures.
struct Textures {
    using Form = TexForm;
    static constexpr const char* Folder = "Textures";
    static constexpr const char* Entry = "texture";
    static constexpr const char* Ext = ".tex";
    // Written out here instead of taken from the form, so that the first test can compare it with
    // the limit the form reports.
    static constexpr int Limit = 1000;

    static std::unique_ptr<Form> Make(ListBench<Textures>& b) {
        return std::make_unique<Form>(*b.cad, b.svc, b.forms, b.bitmaps);
    }
    // Entry k of a test: the bitmap e<k>.bmp of 2^k x 2^k pixels.
    static void Add(ListBench<Textures>& b, int k) {
        const std::string name = "e" + std::to_string(k) + ".bmp";
        // The size is registered under the bare file name, while the form gets the full path. No
        // bitmap file is written to disk. For k = 2 the entry is e2.bmp with 4 x 4 pixels, so
        // different k can be told apart by size as well as by name.
        b.bitmaps.sizes[name] = {1 << k, 1 << k};
        b.ui.files.push_back(b.InFolder(name));
        b.form->NewTexClick();
    }
    // Checks the label and the stored path together: for k = 1 the label must read "Size: 2 x 2"
    // and the active name must be the full path of e1.bmp.
    static void ExpectShows(ListBench<Textures>& b, int k) {
        const std::string side = std::to_string(1 << k);
        EXPECT_EQ(b.form->SizeLabel.caption, "Size: " + side + " x " + side);
        EXPECT_EQ(b.form->TexNames[b.form->ActTex], b.InFolder("e" + std::to_string(k) + ".bmp"));
    }
    static std::string Name(ListBench<Textures>& b, int index) { return b.form->TexNames[index]; }
    static void EditShown(ListBench<Textures>& b) {
        // All three boxes are filled before the single key event, so the handler finds a complete
        // set of values.
        for (int i = 0; i < 3; ++i)
            b.form->Inp[i].text = "1";
        b.form->InpKeyUp(0);
    }
    static void ExpectNothingShown(ListBench<Textures>& b) {
        EXPECT_EQ(b.form->TexAnzeige.bitmap, "");
        EXPECT_EQ(b.form->Inp[0].text, "");
    }
    // A list of three whose second entry ends after its first value: line 8.
    static std::string Truncated() { return "3\r\n\"a.bmp\"\r\n0\r\n0\r\n0\r\n\"b.bmp\"\r\n0\r\n"; }
    static constexpr int TruncatedLine = 8;
    // The list file holds only the bare name a.bmp, yet the form must hold it as a full path
    // inside the texture folder.
    static void ExpectTruncatedEntry(ListBench<Textures>& b) {
        EXPECT_EQ(b.form->TexNames[0], b.InFolder("a.bmp"));
    }
    // One entry more than the limit, entry i named t<i>.
    static std::string Oversized() {
        std::string text = std::to_string(Limit + 1) + "\r\n";
        // The loop includes Limit itself, so t0 to t1000 make 1001 entries and agree with the
        // count in the first line. The list is well formed and exceeds nothing but the limit.
        for (int i = 0; i <= Limit; ++i)
            text += "\"t" + std::to_string(i) + ".bmp\"\r\n0\r\n0\r\n0\r\n";
        return text;
    }
    static std::string OversizedName(ListBench<Textures>& b, int i) {
        return b.InFolder("t" + std::to_string(i) + ".bmp");
    }
};

struct Materials {
    using Form = MatForm;
    static constexpr const char* Folder = "Materials";
    static constexpr const char* Entry = "material";
    static constexpr const char* Ext = ".mat";
    static constexpr int Limit = 100;

    static std::unique_ptr<Form> Make(ListBench<Materials>& b) {
        return std::make_unique<Form>(*b.cad, b.svc, b.forms);
    }
    // Entry k of a test: a new material named M<k>.
    static void Add(ListBench<Materials>& b, int k) {
        // The new material must exist before its name is typed, because the key event for box 11
        // writes the name into the active entry.
        b.form->NewMatClick();
        b.form->Inp[11].text = "M" + std::to_string(k);
        b.form->InpKeyUp(11);
    }
    static void ExpectShows(ListBench<Materials>& b, int k) {
        EXPECT_EQ(b.form->Inp[11].text, "M" + std::to_string(k));
    }
    static std::string Name(ListBench<Materials>& b, int index) { return b.form->MatNames[index]; }
    static void EditShown(ListBench<Materials>& b) {
        b.form->Inp[0].text = "0.2";
        b.form->InpKeyUp(0);
    }
    // Empty on purpose of the shared interface: the test of a new file calls it for both kinds,
    // and materials have no check of their own here.
    static void ExpectNothingShown(ListBench<Materials>&) {}
    // A list of three whose second entry ends after its second value: line 23.
    static std::string Truncated() {
        std::string text = "3\r\n\"Full\"\r\n";
        for (int i = 0; i < 17; ++i)
            text += "0.25\r\n";
        return text + "\"Half\"\r\n0\r\n1\r\n";
    }
    static constexpr int TruncatedLine = 23;
    static void ExpectTruncatedEntry(ListBench<Materials>& b) {
        EXPECT_EQ(b.form->Inp[11].text, "Full");
        // The file holds 0.25 for every value, but this box shows it as 25, a hundred times the
        // stored number.
        EXPECT_EQ(b.form->Inp[10].text, "25");
    }
    static std::string Oversized() {
        std::string text = std::to_string(Limit + 1) + "\r\n";
        // Gives M0 to M100, 101 entries of 18 lines each, in agreement with the count in the first
        // line.
        for (int i = 0; i <= Limit; ++i) {
            text += "\"M" + std::to_string(i) + "\"\r\n";
            for (int k = 0; k < 17; ++k)
                text += "0\r\n";
        }
        return text;
    }
    static std::string OversizedName(ListBench<Materials>&, int i) {
        return "M" + std::to_string(i);
    }
};

template <class K>
class ListFormKindsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The list folder must exist before a test writes a list file into it or saves there. It
        // is made before the form is activated.
        std::filesystem::create_directories(b.folder / K::Folder);
        b.form->Activate();
    }
    std::string Plural() const { return std::string(K::Entry) + "s"; }
    // The questions and messages are compared as whole strings, so a change of wording in the
    // editor has to be repeated here.
    std::string LossQuestion() const {
        return "There are some " + Plural() +
               " which are not saved yet. If you continue, they are lost. Continue?";
    }
    std::string MaxMessage() const {
        return "The maximum number of " + Plural() +
               " is reached. You are not able to add a new one.";
    }

    ListBench<K> b;
};

using Kinds = ::testing::Types<Textures, Materials>;
// Every test below is instantiated once for Textures and once for Materials, each run with a fresh
// bench.
TYPED_TEST_SUITE(ListFormKindsTest, Kinds);

TYPED_TEST(ListFormKindsTest, TheEntryAboveTheLimitIsRefusedBeforeAnyDialog) {
    // The fixture is a dependent base class, so its members are found only through this->. The
    // local reference keeps the rest of the body short.
    auto& b = this->b;
    ASSERT_EQ(TypeParam::Limit, b.form->ListKind().limit);
    // The same entry is added each time, which also shows that duplicates are accepted and counted
    // separately.
    for (int i = 0; i < TypeParam::Limit; ++i)
        TypeParam::Add(b, 0);
    ASSERT_EQ(b.Parts().count, TypeParam::Limit);
    b.ui.messages.clear();
    // Taken after the list is full, since filling it may open dialogs too. An equal number
    // afterwards proves that the refusal came before a file was asked for.
    const auto dialogs = b.ui.dialogs.size();
    TypeParam::Add(b, 0);

    EXPECT_EQ(b.ui.dialogs.size(), dialogs);
    ASSERT_EQ(b.ui.messages.size(), 1u);
    EXPECT_EQ(b.ui.messages[0].text, this->MaxMessage());
    EXPECT_EQ(b.ui.messages[0].icon, Icon::Information);
    EXPECT_EQ(b.Parts().count, TypeParam::Limit);
    // The active index counts from zero, so the last of 1000 textures is 999. The refused entry
    // must not move it.
    EXPECT_EQ(b.Parts().active, TypeParam::Limit - 1);
    EXPECT_EQ(b.form->InfoLabel.caption, "of " + std::to_string(TypeParam::Limit) + " selected.");
}

TYPED_TEST(ListFormKindsTest, BrowsingAndTheCounterBox) {
    auto& b = this->b;
    for (int k = 0; k < 3; ++k)
        TypeParam::Add(b, k);
    b.form->FirstClick();
    EXPECT_EQ(b.Parts().active, 0);
    // Stepping back from the first entry stays there instead of wrapping round to the last.
    // NextClick after LastClick is checked for the same at the other end.
    b.form->PrevClick();
    EXPECT_EQ(b.Parts().active, 0);
    TypeParam::ExpectShows(b, 0);
    b.form->NextClick();
    EXPECT_EQ(b.Parts().active, 1);
    TypeParam::ExpectShows(b, 1);
    b.form->LastClick();
    b.form->NextClick();
    EXPECT_EQ(b.Parts().active, 2);
    TypeParam::ExpectShows(b, 2);
    // The counter box counts from one while active counts from zero: index 2 shows as 3.
    EXPECT_EQ(b.Parts().counter.text, "3");

    // A fraction is cut off, not rounded: 2.5 selects entry 2 and 1.9 selects entry 1. The box is
    // then rewritten with the whole number.
    b.Counter("2.5");
    EXPECT_EQ(b.Parts().active, 1);
    EXPECT_EQ(b.Parts().counter.text, "2");
    b.Counter("1.9");
    EXPECT_EQ(b.Parts().active, 0);
    EXPECT_EQ(b.Parts().counter.text, "1");
    // With three entries only 1 to 3 select anything. Numbers outside that range, words and an
    // empty box leave the selection alone, and the box keeps what was typed.
    for (const char* ignored : {"0", "4", "abc", "x", "", "-1"}) {
        b.Counter(ignored);
        EXPECT_EQ(b.Parts().active, 0) << ignored;
        EXPECT_EQ(b.Parts().counter.text, ignored);
    }
}

TYPED_TEST(ListFormKindsTest, NewAsksOnlyAfterAddingOrDeleting) {
    auto& b = this->b;
    TypeParam::Add(b, 0);
    // Answering No must leave the list as it was, which the count of 1 confirms.
    b.ui.answers = {Answer::No};
    b.form->NewFileClick();
    EXPECT_EQ(b.ui.Count(this->LossQuestion()), 1);
    EXPECT_EQ(b.ui.messages.back().buttons, Buttons::YesNo);
    EXPECT_EQ(b.Parts().count, 1);

    // Saved, then only an entry's values changed: nothing to ask.
    const std::string saved = b.InFolder(std::string("a") + TypeParam::Ext);
    b.SaveAs(saved);
    TypeParam::EditShown(b);
    b.form->NewFileClick();
    // The count still includes the first question, so 1 means that no second one was asked.
    EXPECT_EQ(b.ui.Count(this->LossQuestion()), 1);
    EXPECT_EQ(b.Parts().count, 0);
    EXPECT_EQ(b.Parts().listFile, "");
    EXPECT_EQ(b.form->FileLabel.caption,
              std::string("There's no ") + TypeParam::Entry + " file opened at the moment.");
    TypeParam::ExpectNothingShown(b);

    // Opened, then an entry added and one deleted: asked again.
    b.Open(saved);
    TypeParam::Add(b, 1);
    b.ui.answers = {Answer::Yes};
    // An answer is set for this click and again for the next. The total of 2 afterwards shows that
    // the loss question came up just once more.
    b.form->DelEntryClick();
    b.ui.answers = {Answer::Yes};
    b.form->NewFileClick();
    EXPECT_EQ(b.ui.Count(this->LossQuestion()), 2);
    EXPECT_EQ(b.Parts().count, 0);
}

TYPED_TEST(ListFormKindsTest, ATruncatedListOpensAsFarAsItWasRead) {
    auto& b = this->b;
    const std::string path = b.InFolder(std::string("Short") + TypeParam::Ext);
    ::test::WriteText(path, TypeParam::Truncated());
    // Gives the complete texture entry a bitmap size. The material run doesn't use it.
    b.bitmaps.sizes["a.bmp"] = {8, 8};
    b.Open(path);

    ASSERT_EQ(b.ui.messages.size(), 1u);
    EXPECT_EQ(b.ui.messages[0].text, "The file " + path + " is incomplete or damaged (line " +
                                         std::to_string(TypeParam::TruncatedLine) +
                                         "). Only the 1 " + this->Plural() +
                                         " that were read completely were opened.");
    EXPECT_EQ(b.ui.messages[0].icon, Icon::Information);
    EXPECT_EQ(b.Parts().count, 1);
    EXPECT_EQ(b.form->InfoLabel.caption, "of 1 selected.");
    EXPECT_EQ(b.Parts().active, 0);
    // Even a partly read list takes over the path it was opened from.
    EXPECT_EQ(b.Parts().listFile, path);
    TypeParam::ExpectTruncatedEntry(b);
}

TYPED_TEST(ListFormKindsTest, AListThatCannotBeReadKeepsTheListHeld) {
    auto& b = this->b;
    TypeParam::Add(b, 0);
    // Remembered before the failing opens, so that the surviving entry can be compared by name and
    // not just by count.
    const std::string held = TypeParam::Name(b, 0);
    const std::string missing = b.InFolder(std::string("Missing") + TypeParam::Ext);
    const std::string bad = b.InFolder(std::string("Bad") + TypeParam::Ext);
    ::test::WriteText(bad, "many\r\n");
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {missing, "The file " + missing + " could not be opened."},
        {bad, "The file " + bad + " is not a list of " + this->Plural() +
                  ": its first line does not hold their number. Nothing was opened."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        b.ui.messages.clear();
        // The held entry is unsaved, so opening first asks a question and the error becomes
        // message 1. Yes lets the open go ahead, and the list must still survive its failure. The
        // second case depends on this, as it starts from the same unsaved entry.
        b.ui.answers = {Answer::Yes};
        b.Open(c.path);
        ASSERT_EQ(b.ui.messages.size(), 2u);
        EXPECT_EQ(b.ui.messages[1].text, c.message);
        EXPECT_EQ(b.ui.messages[1].icon, Icon::Critical);
        EXPECT_EQ(b.Parts().count, 1);
        EXPECT_EQ(TypeParam::Name(b, 0), held);
        EXPECT_EQ(b.Parts().listFile, "");
    }
}

TYPED_TEST(ListFormKindsTest, AFailedSaveIsReportedAndKeepsTheListUnsaved) {
    auto& b = this->b;
    const auto failed = [&](const std::string& path) {
        return "The file " + path + " could not be saved. The previous version was kept.";
    };
    // Never saved: the list stays without a file.
    TypeParam::Add(b, 0);
    const std::string first = b.InFolder(std::string("List") + TypeParam::Ext);
    // A directory of that name makes the write fail without any change of access rights.
    std::filesystem::create_directories(first);  // a folder where the file should go
    b.SaveAs(first);
    ASSERT_EQ(b.ui.messages.size(), 1u);
    EXPECT_EQ(b.ui.messages[0].text, failed(first));
    EXPECT_EQ(b.ui.messages[0].icon, Icon::Critical);
    EXPECT_FALSE(b.Parts().saved);
    EXPECT_EQ(b.Parts().listFile, "");

    // Saved before: the list keeps its file, and the file what it held.
    const std::string good = b.InFolder(std::string("Global") + TypeParam::Ext);
    b.SaveAs(good);
    ASSERT_EQ(b.Parts().listFile, good);
    const std::string before = ::test::ReadText(good);
    // Makes the list differ from the saved file, so that an accidental write to that file would
    // show in the final comparison.
    TypeParam::Add(b, 1);
    const std::string other = b.InFolder(std::string("Other") + TypeParam::Ext);
    std::filesystem::create_directories(other);
    b.ui.messages.clear();
    b.SaveAs(other);
    ASSERT_EQ(b.ui.messages.size(), 1u);
    EXPECT_EQ(b.ui.messages[0].text, failed(other));
    EXPECT_EQ(b.ui.messages[0].icon, Icon::Critical);
    EXPECT_FALSE(b.Parts().saved);
    // The failed path must not replace the earlier one as the list's file.
    EXPECT_EQ(b.Parts().listFile, good);
    EXPECT_EQ(::test::ReadText(good), before);
}

TYPED_TEST(ListFormKindsTest, AListAboveTheLimitOpensItsFirstEntriesUpToTheLimit) {
    auto& b = this->b;
    const std::string path = b.InFolder(std::string("Big") + TypeParam::Ext);
    ::test::WriteText(path, TypeParam::Oversized());
    b.Open(path);
    const int limit = TypeParam::Limit;
    EXPECT_EQ(b.Parts().count, limit);
    // The last entry kept must be t999 or M99, which shows that the surplus is dropped from the
    // end and the order is preserved.
    EXPECT_EQ(TypeParam::Name(b, limit - 1), TypeParam::OversizedName(b, limit - 1));
    EXPECT_EQ(b.form->InfoLabel.caption, "of " + std::to_string(limit) + " selected.");
    ASSERT_EQ(b.ui.messages.size(), 1u);
    EXPECT_EQ(b.ui.messages[0].text,
              "The file " + path + " holds " + std::to_string(limit + 1) + " " + this->Plural() +
                  ", more than the editor can hold (" + std::to_string(limit) +
                  "). Only the first " + std::to_string(limit) + " " + this->Plural() +
                  " were opened.");
    TypeParam::Add(b, 0);  // the table is full
    // Looked up by its text, because the notice about the oversized list is still among the
    // messages.
    EXPECT_EQ(b.ui.Count(this->MaxMessage()), 1);
}

}  // namespace
}  // namespace quobix
