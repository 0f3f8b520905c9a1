// The play folder with links and read-only files: a game file that is a link plays
// with the linked file's content under its own name, a play folder or marker that is
// a link is refused by name, an installed (read-only) game folder plays, and nothing
// outside the play folder is ever written or deleted.
#include "editor/export/PlayFolder.h"

#include <gtest/gtest.h>

#include "editor/export/PlayInBolto.h"
#include "support/ExportFixture.h"
#include "support/FakeLauncher.h"

namespace quobix::test {
namespace {

class PlayFolderSafetyTest : public ExportFixture {
  protected:
    PlayFolderSafetyTest() {
        ::test::WriteText(game / "bolto", "the game program");
        cad->View.ViewPos = {30, 2, 30};
        ::test::WriteText(root / "shared.bmp", "shared bitmap");
        ::test::WriteText(root / "victim" / "keep.txt", "victim file");
        ::test::WriteText(root / "victim" / PlayMarkerName, "not ours");
        fs::create_directories(cache);  // where the play folder is made
    }

    // Every entry below root outside the play folder: a file's bytes, a link's target.
    std::map<std::string, std::string> Outside() const {
        std::map<std::string, std::string> entries;
        for (auto it = fs::recursive_directory_iterator(root.Path()); it != fs::end(it); ++it) {
            const fs::path path = it->path();
            if (path == play) {
                it.disable_recursion_pending();
                continue;
            }
            const std::string name = path.lexically_relative(root.Path()).generic_string();
            if (it->is_symlink())
                entries[name] = "-> " + fs::read_symlink(path).string();
            else if (it->is_regular_file())
                entries[name] = ::test::ReadText(path);
            else
                entries[name] = "folder";
        }
        return entries;
    }

    const fs::path cache = root / "cache" / "quobix";
    const fs::path play = cache / "play";
    GameDirMemory memory;
    FakeLauncher launcher;
    PlayInBolto playInBolto{*cad, svc, memory, &launcher, play};
};

TEST_F(PlayFolderSafetyTest, AGameFileThatIsALinkPlaysWithItsFileUnderItsOwnName) {
    ::test::WriteText(cache / "shared.bmp", "a file beside the play folder");
    fs::create_symlink("../../shared.bmp", game / "Textures" / "Wall.bmp");
    const auto before = Outside();

    playInBolto.Play();
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().text;
    ASSERT_EQ(launcher.starts.size(), 1u);
    const fs::path wall = play / "Textures" / "Wall.bmp";
    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(wall)));
    EXPECT_EQ(::test::ReadText(wall), "shared bitmap");
    EXPECT_FALSE(fs::equivalent(wall, root / "shared.bmp"));  // a copy, not the file
    EXPECT_EQ(Outside(), before);
}

TEST_F(PlayFolderSafetyTest, ALinkToAnythingButAFileIsRefusedByName) {
    struct Case {
        const char* name;
        fs::path target;
    };
    const Case cases[] = {
        {"Folder.bmp", root / "victim"},  // a folder
        {"Gone.bmp", root / "missing"},   // nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path link = game / "Textures" / c.name;
        fs::create_symlink(c.target, link);
        const auto before = Outside();
        ui.messages.clear();
        playInBolto.Play();
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_NE(ui.messages[0].text.find(link.string() +
                                           ": it is a link to something that is not a file"),
                  std::string::npos)
            << ui.messages[0].text;
        EXPECT_TRUE(launcher.starts.empty());
        EXPECT_EQ(Outside(), before);
        fs::remove(link);
    }
}

