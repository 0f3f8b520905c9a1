// The Backup folder kept by the exports and the restore of the original map.
#include <gtest/gtest.h>

#include <chrono>

#include "editor/export/Backup.h"
#include "shared/files/FileSteps.h"
#include "shared/files/SetLock.h"
#include "support/ExportFixture.h"

namespace quobix::test {
namespace {

class RestoreTest : public ExportChainFixture {
  protected:
    // The game's files after a restore: the originals and the bitmaps the exports added.
    std::map<std::string, std::string> OriginalsWithAdded(std::vector<std::string> added) const {
        auto files = Originals();
        for (const auto& name : added)
            files["Textures/" + name] = ::test::ReadText(program / "Textures" / name);
        return files;
    }
    const ShownMessage& Last() const { return ui.messages.back(); }
};

TEST_F(RestoreTest, RestoreAfterTwoExportsBringsBackTheFilesFromBeforeTheFirst) {
    Export(GoodPoints());
    ASSERT_EQ(Last().text, SuccessMessage);
    const auto backupAfterFirst = [&] {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(game / "Backup"))
            if (entry.is_regular_file())
                files[fs::relative(entry.path(), game).generic_string()] =
                    ::test::ReadText(entry.path());
        return files;
    }();
    // The six, and the game's bitmap that the export overwrote.
    EXPECT_EQ(backupAfterFirst.at("Backup/Landscape.tex"), "1\r\n\"Grass.bmp\"\r\n");
    EXPECT_EQ(backupAfterFirst.at("Backup/Collission.dat"), "1\r\n20\r\n0\r\n30\r\n");
    EXPECT_EQ(backupAfterFirst.at("Backup/Textures/Blood.bmp"), "game blood");
    EXPECT_EQ(backupAfterFirst.size(), 8u);  // + the record of the created Castle.tex

    // A second export with another list keeps the first backup as it was.
    cad->Scene.TexFile = (program / "Textures" / "Landscape.tex").string();
    Export(GoodPoints());
    ASSERT_EQ(Last().text, SuccessMessage);
    for (const auto& [path, text] : backupAfterFirst)
        EXPECT_EQ(Game(path), text) << path;

    Restore();
    EXPECT_EQ(Last().text, RestoredMessage);
    EXPECT_EQ(Last().icon, Icon::Information);
    EXPECT_EQ(forms.calls.back(), std::make_pair(FormId::RestoreBO, false));
    EXPECT_EQ(GameFiles(), OriginalsWithAdded({"Stone.bmp"}));  // Castle.tex is gone
    EXPECT_FALSE(GameHas("Backup"));

