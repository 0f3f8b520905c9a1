/*
 * Works the texture form and checks its list of bitmaps, their colour keys, the picture shown and
 * the saved list files. A fake supplies bitmap sizes by bare file name, so most tests need no
 * bitmap on disk. Adding a texture runs from the queued path through the folder and size checks
 * into TexNames and TexKeys, and a refusal has to restore what was shown before. Sizes, file names
 * and answers must be in the fakes before the click that uses them. SetUp creates the Textures
 * folder and activates the form on an empty list.
 */
#include "editor/surfaces/TexForm.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "shared/math/Colour.h"
#include "shared/text/TextValues.h"
#include "support/BmpBytes.h"
#include "support/FakeForms.h"
#include "support/FakeUi.h"
#include "support/SizedBitmaps.h"
#include "support/TempFolder.h"

namespace quobix {
namespace {

using shared::BitmapSize;
using test::CountingListener;
using test::FakeForms;
using test::FakeUi;
using FakeBitmaps = test::SizedBitmaps;

class TexFormTest : public ::testing::Test {
  protected:
    ::test::TempFolder folder;
    FakeUi ui;
    CountingListener app;
    FakeForms forms;
    FakeBitmaps bitmaps;
    Services svc{ui, app, folder.Path()};
    std::unique_ptr<CadModul> cad = std::make_unique<CadModul>();
    // Declared last because it is built from the members above; they must exist before it and
    // outlive it.
    TexForm form{*cad, svc, forms, bitmaps};

