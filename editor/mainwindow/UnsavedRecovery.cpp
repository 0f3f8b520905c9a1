/*
 * Keeps a copy of the unsaved scene on disk and brings it back after an editor has ended without
 * saving. Offer has to run first: it takes the lock, asks about the files left by gone editors and
 * sets offered_, without which StepEnded, Tick, WriteNow and Discard do nothing. After that,
 * changes are counted in pending_ until their number or their age leads to Write, while a saved
 * document leads to Remove. RecoveryText and ParseRecoveryText are the two halves of the file
 * format and have to change together.
 */
#include "editor/mainwindow/UnsavedRecovery.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>
#include <vector>

#include "editor/scene/ObjectFiles.h"
#include "shared/files/ReplaceFiles.h"
#include "shared/text/TextValues.h"

namespace quobix {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view RecoveryMagic = "Quobix unsaved scene 1";
// Four strings (magic, document, texture and material file) and six integers, one per line; a
// field added to RecoveryText has to be counted here too.
constexpr int RecoveryHeaderLines = 10;
// 256 * 2^20 = 268435456 bytes; ReadWhole refuses anything larger before it reads a byte.
constexpr std::uintmax_t MaxRecoveryBytes = std::uintmax_t{256} << 20;

fs::path AbsoluteOrEmpty(const char* folder) {
    // Null, empty and relative values all count as not set, so a relative path cannot make the
    // folder depend on the working directory.
    if (folder && *folder && fs::path(folder).is_absolute()) return folder;
    return {};
}

// The byte offset after the first `lines` lines; npos when the text has fewer.
std::size_t AfterLines(std::string_view text, int lines) {
    // For "a\nb\nc" and two lines, at goes 0, 2, 4, and 4 is where "c" begins. The last counted
    // line needs its line break, or the result is npos.
    std::size_t at = 0;
    for (int i = 0; i < lines; ++i) {
        const std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) return std::string_view::npos;
        at = end + 1;
    }
    return at;
}

std::optional<std::string> ReadWhole(const fs::path& path) {
    std::error_code ec;
    // symlink_status looks at the entry itself, so a link is refused even when it points to a
    // regular file.
    if (!fs::is_regular_file(fs::symlink_status(path, ec))) return std::nullopt;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec || size > MaxRecoveryBytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.eof() && in.fail()) return std::nullopt;
    return text;
}

// Takes the messages of reading the scene back: what they would say about its list
// files was said when the file was opened.
class RestoreQuietUi final : public Ui {
  public:
    Answer Message(std::string_view, Buttons buttons, Icon, std::string_view) override {
        // A question gets No, so that reading the scene takes no action that would need the user's
        // consent.
        return buttons == Buttons::Ok ? Answer::Ok : Answer::No;
    }
    std::optional<std::string> Input(std::string_view, std::string_view,
                                     std::string_view) override {
        return std::nullopt;
    }
    std::string FileDialog(const FileDialogRequest&) override { return {}; }
    void Busy(bool) override {}
};

// The lock file opened (made when missing, never through a link) and locked; an
// invalid descriptor when another holds it or it cannot be opened.
shared::Descriptor TakeLock(const fs::path& path) {
    // O_CLOEXEC keeps programs started by the editor from inheriting the descriptor, which would
    // hold the lock after the editor is gone.
    shared::Descriptor fd(::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    // LOCK_NB makes a lock held elsewhere an immediate failure, so the start does not wait for
    // another running editor.
    if (!fd.Valid() || ::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) return {};
    return fd;
}

}  // namespace

fs::path RecoveryFolder(const char* xdgStateHome, const char* xdgCacheHome, const char* home) {
    const fs::path homeFolder = AbsoluteOrEmpty(home);
    // With only home set to "/home/u" the result is "/home/u/.local/state/quobix". The cache
    // folder counts only when neither the state folder nor home is usable.
    fs::path folder = AbsoluteOrEmpty(xdgStateHome);
    if (folder.empty() && !homeFolder.empty()) folder = homeFolder / ".local" / "state";
    if (folder.empty()) folder = AbsoluteOrEmpty(xdgCacheHome);
    if (folder.empty()) return {};
    return folder / "quobix";
}

std::string RecoveryText(const SceneContent& scene, const DocumentState& doc) {
    const std::string object = shared::WriteObjectText(ObjectRecordsOf(scene));
    const std::string lights = shared::WriteLightsText(LightRecordsOf(scene));
    shared::TextWriter head;
    head.WriteString(RecoveryMagic);
    head.WriteString(doc.DocFile);
    head.WriteString(scene.TexFile);
    head.WriteString(scene.MatFile);
    // Four times -1 stands for "no partial read"; the parser tells it by the first value being
    // negative.
    const DocumentState::PartRead none{-1, -1, -1, -1};
    const DocumentState::PartRead& part = doc.DocPartRead ? *doc.DocPartRead : none;
    for (const int value :
         {part.polysTaken, part.polysDeclared, part.lightsTaken, part.lightsDeclared})
        head.WriteInteger(value);
    // The byte counts let the parser cut the two texts apart again, as nothing else marks where
    // the object text ends.
    head.WriteInteger(static_cast<std::int32_t>(object.size()));
    head.WriteInteger(static_cast<std::int32_t>(lights.size()));
    return head.Text() + object + lights;
}