    // Restoring twice: nothing left to restore, the dialog stays.
    forms.calls.clear();
    Restore();
    EXPECT_EQ(Last().text, "You are already using the original Bolto map!");
    EXPECT_EQ(Last().icon, Icon::Information);
    EXPECT_TRUE(forms.calls.empty());
}

TEST_F(RestoreTest, TwoExportsWithTheSameListLeaveNoExportedListAfterTheRestore) {
    Export(GoodPoints());
    ASSERT_EQ(Last().text, SuccessMessage);
    ASSERT_TRUE(GameHas("Textures/Castle.tex"));
    // The second export finds Castle.tex in the game folder, written there by the first.
    Export(GoodPoints());
    ASSERT_EQ(Last().text, SuccessMessage);
    ASSERT_TRUE(GameHas("Textures/Castle.tex"));

    Restore();
    EXPECT_EQ(Last().text, RestoredMessage);
    EXPECT_FALSE(GameHas("Textures/Castle.tex"));
    EXPECT_EQ(GameFiles(), OriginalsWithAdded({"Stone.bmp"}));
    EXPECT_FALSE(GameHas("Backup"));
}

// A scene list named like one of the game's own lists replaces it until the restore.
TEST_F(RestoreTest, AListNamedLikeTheGamesWeaponListIsRestoredToTheGamesOwn) {
    WriteEditorList("Weapon.tex", {"Stone.bmp"});
    cad->Scene.TexFile = (program / "Textures" / "Weapon.tex").string();
    Export(GoodPoints());
    ASSERT_EQ(Last().text, SuccessMessage);
    EXPECT_EQ(Game("Textures/Weapon.tex"), "1\r\n\"Stone.bmp\"\r\n");
    Restore();
    EXPECT_EQ(Last().text, RestoredMessage);
    EXPECT_EQ(GameFiles(), OriginalsWithAdded({"Stone.bmp"}));
}

TEST_F(RestoreTest, AGameFolderMissingItsLandscapeListExportsAndRestoresCleanly) {
    for (const char* list : {"Castle.tex", "Landscape.tex"}) {
        SCOPED_TRACE(list);
        fs::remove(game / "Textures" / "Landscape.tex");
        auto originals = GameFiles();
        cad->Scene.TexFile = (program / "Textures" / list).string();
        Export(GoodPoints());
        ASSERT_EQ(Last().text, SuccessMessage);
        Restore();
        ASSERT_EQ(Last().text, RestoredMessage);
        originals["Textures/Stone.bmp"] = "editor Stone.bmp";
        EXPECT_EQ(GameFiles(), originals);
        EXPECT_FALSE(GameHas("Backup"));
    }
}

TEST_F(RestoreTest, AFileThatCannotBeKeptStopsTheExportBeforeItWritesAnything) {
    const fs::path failing = game / "Backup" / "Size.dat";
    {
        shared::ScopedFileFault fault([&](shared::FileStep step, const fs::path& path) {
            return step == shared::FileStep::Copy && path == failing;
        });
        Export(GoodPoints());
    }
    EXPECT_EQ(Last().icon, Icon::Critical);
    EXPECT_EQ(Last().text,
              "The map could not be saved in the Bolto file format. These steps failed:\n- keep " +
                  (game / "Data" / "Size.dat").string() + " in " + failing.string() +
                  "\nThe level files of the game were not changed.");
    EXPECT_EQ(GameFiles(), Originals());

    // The next export keeps what is still missing and writes.
    Export(GoodPoints());
    EXPECT_EQ(Last().text, SuccessMessage);
    EXPECT_EQ(Game("Backup/Size.dat"), "0\r\n60\r\n0\r\n70\r\n");
    Restore();
    EXPECT_EQ(GameFiles(), OriginalsWithAdded({"Stone.bmp"}));

    // Without a Backup folder nothing is written either.
    {
        shared::ScopedFileFault fault([&](shared::FileStep step, const fs::path&) {
            return step == shared::FileStep::CreateFolder;
        });
        Export(GoodPoints());
    }
    EXPECT_EQ(Last().text.rfind("The map could not be saved", 0), 0u);
    EXPECT_NE(Last().text.find("- create the folder " + (game / "Backup").string()),
              std::string::npos);
    EXPECT_EQ(GameFiles(), OriginalsWithAdded({"Stone.bmp"}));
}

TEST_F(RestoreTest, ARestoreThatFailsKeepsTheBackupAndCanBeDoneAgain) {
    Export(GoodPoints());
    const auto exported = GameFiles();
    for (const auto& [step, file] :
         {std::pair{shared::FileStep::Replace, game / "Data" / "Startup.dat"},
          std::pair{shared::FileStep::Remove, game / "Textures" / "Castle.tex"}}) {
        {
            shared::ScopedFileFault fault(
                [&, step = step, file = file](shared::FileStep s, const fs::path& path) {
                    return s == step && path == file;
                });
            Restore();
        }
        EXPECT_EQ(Last().icon, Icon::Critical);
        EXPECT_EQ(Last().text,
                  "The original map could not be restored completely. These steps failed:\n- " +
                      std::string(step == shared::FileStep::Remove ? "delete " : "put back ") +
                      file.string() + "\nThe Backup folder was kept, so you can restore again.");
        EXPECT_EQ(GameFiles(), exported);  // all or none
        EXPECT_TRUE(GameHas("Backup/Startup.dat"));
    }

    // The folder cannot be deleted: the files are back, the folder stays.
    {
        shared::ScopedFileFault fault([&](shared::FileStep step, const fs::path& path) {
            return step == shared::FileStep::Remove && path == game / "Backup";
        });
        Restore();
    }
    EXPECT_NE(Last().text.find("- delete the folder " + (game / "Backup").string()),
              std::string::npos);
    EXPECT_EQ(GameFiles(), OriginalsWithAdded({"Stone.bmp"}));
    Restore();
    EXPECT_EQ(Last().text, RestoredMessage);
    EXPECT_FALSE(GameHas("Backup"));
}

// Another program writing in the game folder the whole time: the export fails with a
// step that says so, and the game's files stay as they were.
TEST_F(RestoreTest, AnExportIntoAFolderAnotherProgramKeepsWritingFailsAndSaysSo) {
    {
        const shared::SetLock other(game, std::chrono::milliseconds(0));
        ASSERT_TRUE(other.Held());
        Export(GoodPoints());
    }
    EXPECT_EQ(Last().icon, Icon::Critical);
    EXPECT_NE(Last().text.find("another program was writing in the game folder"), std::string::npos)
        << Last().text;
    EXPECT_EQ(GameFiles(), Originals());
    Export(GoodPoints());
    EXPECT_EQ(Last().text, SuccessMessage);
}

// Every file and folder under `folder` with its bytes.
std::map<std::string, std::string> Tree(const fs::path& folder) {
    std::map<std::string, std::string> tree;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string relative = fs::relative(entry.path(), folder).generic_string();
        tree[relative] = entry.is_directory() ? "(folder)" : ::test::ReadText(entry.path());
    }
    return tree;
}

