/*
 * Tests how InstallFiles moves a staging folder into a target without overwriting the user's work.
 * A manifest in the target records a hash for each written file, and a later run compares it with
 * the file on disk to tell an untouched file from an edited one. The tests run the install two or
 * three times on the same target and look at the contents, the report and the manifest.
 */
#include "tools/content/Install.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/TempFolder.h"

namespace content {
namespace {

namespace fs = std::filesystem;
using ::test::ReadText;
using ::test::TempFolder;
using ::test::WriteText;

bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

class InstallTest : public ::testing::Test {
  protected:
    TempFolder folder;
    // Built from folder, which has to be declared first because members are initialised in order
    // of declaration. Neither path exists until something is written there.
    fs::path target = folder / "program";
    fs::path staging = folder / "staging";

    InstallReport Install(const std::string& relative, const std::string& text) {
        // Each install removes the staging folder, so a repeated call stages just this one file.
        WriteText(staging / relative, text);
        return InstallFiles(staging, target);
    }
};

TEST_F(InstallTest, FirstRunWritesEveryFileAndRemovesTheStaging) {
    WriteText(staging / "Objects/A.obj", "a");
    WriteText(staging / "Textures/B.bmp", "b");
    const InstallReport report = InstallFiles(staging, target);
    EXPECT_TRUE(report.Ok());
    EXPECT_EQ(report.written, (std::vector<std::string>{"Objects/A.obj", "Textures/B.bmp"}));
    EXPECT_EQ(ReadText(target / "Objects/A.obj"), "a");
    EXPECT_EQ(ReadText(target / "Textures/B.bmp"), "b");
    EXPECT_FALSE(fs::exists(staging));
    const Manifest manifest = ReadManifest(target / ManifestName);
    // The manifest is keyed by the relative path with forward slashes. at() throws when the entry
    // is absent, which fails the test too.
    EXPECT_EQ(manifest.at("Objects/A.obj"), HashFile(target / "Objects/A.obj"));
}

// What a second run with new content does to a file, by what became of it since the first.
struct Case {
    const char* what;
    const char* before;  // nullptr: the file is gone
    bool ours;           // the first run wrote it (else the user made it first)
    const char* after;
    bool kept;
};

TEST_F(InstallTest, SecondRunReplacesOnlyWhatTheUserLeftAlone) {
    // In the last case the user's file already equals the new one. It is not reported as kept and
    // counts as installed from then on, so the third run may replace it with "v3".
    const Case cases[] = {
        {"unchanged since written", "v1", true, "v2", false},
        {"edited by the user", "mine", true, "mine", true},
        {"deleted by the user", nullptr, true, "v2", false},
        {"the user's own, other bytes", "mine", false, "mine", true},
        {"the user's own, the same bytes", "v2", false, "v2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the manifest along with the files, so no case sees what an earlier one recorded.
        fs::remove_all(target);
        if (c.ours) {
            ASSERT_TRUE(Install("Objects/A.obj", "v1").Ok());
        }
        const fs::path file = target / "Objects/A.obj";
        // Written after the first run, so the manifest still holds the hash of "v1". With "mine"
        // on disk the two differ and the file stays; with "v1" they match and "v2" replaces it.
        if (c.before) WriteText(file, c.before);
        if (!c.before) fs::remove(file);

        const InstallReport report = Install("Objects/A.obj", "v2");
        EXPECT_TRUE(report.Ok());
        EXPECT_EQ(ReadText(file), c.after);
        EXPECT_EQ(Has(report.kept, "Objects/A.obj"), c.kept);

        // A kept file stays the user's on the run after, too.
        const InstallReport again = Install("Objects/A.obj", "v3");
        // A kept file must not enter the manifest as if it had been installed, or this third run
        // would take it for untouched and overwrite it.
        EXPECT_EQ(ReadText(file), c.kept ? c.after : "v3");
    }
}

TEST_F(InstallTest, ADamagedManifestOnlyMakesFilesCountAsTheUsers) {
    ASSERT_TRUE(Install("Objects/A.obj", "v1").Ok());
    // Neither line gives a usable record for A.obj, so nothing shows any more that the first run
    // wrote it.
    WriteText(target / ManifestName, "not a manifest\nzz\tObjects/A.obj\n");
    const InstallReport report = Install("Objects/A.obj", "v2");
    EXPECT_TRUE(report.Ok());
    // The file is unchanged since the first run and would normally become "v2". Without its record
    // it is kept, so a damaged manifest costs an update but not a user's file.
    EXPECT_EQ(ReadText(target / "Objects/A.obj"), "v1");
    EXPECT_TRUE(Has(report.kept, "Objects/A.obj"));
}

}  // namespace
}  // namespace content