std::optional<RecoveredScene> ParseRecoveryText(std::string_view text) {
    const std::size_t body = AfterLines(text, RecoveryHeaderLines);
    if (body == std::string_view::npos) return std::nullopt;
    // The reader gets the header lines only, so a damaged header cannot make it read on into the
    // object text.
    shared::TextReader head(text.substr(0, body));
    std::string magic;
    RecoveredScene scene;
    if (head.ReadString(magic) != shared::ReadStatus::Ok || magic != RecoveryMagic ||
        head.ReadString(scene.docFile) != shared::ReadStatus::Ok ||
        head.ReadString(scene.texFile) != shared::ReadStatus::Ok ||
        head.ReadString(scene.matFile) != shared::ReadStatus::Ok)
        return std::nullopt;
    std::int32_t values[6] = {};
    for (std::int32_t& value : values)
        if (head.ReadLong(value) != shared::ReadStatus::Ok) return std::nullopt;
    if (values[0] >= 0)
        scene.partRead = DocumentState::PartRead{values[0], values[1], values[2], values[3]};
    // The counts have to fill the rest exactly: with body at 120, 300 object bytes and 50 light
    // bytes, the text must be 470 bytes long. A file cut short or with something appended fails
    // here.
    const std::int32_t objectBytes = values[4], lightBytes = values[5];
    // A file that is not exactly what was written is not taken.
    if (objectBytes < 0 || lightBytes < 0 ||
        text.size() - body != static_cast<std::size_t>(objectBytes) + lightBytes)
        return std::nullopt;
    scene.objectText = text.substr(body, static_cast<std::size_t>(objectBytes));
    scene.lightText = text.substr(body + static_cast<std::size_t>(objectBytes));
    return scene;
}

UnsavedRecovery::UnsavedRecovery(CadModul& cad, const Services& svc, fs::path folder,
                                 std::function<double()> now, RecoveryTimes times)
    : cad_(cad), svc_(svc), folder_(std::move(folder)), now_(std::move(now)), times_(times) {
    // Without a folder both paths stay empty and Offer returns before setting offered_, which
    // keeps the other calls idle.
    if (folder_.empty()) return;
    // The process and a count within it: every editor of a process has its own.
    static std::atomic<unsigned> instances{0};
    // The first editor of process 4711 gets "unsaved-4711-0.rec", a second one in that process
    // "unsaved-4711-1.rec".
    const std::string id = std::to_string(::getpid()) + "-" + std::to_string(instances++);
    file_ = folder_ / (std::string(RecoveryPrefix) + id + std::string(RecoverySuffix));
    lockFile_ = folder_ / (std::string(RecoveryPrefix) + id + std::string(RecoveryLockSuffix));
}

UnsavedRecovery::~UnsavedRecovery() {
    if (!lock_.Valid()) return;
    std::error_code ec;
    // The lock file goes only when no scene file is left beside it. Without a valid lock_ nothing
    // is removed, since another editor may hold that file.
    if (!fs::exists(fs::symlink_status(file_, ec))) fs::remove(lockFile_, ec);
}

void UnsavedRecovery::Offer() {
    // offering_ turns away a second call that comes in while a question of the first is still
    // open; offered_ makes the offer happen once.
    if (offered_ || offering_ || folder_.empty()) return;
    offering_ = true;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    // Scenes may be private, so only the owner gets access, also when the folder existed before
    // with wider rights.
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::replace, ec);
    lock_ = TakeLock(lockFile_);
    // What gone editors left, newest first; each held while it is asked about.
    std::vector<std::pair<fs::file_time_type, fs::path>> left;
    for (const auto& entry : fs::directory_iterator(folder_, ec)) {
        const fs::path path = entry.path();
        const std::string name = path.filename().string();
        // This editor's own lock file has just been made by TakeLock and must not be taken for a
        // leftover.
        if (path == file_ || path == lockFile_ || !name.starts_with(RecoveryPrefix)) continue;
        if (name.ends_with(RecoveryLockSuffix)) {
            // The lock of a gone editor that left no scene goes.
            fs::path scene = path;
            scene.replace_extension(RecoverySuffix);
            if (!fs::exists(fs::symlink_status(scene, ec)) && TakeLock(path).Valid())
                fs::remove(path, ec);
            continue;
        }
        // A file set aside by Decide ends in ".rec.damaged" and fails this test, so it is not
        // offered again.
        if (!name.ends_with(RecoverySuffix) || !fs::is_regular_file(fs::symlink_status(path, ec)))
            continue;
        left.emplace_back(fs::last_write_time(path, ec), path);
    }
    // The pairs compare by time first, then by path, so files with equal times still come in a
    // fixed order.
    std::sort(left.begin(), left.end(), std::greater<>());
    for (const auto& [time, path] : left) {
        fs::path lockPath = path;
        lockPath.replace_extension(RecoveryLockSuffix);
        // Held until the end of this round, so that a second editor starting now cannot offer the
        // same file.
        const shared::Descriptor held = TakeLock(lockPath);
        if (!held.Valid()) continue;  // its editor still runs
        const bool taken = Decide(path);
        fs::remove(lockPath, ec);
        // One scene fits into the editor; the older files keep their locks and scenes for a later
        // start.
        if (taken) break;
    }
    offering_ = false;
    offered_ = true;
}