TEST_F(PlayFolderSafetyTest, APlayFolderThatIsALinkIsRefusedAndItsFolderKept) {
    // A link to a folder holding a marker, to an empty folder, and a linked cache folder.
    fs::create_directories(root / "empty");
    struct Case {
        fs::path link, target;
    };
    const Case cases[] = {
        {play, root / "victim"}, {play, root / "empty"}, {cache, root / "victim"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link.string() + " -> " + c.target.string());
        fs::remove_all(root / "cache");
        fs::create_directories(c.link.parent_path());
        fs::create_symlink(c.target, c.link);
        const auto before = Outside();
        ui.messages.clear();
        playInBolto.Play();
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].icon, Icon::Critical);
        EXPECT_NE(ui.messages[0].text.find(c.link.string() + " is a symbolic link"),
                  std::string::npos)
            << ui.messages[0].text;
        EXPECT_TRUE(launcher.starts.empty());
        EXPECT_EQ(Outside(), before);
        EXPECT_TRUE(fs::is_empty(root / "empty"));
        EXPECT_FALSE(RemovePlayFolder(play));
        EXPECT_EQ(::test::ReadText(root / "victim" / "keep.txt"), "victim file");
    }
}

TEST_F(PlayFolderSafetyTest, AMarkerThatIsALinkIsRefusedAndNeitherFolderTouched) {
    playInBolto.Play();  // a play folder of ours
    ASSERT_EQ(launcher.starts.size(), 1u);
    launcher.End(0);  // the next F5 makes the play folder anew
    const fs::path marker = play / PlayMarkerName;
    fs::remove(marker);
    fs::create_symlink(root / "victim" / "keep.txt", marker);
    const std::string level = ::test::ReadText(play / "Data" / "Size.dat");
    const auto before = Outside();

    playInBolto.Play();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("its marker " + marker.string() + " is a symbolic link"),
              std::string::npos)
        << ui.messages[0].text;
    EXPECT_EQ(launcher.starts.size(), 1u);
    EXPECT_EQ(Outside(), before);
    EXPECT_EQ(::test::ReadText(play / "Data" / "Size.dat"), level);
    EXPECT_FALSE(RemovePlayFolder(play));
    EXPECT_TRUE(fs::exists(play / "Data" / "Size.dat"));
}

// Takes every write permission off a folder tree and gives it back at the end.
class ReadOnlyTree {
  public:
    explicit ReadOnlyTree(fs::path top) : top_(std::move(top)) { Set(false); }
    ~ReadOnlyTree() { Set(true); }
    ReadOnlyTree(const ReadOnlyTree&) = delete;
    ReadOnlyTree& operator=(const ReadOnlyTree&) = delete;

  private:
    void Set(bool writable) {
        const fs::perms write =
            fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
        const auto options = writable ? fs::perm_options::add : fs::perm_options::remove;
        if (writable) fs::permissions(top_, write, options);
        for (const auto& entry : fs::recursive_directory_iterator(top_))
            fs::permissions(entry.path(), write, options);
        if (!writable) fs::permissions(top_, write, options);
    }
    fs::path top_;
};

TEST_F(PlayFolderSafetyTest, AReadOnlyGameFolderPlaysAgainAndAgain) {
    ::test::WriteText(game / "Data" / "Setting.dat", "2\r\n\"Ann\"\r\n");
    const auto before = Outside();
    {
        const ReadOnlyTree readOnly(game);
        for (int time = 0; time < 2; ++time) {
            SCOPED_TRACE(time);
            playInBolto.Play();
            EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().text;
            ASSERT_EQ(launcher.starts.size(), static_cast<std::size_t>(time + 1));
            EXPECT_FALSE(fs::exists(play / "Textures" / "Landscape.tex"));
            EXPECT_EQ(::test::ReadText(play / "Objects" / "Landscape.obj"),
                      LandscapeObjectText(cad->Scene, "Castle.tex"));
            // The game may write its settings and highscore in the play folder's Data.
            const auto mode = fs::status(play / "Data" / "Setting.dat").permissions();
            EXPECT_NE(mode & fs::perms::owner_write, fs::perms::none);
            EXPECT_EQ(::test::ReadText(play / "Data" / "Setting.dat"), "2\r\n\"Ann\"\r\n");
            launcher.End(0);  // the next F5 makes the play folder anew
        }
    }
    EXPECT_EQ(Outside(), before);
}

}  // namespace
}  // namespace quobix::test
