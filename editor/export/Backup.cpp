/*
 * Keeps a game folder's own files before an export overwrites them, and puts them back on request.
 * KeepGameFiles copies what exists into Backup and notes what does not exist in the created
 * record; together the copies and the record tell a later restore what to put back and what to
 * delete. RestoreGameFiles first collects its writes and removals, hands them over in a single
 * ReplaceFiles call, and clears Backup only once that has succeeded. Both return the failed steps
 * as texts, an empty list meaning success. Folders and kept files are checked for links before
 * they are used.
 */
#include "editor/export/Backup.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "editor/export/CreatedRecord.h"
#include "editor/export/GameFolder.h"
#include "shared/files/Descriptor.h"
#include "shared/files/FileSets.h"
#include "shared/files/Paths.h"
#include "shared/files/ReplaceFiles.h"
#include "shared/formats/LevelFiles.h"
#include "shared/text/TextValues.h"

namespace quobix {

namespace fs = std::filesystem;

namespace {

using shared::EqualNoCase;

// Case does not count in either part: "textures/A.TEX" and "Textures/a.tex" are one file.
bool Same(const GameFile& a, const GameFile& b) {
    return EqualNoCase(a.folder, b.folder) && EqualNoCase(a.name, b.name);
}

// The pointer leads into the static table of LevelFilesKept, so it stays valid after the call;
// null means the file is not a level file.
const GameFile* SixOf(const GameFile& file) {
    for (const GameFile& six : LevelFilesKept())
        if (Same(six, file)) return &six;
    return nullptr;
}

// A bitmap an export added; it stays when the original map comes back.
bool IsAddedBitmap(const GameFile& file) {
    // The size test comes first because substr with size() - 4 would wrap round and throw for a
    // shorter name. "wall.bmp" in Textures counts as a bitmap, "list.TEX" does not, and a name of
    // under four characters does.
    const std::string& name = file.name;
    return EqualNoCase(file.folder, "Textures") &&
           !(name.size() >= 4 &&
             EqualNoCase(std::string_view(name).substr(name.size() - 4), ".tex"));
}

CreatedRecord ReadRecord(const fs::path& backup, std::vector<std::string>& failures) {
    const fs::path path = shared::ResolvePath(backup / CreatedRecordName);
    auto in = shared::TextReader::FromFile(path);
    // Without a readable record the result is an empty one and no failure is added, since a Backup
    // whose files all existed before has no Created.dat.
    if (!in) return {};
    std::vector<std::string> refused;
    CreatedRecord record = ReadCreatedRecord(*in, refused);
    for (const std::string& text : refused)
        failures.push_back("use the entry \"" + text + "\" of " + path.string() +
                           " (it is not a file of the game folder)");
    return record;
}

// Backup and Backup/Textures are the export's own folders: a link standing there (to a
// folder anywhere) or any other file is refused and named, never followed.
bool NotOurFolder(const fs::path& folder, std::vector<std::string>& failures) {
    std::error_code ec;
    // symlink_status looks at the entry itself, where status would report the folder a link leads
    // to. A folder that does not exist gives false here, so MakeFolder can go on to create it.
    const fs::file_status status = fs::symlink_status(folder, ec);
    if (fs::is_symlink(status)) {
        failures.push_back("use the folder " + folder.string() +
                           " (it is a link to another place, not a folder of the game)");
        return true;
    }
    if (fs::exists(status) && !fs::is_directory(status)) {
        failures.push_back("use the folder " + folder.string() + " (it is not a folder)");
        return true;
    }
    return false;
}

// A kept file is a regular file of Backup itself, never a link to a file elsewhere.
bool NotOurFile(const fs::path& file, std::vector<std::string>& failures) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(file, ec);
    // A missing file is no objection: callers look for it themselves afterwards.
    if (!fs::exists(status) || fs::is_regular_file(status)) return false;
    failures.push_back("use the kept file " + file.string() +
                       (fs::is_symlink(status) ? " (it is a link, not a file of the backup)"
                                               : " (it is not a file)"));
    return true;
}

// Makes one level only, so the parent has to exist: KeepGameFiles makes Backup before it asks for
// Backup/Textures. A folder that is already there counts as success.
bool MakeFolder(const fs::path& folder, std::vector<std::string>& failures) {
    std::error_code ec;
    if (NotOurFolder(folder, failures)) return false;
    if (fs::is_directory(fs::symlink_status(folder, ec))) return true;
    if (!shared::FileFaultAt(shared::FileStep::CreateFolder, folder) &&
        fs::create_directory(folder, ec) && !ec)
        return true;
    failures.push_back("create the folder " + folder.string());
    return false;
}

fs::path GamePath(const fs::path& gameDir, const GameFile& file) {
    return shared::ResolvePath(GameSubFolder(gameDir, file.folder) / file.name);
}

// Where a kept file lies in Backup.
fs::path KeptPath(const fs::path& backup, const GameFile& file) {
    // Level files lie flat in Backup under the table's spelling of the name. The rest goes to
    // Backup/Textures whatever its folder, and the restore puts that folder's files back into the
    // game's Textures, so further files to keep have to be Textures files.
    if (const GameFile* six = SixOf(file)) return shared::ResolvePath(backup / six->name);
    return shared::ResolvePath(backup / "Textures" / file.name);
}

// Deletes the kept file `path` (a name in the open folder `folder`), never through a link.
bool RemoveKept(const shared::Descriptor& folder, const fs::path& path) {
    if (!folder.Valid()) return false;
    const std::string name = path.filename().string();
    struct stat st {};
    // A name that is already gone counts as removed; the restore relies on this for Created.dat,
    // which need not exist. Another error is a failure.
    if (::fstatat(folder.Get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT;
    if (shared::FileFaultAt(shared::FileStep::Remove, path)) return false;
    return ::unlinkat(folder.Get(), name.c_str(), 0) == 0;
}

}  // namespace

// The names have to differ from one another even across folders, because Backup holds these files
// side by side without their folder.
const std::array<GameFile, 6>& LevelFilesKept() {
    static const std::array<GameFile, 6> files = {{
        {shared::DataFolder, shared::CollissionFileName},
        {shared::DataFolder, shared::SizeFileName},
        {shared::DataFolder, shared::StartupFileName},
        {"Objects", LandscapeObject},
        {"Objects", LandscapeLights},
        {"Textures", LandscapeTextures},
    }};
    return files;
}

// Can run before each export: the first state found wins. If the first export adds Textures/a.bmp,
// the record holds it, and the second run does not mistake the bitmap now on disk for one of the
// game's own.
std::vector<std::string> KeepGameFiles(const fs::path& gameDir,
                                       const std::vector<GameFile>& replaced) {
    std::vector<std::string> failures;
    std::error_code ec;
    const fs::path backup = shared::ResolvePath(gameDir / BackupFolderName);
    if (!MakeFolder(backup, failures)) return failures;
    if (NotOurFolder(shared::ResolvePath(backup / "Textures"), failures) ||
        NotOurFile(shared::ResolvePath(backup / CreatedRecordName), failures))
        return failures;
    CreatedRecord record = ReadRecord(backup, failures);
    bool recordChanged = false;

    // The level files are handled even when `replaced` does not name them. Comparing with the
    // growing list also drops duplicates within `replaced`.
    std::vector<GameFile> files(LevelFilesKept().begin(), LevelFilesKept().end());
    for (const GameFile& file : replaced)
        if (std::none_of(files.begin(), files.end(),
                         [&](const GameFile& f) { return Same(f, file); }))
            files.push_back(file);
    for (const GameFile& file : files) {
        // Has to come before the look at the disk: a file made by an earlier export exists by now
        // and would otherwise be copied into Backup as an original.
        if (record.Holds(file)) continue;  // made by an export, not the game's
        const fs::path kept = KeptPath(backup, file);
        // The entry itself is tested, so even a link that leads nowhere counts as present and is
        // not written over.
        if (fs::exists(fs::symlink_status(kept, ec))) continue;  // kept the first time
        const fs::path game = GamePath(gameDir, file);
        // A missing bitmap is recorded as added and stays after a restore; a missing texture list
        // or level file is recorded as created and is deleted by it.
        if (!fs::exists(game, ec)) {
            (IsAddedBitmap(file) ? record.added : record.created).push_back(file);
            recordChanged = true;
            continue;
        }
        // Backup/Textures is made when the first file that belongs there needs it. If that fails,
        // the loop goes on, so that the remaining failures are reported too.
        if (!SixOf(file) && !MakeFolder(kept.parent_path(), failures)) continue;
        if (!shared::WriteFilesAtomically({{kept, std::string(), game}}))
            failures.push_back("keep " + game.string() + " in " + kept.string());
    }
    // Written before this returns, and so before the caller's export makes the files it lists;
    // otherwise an interrupted export could leave files that a later run takes for the game's own.
    if (recordChanged) {
        const fs::path path = shared::ResolvePath(backup / CreatedRecordName);
        if (!shared::WriteFileAtomically(path, CreatedRecordText(record)))
            failures.push_back("write " + path.string());
    }
    return failures;
}

std::vector<std::string> RestoreGameFiles(const fs::path& gameDir, const std::string& listName) {
    // Comes first because everything below is decided from the files then on disk.
    shared::RecoverFileSets(gameDir);
    std::vector<std::string> failures;
    std::error_code ec;
    const fs::path backup = shared::ResolvePath(gameDir / BackupFolderName);
    const fs::path keptTextures = shared::ResolvePath(backup / "Textures");
    // Nothing is read from, copied out of or deleted in a folder a link leads to.
    if (NotOurFolder(backup, failures) || NotOurFolder(keptTextures, failures) ||
        NotOurFile(shared::ResolvePath(backup / CreatedRecordName), failures))
        return failures;
    const CreatedRecord record = ReadRecord(backup, failures);

    std::vector<shared::FileContent> writes;
    std::vector<fs::path> keptFiles;
    // Adds to both lists together: `writes` takes the kept file as the source for the game file,
    // and `keptFiles` remembers what to delete from Backup after success.
    auto putBack = [&](const fs::path& kept, const fs::path& game) {
        writes.emplace_back(game, std::string(), kept);
        keptFiles.push_back(kept);
    };
    for (const GameFile& six : LevelFilesKept()) {
        const fs::path kept = shared::ResolvePath(backup / six.name);
        // One unsuitable entry ends the restore here, while nothing has been written yet.
        if (NotOurFile(kept, failures)) return failures;
        if (fs::is_regular_file(fs::symlink_status(kept, ec)))
            putBack(kept, GamePath(gameDir, six));
    }
    if (fs::is_directory(fs::symlink_status(keptTextures, ec))) {
        for (fs::directory_iterator it(keptTextures, ec), end; !ec && it != end; it.increment(ec)) {
            if (NotOurFile(it->path(), failures)) return failures;
            putBack(it->path(), GamePath(gameDir, {"Textures", it->path().filename().string()}));
        }
    }
    auto written = [&](const fs::path& path) {
        return std::any_of(writes.begin(), writes.end(),
                           [&](const shared::FileContent& w) { return w.path == path; });
    };

    std::vector<fs::path> removals;
    // A path that is being put back is not deleted as well: a texture list kept in Backup and also
    // given as listName is restored. Repeated paths are taken once, for instance when listName is
    // in the record too.
    auto remove = [&](const fs::path& path) {
        if (!written(path) && std::find(removals.begin(), removals.end(), path) == removals.end())
            removals.push_back(path);
    };
    // Only `created` is walked; the bitmaps in `added` stay in the game folder.
    for (const GameFile& file : record.created)
        remove(GamePath(gameDir, file));
    if (!listName.empty() && !EqualNoCase(listName, LandscapeTextures)) {
        // The name comes out of a game file, so one that is not a plain file name is reported
        // instead of being joined to the path. The restore still goes on, but Backup then stays.
        if (shared::IsBareName(listName))
            remove(GamePath(gameDir, {"Textures", listName}));
        else
            failures.push_back("delete the texture list \"" + listName +
                               "\" named in Objects/Landscape.obj (it is not a plain file name)");
    }

    // Writes and removals go in one call so that they succeed or fail together; `busy` is told
    // apart first because it has its own text.
    const shared::WriteOutcome outcome = shared::ReplaceFiles(writes, removals);
    if (outcome.busy) {
        failures.push_back(BusyStep(outcome.failed));
        return failures;
    }
    if (!outcome.ok) {
        const bool isWrite = written(outcome.failed);
        failures.push_back((isWrite ? "put back " : "delete ") + outcome.failed.string());
        return failures;
    }
    // Refused record entries or an odd list name did not stop the files from being put back, but
    // they keep Backup and its record from being deleted.
    if (!failures.empty()) return failures;

    // Deleted through handles of the folders checked above: should Backup or
    // Backup/Textures be replaced by a link meanwhile, nothing is deleted where it leads.
    const shared::Descriptor backupFd(
        ::open(backup.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    // Opened relative to the Backup handle, not by its full path. The descriptor is also invalid
    // when Backup/Textures does not exist, and then its removal below is skipped.
    const shared::Descriptor texturesFd(
        backupFd.Valid() ? ::openat(backupFd.Get(), keptTextures.filename().c_str(),
                                    O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)
                         : -1);
    bool cleared = backupFd.Valid();
    // RemoveKept stands left of && so that it runs for the remaining files even after one has
    // failed.
    for (const fs::path& kept : keptFiles)
        cleared =
            RemoveKept(kept.parent_path() == keptTextures ? texturesFd : backupFd, kept) && cleared;
    cleared = RemoveKept(backupFd, shared::ResolvePath(backup / CreatedRecordName)) && cleared;
    // Removing a folder works only when it is empty, hence the order: kept files, record,
    // Textures, Backup. A foreign file left in Backup makes this fail, and the folder is reported.
    if (texturesFd.Valid())
        cleared = ::unlinkat(backupFd.Get(), keptTextures.filename().c_str(), AT_REMOVEDIR) == 0 &&
                  cleared;
    if (!cleared || shared::FileFaultAt(shared::FileStep::Remove, backup) ||
        ::rmdir(backup.c_str()) != 0)
        failures.push_back("delete the folder " + backup.string());
    return failures;
}

// Read it before RestoreGameFiles, which may put back the very file the name is taken from. The
// empty result on failure means there that no list is to be deleted.
std::string LandscapeListName(const fs::path& gameDir) {
    auto in = shared::TextReader::FromFile(
        shared::ResolvePath(GameSubFolder(gameDir, "Objects") / LandscapeObject));
    std::string name;
    if (!in || !in->SkipLine() || in->ReadString(name) != shared::ReadStatus::Ok) return {};
    return name;
}

}  // namespace quobix
