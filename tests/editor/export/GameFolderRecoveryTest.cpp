// A set of game files that a kill cut short (an export's, say) is finished or rolled
// back before the export keeps the game's files or the restore reads them.
#include <gtest/gtest.h>

#include "editor/export/Backup.h"
#include "shared/files/FileSets.h"
#include "support/ExportFixture.h"

namespace quobix::test {
namespace {

class GameFolderRecoveryTest : public ExportChainFixture {
  protected:
    // Landscape.obj already renamed to `newObject`, Landscape.lig not yet: the state a
    // kill between the two renames leaves, journal and helpers included.
    void CutShortSet(const std::string& newObject) {
        const fs::path obj = game / "Objects" / "Landscape.obj";
        const fs::path lig = game / "Objects" / "Landscape.lig";
        fs::copy_file(obj, game / "Objects" / "Landscape.obj.~old");
        fs::copy_file(lig, game / "Objects" / "Landscape.lig.~old");
        shared::SetEntry objEntry{false, true, "Objects", "Landscape.obj", {}, {}};
        shared::SetEntry ligEntry{false, true, "Objects", "Landscape.lig", {}, {}};
        objEntry.kept = shared::DigestOf(::test::ReadText(obj));
        ligEntry.kept = shared::DigestOf(::test::ReadText(lig));
        objEntry.written = shared::DigestOf(newObject);
        ligEntry.written = shared::DigestOf("new lights");
        ::test::WriteText(obj, newObject);
        ::test::WriteText(game / "Objects" / "Landscape.lig.~saving", "new lights");
        ::test::WriteText(game / (std::string(shared::JournalPrefix) + "cut" +
                                  std::string(shared::JournalSuffix)),
                          shared::JournalText(shared::SetPhase::Committed, {objEntry, ligEntry}));
    }
    bool HelpersLeft() const {
        for (const auto& entry : fs::recursive_directory_iterator(game))
            if (entry.path().filename().string().find(".~") != std::string::npos) return true;
        return false;
    }
};

TEST_F(GameFolderRecoveryTest, TheExportKeepsTheGamesFilesAsTheRollBackLeftThem) {
    CutShortSet("0\r\n\"Half.tex\"\r\n\"Global.mat\"\r\n");
    Export(GoodPoints());
    ASSERT_EQ(ui.messages.back().text, SuccessMessage);
    EXPECT_EQ(Game("Backup/Landscape.obj"), GameOriginals().at("Objects/Landscape.obj"));
    EXPECT_EQ(Game("Backup/Landscape.lig"), GameOriginals().at("Objects/Landscape.lig"));
    EXPECT_FALSE(HelpersLeft());
}

TEST_F(GameFolderRecoveryTest, TheRestoreReadsTheListNameAsTheRollBackLeftIt) {
    Export(GoodPoints());
    ASSERT_EQ(ui.messages.back().text, SuccessMessage);
    ASSERT_TRUE(GameHas("Textures/Castle.tex"));
    // Read before the roll-back, the half-made object would name Half.tex and the
    // exported Castle.tex would stay.
    CutShortSet("0\r\n\"Half.tex\"\r\n\"Global.mat\"\r\n");
    Restore();
    EXPECT_EQ(ui.messages.back().text, RestoredMessage);
    EXPECT_FALSE(GameHas("Textures/Castle.tex"));
    EXPECT_EQ(Game("Objects/Landscape.obj"), GameOriginals().at("Objects/Landscape.obj"));
    EXPECT_FALSE(HelpersLeft());
}

}  // namespace
}  // namespace quobix::test