    void SetUp() override {
        std::filesystem::create_directories(folder / "Textures");
        form.Activate();
    }
    std::string Tex(const std::string& name) const { return (folder / "Textures" / name).string(); }
    // The size is entered under the bare name, while the dialog answers with the full path. Both
    // have to be in place before the click, which checks the bitmap at once.
    void Add(const std::string& name, int width, int height) {
        bitmaps.sizes[name] = {width, height};
        ui.files.push_back(Tex(name));
        form.NewTexClick();
    }
    // One key release is enough for all three boxes, since the form packs them into a single
    // colour key.
    void Colour(const std::string& r, const std::string& g, const std::string& b) {
        form.Inp[0].text = r;
        form.Inp[1].text = g;
        form.Inp[2].text = b;
        form.InpKeyUp(0);
    }
    // The counter counts from 1: "2" selects index 1.
    void Counter(const std::string& text) {
        form.TexCounter.text = text;
        form.TexCounterKeyUp();
    }
    void SaveAs(const std::string& path) {
        ui.files.push_back(path);
        form.SaveFileClick();
    }
    void Open(const std::string& path) {
        ui.files.push_back(path);
        form.OpenFileClick();
    }
};

TEST_F(TexFormTest, EmptyListShowsNothingAndCannotBeSaved) {
    EXPECT_EQ(form.TexCnt, 0);
    EXPECT_EQ(form.ActTex, -1);
    EXPECT_EQ(form.TexCounter.text, "<N/A>");
    EXPECT_EQ(form.InfoLabel.caption, "selected.");
    EXPECT_EQ(form.FileLabel.caption, "There's no texture file opened at the moment.");
    EXPECT_EQ(form.SizeLabel.caption, "");
    EXPECT_FALSE(form.SaveFile.enabled);
    EXPECT_FALSE(form.DelTex.enabled);
    EXPECT_FALSE(form.TexCounter.enabled);
    EXPECT_FALSE(form.Inp[0].enabled);
    EXPECT_FALSE(form.NextTex.enabled);
    EXPECT_TRUE(form.NewTex.enabled);
    // Calling the handler directly goes past the disabled button, so the handler itself has to
    // refuse an empty list.
    form.SaveFileClick();
    EXPECT_TRUE(ui.dialogs.empty());
}

TEST_F(TexFormTest, AddingA128SquareBitmapShowsSizeCounterAndBlack) {
    Add("Wall.bmp", 128, 128);

    ASSERT_EQ(ui.dialogs.size(), 1u);
    const auto& request = ui.dialogs[0];
    EXPECT_EQ(request.kind, FileDialogRequest::Kind::Open);
    EXPECT_EQ(request.title, "Add a new texture");
    EXPECT_EQ(request.initialFolder, (folder / "Textures").string());
    EXPECT_EQ(request.fileName, "*.bmp");
    EXPECT_EQ(request.filter, "*.bmp");

    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(form.TexCnt, 1);
    EXPECT_EQ(form.ActTex, 0);
    EXPECT_EQ(form.TexNames[0], Tex("Wall.bmp"));
    EXPECT_EQ(form.SizeLabel.caption, "Size: 128 x 128");
    EXPECT_EQ(form.TexCounter.text, "1");
    EXPECT_EQ(form.InfoLabel.caption, "of 1 selected.");
    EXPECT_EQ(form.Inp[0].text, "0");
    EXPECT_EQ(form.Inp[1].text, "0");
    EXPECT_EQ(form.Inp[2].text, "0");
    // A new texture starts with black as its colour key, and both ends of the key are the same
    // colour.
    EXPECT_EQ(form.TexKeys[0], (shared::ColourKey{0, 0}));
    EXPECT_EQ(form.TexAnzeige.bitmap, Tex("Wall.bmp"));
    EXPECT_EQ(form.TexAnzeige.size, (BitmapSize{128, 128}));
    EXPECT_FALSE(form.TexSaved);
    EXPECT_TRUE(form.SaveFile.enabled);
    EXPECT_TRUE(form.Inp[2].enabled);
}

TEST_F(TexFormTest, OnlyPowerOfTwoSidesAreTaken) {
    struct Case {
        int width, height;
        bool readable, valid;
    };
    // Both sides must be powers of two, and there is an upper bound as well: 16384 is taken but
    // 32768, also a power of two, is not. Zero and negative sides fail, and a bitmap that can't be
    // read gets the same message as one with a wrong size.
    const Case cases[] = {
        {100, 128, true, false}, {128, 100, true, false}, {0, 0, true, false},
        {-4, 4, true, false},    {32768, 1, true, false}, {16, 16, false, false},
        {256, 64, true, true},   {16384, 1, true, true},  {1, 1, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        // Setting the count to 0 and activating again empties the list without going through the
        // delete question.
        form.TexCnt = 0;
        form.Activate();
        ui.messages.clear();
        const std::string name = "b.bmp";
        bitmaps.sizes.clear();
        // A name left out of the sizes stands for a bitmap that can't be read.
        if (c.readable) bitmaps.sizes[name] = {c.width, c.height};
        ui.files.push_back(Tex(name));
        form.NewTexClick();
        EXPECT_EQ(form.TexCnt, c.valid ? 1 : 0);
        EXPECT_EQ(
            ui.Count("This texture is not a valid one. A valid texture file must have a width and "
                     "height which is a power of 2, for example 1, 2, 4, 8, 16 etc."),
            c.valid ? 0 : 1);
    }
}

TEST_F(TexFormTest, PowerOfTwoBitmapsAboveTheDeviceLimitsAreRefused) {
    // A device of 8192 texels a side and Qt's 128 MB image limit.
    bitmaps.limits = {8192, std::uint64_t(128) << 20};
    struct Case {
        int width, height;
        bool valid;
    };
    // At 4 bytes a pixel, 8192 x 4096 takes 134217728 bytes, which is exactly 128 << 20, so the
    // limit itself is still allowed. 16384 x 1 is tiny in memory but fails on its side.
    const Case cases[] = {
        {8192, 4096, true},   // exactly 128 MB
        {8192, 8192, false},  // 256 MB
        {16384, 1, false},    // a side above the device's
        {8192, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        form.TexCnt = 0;
        form.Activate();
        ui.messages.clear();
        bitmaps.sizes = {{"big.bmp", {c.width, c.height}}};
        ui.files.push_back(Tex("big.bmp"));
        form.NewTexClick();
        EXPECT_EQ(form.TexCnt, c.valid ? 1 : 0);
        EXPECT_EQ(ui.Count(InvalidTexMessage), c.valid ? 0 : 1);
    }
    // An opened list names one: it is listed, but not shown.
    ::test::WriteText(folder / "Textures" / "Big.tex", "1\r\n\"big.bmp\"\r\n0\r\n0\r\n0\r\n");
    bitmaps.sizes = {{"big.bmp", {8192, 8192}}};
    // The last case has added a texture, and with unsaved textures opening would ask first.
    form.TexSaved = true;
    Open(Tex("Big.tex"));
    EXPECT_EQ(form.TexCnt, 1);
    EXPECT_EQ(form.TexAnzeige.bitmap, "");
    EXPECT_EQ(form.SizeLabel.caption, "");
}

TEST_F(TexFormTest, RefusedBitmapBringsThePreviousTextureBack) {
    Add("a.bmp", 64, 32);
    Colour("1", "0", "0");
    Add("b.bmp", 100, 128);

    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "This texture is not a valid one. A valid texture file must have a width and height "
              "which is a power of 2, for example 1, 2, 4, 8, 16 etc.");
    EXPECT_EQ(ui.messages[0].icon, Icon::Information);
    EXPECT_EQ(ui.messages[0].buttons, Buttons::Ok);
    EXPECT_EQ(form.TexCnt, 1);
    EXPECT_EQ(form.ActTex, 0);
    EXPECT_EQ(form.TexCounter.text, "1");
    EXPECT_EQ(form.InfoLabel.caption, "of 1 selected.");
    EXPECT_EQ(form.SizeLabel.caption, "Size: 64 x 32");
    EXPECT_EQ(form.TexAnzeige.bitmap, Tex("a.bmp"));
    EXPECT_EQ(form.Inp[0].text, "1");

    // The refused entry left nothing behind: the next one takes its place.
    Add("c.bmp", 8, 8);
    EXPECT_EQ(form.TexCnt, 2);
    EXPECT_EQ(form.TexNames[1], Tex("c.bmp"));
    EXPECT_EQ(form.TexKeys[1].low, 0u);
}

TEST_F(TexFormTest, ABitmapAbove4096x4096PixelsIsRefusedFromItsHeader) {
    Add("a.bmp", 64, 32);
    // The bound is on the number of pixels, not on a side: 4096 x 4096 = 16777216 just fits, 8192
    // x 4096 is twice that, and 16384 x 1 passes although one side is far above 4096. All the
    // sides are powers of two, so that rule can't be the reason for a refusal.
    const struct {
        const char* name;
        std::string bytes;
        int width, height;
        const char* refusal;  // nullptr: added
    } cases[] = {
        {"rle8.bmp", ::test::RleBytes(16384, 16384, 8, 1024), 16384, 16384, "16384 x 16384"},
        {"rle4.bmp", ::test::RleBytes(16384, 16384, 4, 1024), 16384, 16384, "16384 x 16384"},
        {"wide.bmp", ::test::RleBytes(8192, 4096, 8, 64), 8192, 4096, "8192 x 4096"},
        {"line.bmp", ::test::BmpBytes(16384, 1, 24), 16384, 1, nullptr},
        {"full.bmp", ::test::RleBytes(4096, 4096, 8, 64), 4096, 4096, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.messages.clear();
        const Integer before = form.TexCnt;
        ::test::WriteText(Tex(c.name), c.bytes);
        // The file has to be on disk by now, since Add clicks at once and the pixel count is taken
        // from the file's header.
        Add(c.name, c.width, c.height);
        if (!c.refusal) {
            EXPECT_TRUE(ui.messages.empty());
            EXPECT_EQ(form.TexCnt, before + 1);
            continue;
        }
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, "The bitmap " + Tex(c.name) + " has " + c.refusal +
                                           " pixels. A texture may have at most 4096 x 4096 "
                                           "pixels (any shape within that), so it was not added.");
        EXPECT_EQ(form.TexCnt, before);
        // The picture still belongs to the active texture, so the refused bitmap has not replaced
        // it.
        EXPECT_EQ(form.TexAnzeige.bitmap, form.TexNames[form.ActTex]);
    }
}

TEST_F(TexFormTest, RefusedBitmapOnAnEmptyListLeavesItEmpty) {
    Add("b.bmp", 100, 128);
    EXPECT_EQ(form.TexCnt, 0);
    EXPECT_EQ(form.ActTex, -1);
    EXPECT_EQ(form.TexCounter.text, "<N/A>");
    EXPECT_EQ(form.TexAnzeige.bitmap, "");
    EXPECT_FALSE(form.SaveFile.enabled);
    // Nothing was added, so there is nothing to save and the list still counts as saved.
    EXPECT_TRUE(form.TexSaved);
}

TEST_F(TexFormTest, BitmapsOutsideTheTexturesFolderAskAgain) {
    bitmaps.sizes["x.bmp"] = {2, 2};
    // The dialog returns until a name passes: another folder, a sub folder and a name without a
    // folder are refused, and the fourth is taken. The size is known under the bare name for all
    // four, so only the place can decide.
    ui.files = {(folder / "Other" / "x.bmp").string(), Tex("sub/x.bmp"), "x.bmp", Tex("x.bmp")};
    form.NewTexClick();

    EXPECT_EQ(ui.dialogs.size(), 4u);
    EXPECT_EQ(
        ui.Count("Please specify only bitmap files which are in the Quobix\\Textures folder. Copy "
                 "the bmp files which you want to use to this folder before using them."),
        3);
    EXPECT_EQ(form.TexCnt, 1);
    EXPECT_EQ(form.TexNames[0], Tex("x.bmp"));
}

TEST_F(TexFormTest, CancellingTheBitmapDialogAddsNothing) {
    // No file name and the pattern left as it was both count as a cancel.
    for (const std::string& answer : {std::string(), Tex("*.bmp")}) {
        ui.files.push_back(answer);
        form.NewTexClick();
    }
    EXPECT_EQ(form.TexCnt, 0);
    EXPECT_TRUE(ui.messages.empty());
    // A cancel ends the matter before any bitmap size is looked up.
    EXPECT_TRUE(bitmaps.asked.empty());
}

TEST_F(TexFormTest, BitmapNameWithADoubleQuoteIsRefused) {
    // The size is a valid one, so the refusal is due to the name alone. A list file puts names
    // between double quotes, so one inside a name can't be stored.
    bitmaps.sizes["a\"b.bmp"] = {2, 2};
    ui.files = {Tex("a\"b.bmp")};
    form.NewTexClick();
    EXPECT_EQ(ui.Count("The name of this bitmap file contains a double quote, which a texture file "
                       "can't store. Please rename the file before using it."),
              1);
    EXPECT_EQ(form.TexCnt, 0);
}

TEST_F(TexFormTest, DeletingTexture2Of4ShowsTexture1AndKeepsTheOthersColours) {
    const char* names[] = {"t1.bmp", "t2.bmp", "t3.bmp", "t4.bmp"};
    for (int i = 0; i < 4; ++i) {
        Add(names[i], 16, 16);
        // Blue goes 0, 0.2, 0.4, 0.6, which gives each texture a key of its own, so a key that
        // failed to move along with its name would show.
        Colour("0", "0", std::to_string(i * 0.2));
    }
    Counter("2");
    ASSERT_EQ(form.ActTex, 1);
    // Copied before deleting, because the entries behind the deleted one move down: index 2 goes
    // to 1 and index 3 to 2.
    const shared::ColourKey key3 = form.TexKeys[2], key4 = form.TexKeys[3];

    ui.answers = {Answer::No};
    form.DelTexClick();
    EXPECT_EQ(form.TexCnt, 4);

    ui.answers = {Answer::Yes};
    form.DelTexClick();
    EXPECT_EQ(ui.messages.back().text, "Do you really want to delete the actual selected texture?");
    EXPECT_EQ(ui.messages.back().buttons, Buttons::YesNo);
    EXPECT_EQ(ui.messages.back().icon, Icon::None);
    EXPECT_EQ(form.TexCnt, 3);
    // The selection steps back to the texture before the deleted one, from index 1 to 0.
    EXPECT_EQ(form.ActTex, 0);
    EXPECT_EQ(form.TexCounter.text, "1");
    EXPECT_EQ(form.InfoLabel.caption, "of 3 selected.");
    EXPECT_EQ(form.TexAnzeige.bitmap, Tex("t1.bmp"));
    EXPECT_EQ(form.TexNames[1], Tex("t3.bmp"));
    EXPECT_EQ(form.TexNames[2], Tex("t4.bmp"));
    EXPECT_EQ(form.TexKeys[1], key3);
    EXPECT_EQ(form.TexKeys[2], key4);
    // If the two keys were equal, the comparisons above could not tell whether they had been mixed
    // up.
    EXPECT_NE(key3, key4);
}

TEST_F(TexFormTest, DeletingTheFirstShowsTheNewFirst) {
    Add("t1.bmp", 16, 16);
    Add("t2.bmp", 32, 16);
    // There is no texture before the first, so the selection stays at index 0, where the 32 x 16
    // bitmap has moved in.
    form.FirstTexClick();
    ui.answers = {Answer::Yes};
    form.DelTexClick();
    EXPECT_EQ(form.ActTex, 0);
    EXPECT_EQ(form.SizeLabel.caption, "Size: 32 x 16");
}

TEST_F(TexFormTest, DeletingTheOnlyTextureClearsThePictureAndDisablesSaving) {
    Add("t1.bmp", 16, 16);
    ui.answers = {Answer::Yes};
    form.DelTexClick();
    EXPECT_EQ(form.TexCnt, 0);
    EXPECT_EQ(form.ActTex, -1);
    EXPECT_EQ(form.TexAnzeige.bitmap, "");
    EXPECT_EQ(form.SizeLabel.caption, "");
    EXPECT_EQ(form.TexCounter.text, "<N/A>");
    EXPECT_EQ(form.Inp[0].text, "");
    EXPECT_FALSE(form.SaveFile.enabled);
    EXPECT_FALSE(form.DelTex.enabled);
}

TEST_F(TexFormTest, ColourBoxesPackTo8BitsAndSaveAndOpenKeepThem) {
    Add("a.bmp", 8, 8);
    Colour("0.5", "1", "0,25");
    // 0.5 * 255 = 127.5 rounds to 128; 0.25 * 255 = 63.75 to 64.
    EXPECT_EQ(form.TexKeys[0].low, 0x80FF40u);
    EXPECT_EQ(form.TexKeys[0].high, 0x80FF40u);

    // One bad box holds back the whole key: the valid 0.2 for red is not taken either.
    Colour("0.2", "x", "0");  // not a number: the key stays
    EXPECT_EQ(form.TexKeys[0].low, 0x80FF40u);

    const std::string path = Tex("List.tex");
    SaveAs(path);
    // The file gets the packed byte divided by 255, so the typed 0.5 comes back as 128 / 255,
    // about 0.502. Multiplied by 255 that is 128 again, which is why the key survives saving and
    // opening unchanged.
    const std::string half = shared::FormatSingle(128.0f / 255.0f);
    EXPECT_EQ(::test::ReadText(path), "1\r\n\"a.bmp\"\r\n" + half + "\r\n1\r\n" +
                                          shared::FormatSingle(64.0f / 255.0f) + "\r\n");

    form.NewFileClick();
    Open(path);
    EXPECT_EQ(form.TexCnt, 1);
    EXPECT_EQ(form.Inp[0].text, half);
    EXPECT_EQ(form.Inp[1].text, "1");
    EXPECT_EQ(form.TexKeys[0].low, 0x80FF40u);
    EXPECT_EQ(form.TexNames[0], Tex("a.bmp"));
    EXPECT_EQ(form.SizeLabel.caption, "Size: 8 x 8");
}

TEST_F(TexFormTest, SavingWritesTheListAndNamesIt) {
    Add("a.bmp", 8, 8);
    Add("b.bmp", 8, 8);
    SaveAs(Tex("Two.tex"));

    const auto& request = ui.dialogs.back();
    EXPECT_EQ(request.kind, FileDialogRequest::Kind::Save);
    EXPECT_EQ(request.title, "Save texture file");
    EXPECT_EQ(request.initialFolder, (folder / "Textures").string());
    EXPECT_EQ(request.fileName, "*.tex");
    EXPECT_TRUE(form.TexSaved);
    EXPECT_EQ(form.TexListFile, Tex("Two.tex"));
    EXPECT_EQ(form.FileLabel.caption, Tex("Two.tex"));
    // The count comes first, then for each texture its bare file name and red, green and blue. The
    // folder is left out, although TexNames holds full paths.
    EXPECT_EQ(::test::ReadText(Tex("Two.tex")),
              "2\r\n\"a.bmp\"\r\n0\r\n0\r\n0\r\n\"b.bmp\"\r\n0\r\n0\r\n0\r\n");
}

TEST_F(TexFormTest, SavingIntoASubFolderOfTexturesIsRefused) {
    Add("a.bmp", 8, 8);
    // The sub folder exists, so the file could have been written there if the name had been
    // accepted.
    std::filesystem::create_directories(folder / "Textures" / "sub");
    ui.files = {Tex("sub/List.tex"), (folder / "List.tex").string()};
    form.SaveFileClick();

    EXPECT_EQ(ui.dialogs.size(), 4u);  // the add, two refused names, the cancel
    EXPECT_EQ(ui.Count("Texture files have to be saved in the Quobix\\Textures folder."), 2);
    EXPECT_FALSE(std::filesystem::exists(folder / "Textures" / "sub" / "List.tex"));
    EXPECT_FALSE(std::filesystem::exists(folder / "List.tex"));
    EXPECT_FALSE(form.TexSaved);
    EXPECT_EQ(form.TexListFile, "");
}

TEST_F(TexFormTest, OpenAsksFirstAndNoKeepsTheList) {
    Add("a.bmp", 8, 8);
    // Adding left the list unsaved, so opening asks before it shows a dialog; No ends it there and
    // the list stays.
    ui.answers = {Answer::No};
    form.OpenFileClick();
    EXPECT_EQ(ui.Count("There are some textures which are not saved yet. If you continue, they are "
                       "lost. Continue?"),
              1);
    EXPECT_EQ(ui.dialogs.size(), 1u);  // only the add
    EXPECT_EQ(form.TexCnt, 1);
}

TEST_F(TexFormTest, OpeningTakesNamesAsTexturePathsAndShowsTheFirst) {
    ::test::WriteText(folder / "Elsewhere" / "Castle.tex",
                      "2\r\n\"Stone.bmp\"\r\n1\r\n0\r\n0\r\n\"Odd.bmp\"\r\n0\r\n.5\r\n1E-03\r\n");
    bitmaps.sizes["Stone.bmp"] = {64, 64};
    // 60 is not a power of two. Such a bitmap is refused when added by hand, but in an opened list
    // it keeps its place and causes no message.
    bitmaps.sizes["Odd.bmp"] = {60, 64};
    // Unlike saving, opening accepts a list outside the Textures folder. The names in it are still
    // looked up in Textures and not next to the list.
    Open((folder / "Elsewhere" / "Castle.tex").string());

    EXPECT_EQ(ui.dialogs[0].title, "Open texture file");
    EXPECT_EQ(ui.dialogs[0].fileName, "*.tex");
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(form.TexCnt, 2);
    EXPECT_EQ(form.ActTex, 0);
    EXPECT_EQ(form.TexNames[0], Tex("Stone.bmp"));
    EXPECT_EQ(form.TexKeys[0].low, 0xFF0000u);
    // .5 without a leading zero and the exponent form 1E-03 both have to be read as numbers.
    EXPECT_EQ(form.TexKeys[1].low, shared::PackColour(0, 0.5f, 0.001f));
    EXPECT_EQ(form.SizeLabel.caption, "Size: 64 x 64");
    EXPECT_TRUE(form.TexSaved);
    EXPECT_EQ(form.FileLabel.caption, (folder / "Elsewhere" / "Castle.tex").string());

    // A listed bitmap that fails the check is not drawn; the boxes show its colour.
    form.NextTexClick();
    EXPECT_EQ(form.ActTex, 1);
    EXPECT_EQ(form.TexAnzeige.bitmap, "");
    EXPECT_EQ(form.SizeLabel.caption, "");
    EXPECT_EQ(form.Inp[1].text, shared::FormatSingle(128.0f / 255.0f));
}

TEST_F(TexFormTest, NamesThatAreNotBareFileNamesAreNeverFollowed) {
    ::test::WriteText(Tex("Evil.tex"),
                      "3\r\n\"a.bmp\"\r\n0\r\n0\r\n0\r\n\"..\\..\\secret.bmp\"\r\n0\r\n0\r\n0\r\n"
                      "\"b.bmp\"\r\n0\r\n0\r\n1\r\n");
    // secret.bmp gets a valid size too, so if the form asked for it, it would be shown; a missing
    // size can't hide a mistake here.
    bitmaps.sizes = {{"a.bmp", {8, 8}}, {"b.bmp", {8, 8}}, {"secret.bmp", {8, 8}}};
    Open(Tex("Evil.tex"));

    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "The file " + Tex("Evil.tex") +
                  " names bitmaps that are not plain file names of the Quobix\\Textures folder: "
                  "texture 2 (\"..\\..\\secret.bmp\"). They stay in the list so that the other "
                  "textures keep their numbers, but they are not shown. Delete them before "
                  "saving the list.");
    EXPECT_EQ(form.TexCnt, 3);
    // The refused entry keeps index 1, so b.bmp is still texture 3 and numbers that refer to it
    // stay right.
    EXPECT_EQ(form.TexNames[2], Tex("b.bmp"));
    form.NextTexClick();
    EXPECT_EQ(form.ActTex, 1);
    EXPECT_EQ(form.TexAnzeige.bitmap, "");
    // The fake records each path it is asked about. Not even the size of the refused name may be
    // looked up.
    for (const auto& asked : bitmaps.asked)
        EXPECT_EQ(asked.filename().string().find("secret"), std::string::npos);

    ui.messages.clear();
    SaveAs(Tex("Copy.tex"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "Texture 2 (\"..\\..\\secret.bmp\") is not a bitmap file of the Quobix\\Textures "
              "folder, so the list can't be saved. Delete this texture first.");
    EXPECT_FALSE(std::filesystem::exists(Tex("Copy.tex")));

    ui.answers = {Answer::Yes};
    // Deletes the active texture, which is the refused one since NextTexClick moved to index 1.
    // With it gone the same list can be saved.
    form.DelTexClick();
    SaveAs(Tex("Copy.tex"));
    EXPECT_EQ(::test::ReadText(Tex("Copy.tex")),
              "2\r\n\"a.bmp\"\r\n0\r\n0\r\n0\r\n\"b.bmp\"\r\n0\r\n0\r\n1\r\n");
}

TEST_F(TexFormTest, ActivationShowsTheTextureAgainAndDoneHides) {
    Add("a.bmp", 8, 8);
    Add("b.bmp", 16, 8);
    // Adding left the second texture active. Going to the first makes it visible below that
    // activating keeps the selection.
    form.FirstTexClick();
    form.AcceptClick();
    EXPECT_FALSE(forms.IsFormVisible(FormId::TexForm));
    // back() on an empty list is undefined, so the test stops here if no call was recorded.
    ASSERT_FALSE(forms.calls.empty());
    EXPECT_EQ(forms.calls.back(), std::make_pair(FormId::TexForm, false));

    // Wipes the picture by hand, so that the bitmap found below must have been set again by
    // Activate.
    form.TexAnzeige = {};
    form.Activate();
    EXPECT_EQ(form.ActTex, 0);
    EXPECT_EQ(form.TexAnzeige.bitmap, Tex("a.bmp"));
    EXPECT_EQ(form.TexCounter.text, "1");
    // Hiding and showing the form is not saving: the two added textures still count as unsaved.
    EXPECT_FALSE(form.TexSaved);
}

}  // namespace
}  // namespace quobix
