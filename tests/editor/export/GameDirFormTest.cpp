// The path box of the two game-folder dialogs: the buttons take what it shows, typed or
// chosen in the tree, as it stands; the tree follows it while it names a folder.
#include <gtest/gtest.h>

#include "support/ExportFixture.h"

namespace quobix::test {
namespace {

constexpr const char* NotGameFolder =
    "The choosen directory is not valid. Please specify the Bolto game directory.";

class GameDirFormTest : public ExportChainFixture {
  protected:
    GameDirFormTest() {
        // A second game folder, the one the tree shows when the dialogs open.
        for (const auto& [path, text] : GameOriginals())
            ::test::WriteText(other / path, text);
        memory.lastChosen = other.string();
        saveAsBO.Activate();
        restoreBO.Activate();
    }
    // What the user types, one edit per character as the box reports them.
    template <class Form>
    static void Type(Form& form, const std::string& text) {
        form.BoltoPathChange("");
        for (std::size_t n = 1; n <= text.size(); ++n)
            form.BoltoPathChange(text.substr(0, n));
    }
    const fs::path other = root / "other";
};

TEST_F(GameDirFormTest, ExportTakesTheTypedFolderWithoutReturn) {
    ASSERT_EQ(saveAsBO.BoltoDir, other.string());
    const auto untouched = ::test::ReadText(other / "Data" / "Startup.dat");
    Type(saveAsBO, game.string());
    EXPECT_EQ(saveAsBO.TreeDir, game.string());  // the tree follows the box
    ui.inputs = {"0", "90", "0"};
    saveAsBO.SaveButtClick();
    EXPECT_EQ(saveAsBO.GameDir, game.string());
    const MapPoints points = GoodPoints();
    for (const D3DVECTOR& p : {points.StartUpPos.player, points.StartUpPos.weapon,
                               points.StartUpPos.bot, points.MapArea[0], points.MapArea[1]})
        PickAt(p);
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.back().text, SuccessMessage);
    EXPECT_NE(Game("Data/Startup.dat"), "game startup\r\n");
    EXPECT_TRUE(GameHas("Backup"));
    EXPECT_EQ(::test::ReadText(other / "Data" / "Startup.dat"), untouched);
    EXPECT_FALSE(fs::exists(other / "Backup"));
    EXPECT_EQ(memory.lastChosen, game.string());
}

TEST_F(GameDirFormTest, RestoreTakesTheTypedFolderWithoutReturn) {
    Export(GoodPoints());  // into game, with its Backup
    ASSERT_EQ(ui.messages.back().text, SuccessMessage);
    fs::create_directories(other / "Backup");  // the tree's folder would restore too
    restoreBO.Activate();
    restoreBO.BoltoDirChange(other.string());
    Type(restoreBO, game.string());
    restoreBO.RestoreButtClick();
    EXPECT_EQ(ui.messages.back().text, RestoredMessage);
    EXPECT_EQ(Game("Data/Startup.dat"), "game startup\r\n");
    EXPECT_EQ(Game("Objects/Landscape.obj"), GameOriginals().at("Objects/Landscape.obj"));
    EXPECT_FALSE(GameHas("Backup"));
    EXPECT_TRUE(fs::exists(other / "Backup"));
}

// Makes folder the working folder while it lives.
class WorkingFolder {
  public:
    explicit WorkingFolder(const fs::path& folder) : before_(fs::current_path()) {
        fs::current_path(folder);
    }
    ~WorkingFolder() { fs::current_path(before_); }

  private:
    fs::path before_;
};

TEST_F(GameDirFormTest, TypedPathThatIsNoGameFolderIsRefusedAsItStands) {
    fs::create_directories(root / "plain");
    // "bolto" would name the game folder from here: a relative path is still refused.
    const WorkingFolder here(root.Path());
    const struct {
        const char* name;
        std::string typed;
    } cases[] = {
        {"missing", (root / "missing").string()},
        {"plain folder", (root / "plain").string()},
        {"game folder cut short", game.string().substr(0, game.string().size() - 1)},
        {"relative", "bolto"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (GameDirForm* form :
             {static_cast<GameDirForm*>(&saveAsBO), static_cast<GameDirForm*>(&restoreBO)}) {
            ui.messages.clear();
            forms.calls.clear();
            form->BoltoPathChange(c.typed);
            if (form == &saveAsBO)
                saveAsBO.SaveButtClick();
            else
                restoreBO.RestoreButtClick();
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].text, NotGameFolder);
            EXPECT_EQ(ui.messages[0].icon, Icon::Critical);
            EXPECT_TRUE(forms.calls.empty());  // the dialog stays open
            EXPECT_EQ(form->BoltoDir, c.typed);
        }
    }
    EXPECT_TRUE(ui.prompts.empty());
    EXPECT_EQ(GameFiles(), Originals());
    EXPECT_EQ(memory.lastChosen, other.string());
}

TEST_F(GameDirFormTest, TreeFollowsTheBoxOnlyWhileItNamesAFolder) {
    Type(saveAsBO, (root / "missing").string());
    // The last folder on the way there is where the tree stands.
    EXPECT_EQ(saveAsBO.TreeDir, (root / "").string());
    EXPECT_NE(saveAsBO.TreeDir, saveAsBO.BoltoDir);

    // Return on a folder that is not there: the message, the box goes back to the tree.
    saveAsBO.BoltoPathEnter(saveAsBO.BoltoDir);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "This drive is not ready.");
    EXPECT_EQ(saveAsBO.BoltoDir, saveAsBO.TreeDir);

    saveAsBO.BoltoPathEnter(game.string());
    EXPECT_EQ(saveAsBO.BoltoDir, game.string());
    EXPECT_EQ(saveAsBO.TreeDir, game.string());
    EXPECT_EQ(ui.messages.size(), 1u);

    // A move in the tree fills the box.
    saveAsBO.BoltoDirChange(other.string());
    EXPECT_EQ(saveAsBO.BoltoDir, other.string());
    EXPECT_EQ(saveAsBO.TreeDir, other.string());
}

}  // namespace
}  // namespace quobix::test