// Backup and Backup/Textures are the export's own folders and the kept files its own
// files: a link standing in one of those places is refused by name, and the tree it
// leads to stays byte for byte as it was; the game's files are not touched either.
TEST_F(RestoreTest, ALinkInTheBackupIsRefusedAndWhatItLeadsToStaysAsItWas) {
    const struct {
        const char* linked;
        bool folder;
    } cases[] = {{"Backup", true}, {"Backup/Textures", true}, {"Backup/Size.dat", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.linked);
        ::test::TempFolder victim;
        for (const char* name :
             {"Collission.dat", "Size.dat", "Startup.dat", "Landscape.obj", "Landscape.lig",
              "Landscape.tex", "Textures/Wall.bmp", "Textures/Castle.tex"})
            ::test::WriteText(victim / name, std::string("victim's ") + name);
        std::error_code ec;
        fs::remove_all(game / "Backup", ec);
        Export(GoodPoints());
        ASSERT_EQ(Last().text, SuccessMessage);
        fs::create_directories(game / "Backup" / "Textures");
        const auto exported = GameFiles();
        const fs::path link = game / c.linked;
        fs::remove_all(link);
        if (c.folder)
            fs::create_directory_symlink(victim.Path(), link);
        else
            fs::create_symlink(victim / "Size.dat", link);
        const auto before = Tree(victim.Path());

        Restore();
        EXPECT_EQ(Last().icon, Icon::Critical);
        EXPECT_NE(Last().text.find(link.string()), std::string::npos) << Last().text;
        EXPECT_EQ(Tree(victim.Path()), before);
        if (!c.folder) fs::remove(link);  // GameFiles would read through it
        EXPECT_EQ(GameFiles(), exported);
        if (c.folder) {
            Export(GoodPoints());
            EXPECT_EQ(Last().icon, Icon::Critical);
            EXPECT_NE(Last().text.find(link.string()), std::string::npos) << Last().text;
            EXPECT_EQ(Tree(victim.Path()), before);
            EXPECT_EQ(GameFiles(), exported);
            fs::remove(link);
        }
    }
}

// The list name read back from Landscape.obj is never followed out of Textures.
TEST_F(RestoreTest, AListNameThatIsNoPlainFileNameIsRefused) {
    Export(GoodPoints());
    ::test::WriteText(root / "x.tex", "outside");
    ::test::WriteText(game / "Objects" / "Landscape.obj",
                      "0\r\n\"../../x.tex\"\r\n\"Global.mat\"\r\n");
    Restore();
    EXPECT_EQ(Last().icon, Icon::Critical);
    EXPECT_NE(Last().text.find("- delete the texture list \"../../x.tex\" named in "
                               "Objects/Landscape.obj (it is not a plain file name)"),
              std::string::npos);
    EXPECT_EQ(::test::ReadText(root / "x.tex"), "outside");
    EXPECT_TRUE(GameHas("Backup"));
    // The original Landscape.obj is back, so a second restore completes.
    Restore();
    EXPECT_EQ(Last().text, RestoredMessage);
    EXPECT_EQ(GameFiles(), OriginalsWithAdded({"Stone.bmp"}));
}

TEST_F(RestoreTest, AFolderWithoutMaterialsIsRefused) {
    Export(GoodPoints());
    fs::remove_all(game / "Materials");
    forms.calls.clear();
    Restore();
    EXPECT_EQ(Last().text,
              "The choosen directory is not valid. Please specify the Bolto game directory.");
    EXPECT_EQ(Last().icon, Icon::Critical);
    EXPECT_TRUE(forms.calls.empty());
    EXPECT_TRUE(GameHas("Backup/Startup.dat"));
}

}  // namespace
}  // namespace quobix::test