// While the question is open nothing touches the file: a signal then leaves it for the
// next start.
bool UnsavedRecovery::Decide(const fs::path& file) {
    std::error_code ec;
    if (svc_.ui.Message(RestoreQuestionText, Buttons::YesNo, Icon::None) != Answer::Yes) {
        fs::remove(file, ec);
        return false;
    }
    const std::optional<std::string> text = ReadWhole(file);
    const std::optional<RecoveredScene> recovered = text ? ParseRecoveryText(*text) : std::nullopt;
    if (!recovered) {
        // Kept aside for whoever wants to look.
        fs::path aside = file;
        aside += ".damaged";
        fs::rename(file, aside, ec);
        svc_.ui.Message(
            "The unsaved changes could not be read. The file was kept as " + aside.string() + ".",
            Buttons::Ok, Icon::Critical);
        return false;
    }
    // The scene is restored before the file is renamed, so the file stays on disk throughout.
    Restore(*recovered);
    // The file is this editor's now: a crash before the next write still finds it.
    fs::rename(file, file_, ec);
    present_ = !ec;
    return true;
}

void UnsavedRecovery::Restore(const RecoveredScene& recovered) {
    ++cad_.Doc.DocNumber;
    ResetInteraction(cad_.Scene, cad_.Sel, cad_.Click);
    RestoreQuietUi quiet;
    // Only the user interface is exchanged; the application and the program folder are the real
    // ones. quiet has to live as long as reading.
    const Services reading{quiet, svc_.app, svc_.ProgramFolder};
    OpenObjectText(cad_, reading, recovered.objectText, recovered.lightText, recovered.docFile);
    // The list files as the scene named them, full paths.
    cad_.Scene.TexFile = recovered.texFile;
    cad_.Scene.MatFile = recovered.matFile;
    cad_.Doc.DocFile = recovered.docFile;
    cad_.Doc.DocPartRead = recovered.partRead;
    // Has to be false, or the next StepEnded or Tick would take the scene for saved and remove its
    // file.
    cad_.Doc.Saved = false;
    cad_.View.SceneCentreValid = false;
    // The recovery file already holds exactly this scene, so nothing is waiting to be written.
    pending_ = 0;
    svc_.app.UpdateMenus();
    svc_.app.Redraw();
}

void UnsavedRecovery::StepEnded(bool changed) {
    if (!offered_) return;
    // Asked before changed, because the step that saves the scene need not change it and still has
    // to remove the file.
    if (cad_.Doc.Saved) {
        Remove();
        return;
    }
    if (!changed) return;
    // Only the first waiting change sets the time. With the default limits the 50th change writes,
    // however quickly they came.
    if (pending_++ == 0) firstPending_ = now_();
    if (pending_ >= times_.changes) Write();
}

void UnsavedRecovery::Tick() {
    if (!offered_) return;
    if (cad_.Doc.Saved) {
        Remove();
        return;
    }
    // With the default 60 seconds, a change at 100 s is written by the first tick at 160 s or
    // later; further changes do not put this off.
    if (pending_ > 0 && now_() - firstPending_ >= times_.seconds) Write();
}

bool UnsavedRecovery::WriteNow() {
    // True here means that nothing had to be written, not that a file exists.
    if (!offered_ || folder_.empty()) return true;
    if (cad_.Doc.Saved) {
        Remove();
        return true;
    }
    // Writes even when pending_ is 0, unlike Tick.
    return Write();
}

void UnsavedRecovery::Discard() {
    if (offered_) Remove();
}

bool UnsavedRecovery::Write() {
    if (folder_.empty()) return false;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    // Tried again in case Offer could not get the lock; while it is held, other editors leave the
    // file alone.
    if (!lock_.Valid()) lock_ = TakeLock(lockFile_);
    if (!shared::WriteFileAtomically(file_, RecoveryText(cad_.Scene, cad_.Doc))) {
        // pending_ is kept, so Tick tries again after a full waiting time instead of at each call.
        firstPending_ = now_();  // tried again a while later
        return false;
    }
    pending_ = 0;
    ++writes_;
    present_ = true;
    return true;
}

void UnsavedRecovery::Remove() {
    // Cleared even when there is no file, so that changes from before a save do not count towards
    // the next write.
    pending_ = 0;
    // Tick comes here again and again while the scene is saved; present_ spares the file system
    // those calls.
    if (!present_) return;
    present_ = false;
    std::error_code ec;
    fs::remove(file_, ec);
}

}  // namespace quobix
