// The text value form of every data file: one value per line, lines ended by CR LF
// (CR LF or LF accepted), strings in double quotes without escaping, numbers with a
// full stop whatever the locale. Readers never throw; each read says whether the
// value was taken, could not be read (the line is consumed) or the text had ended.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace shared {

// Number parsing shared by the readers: ".5", "-.25", "0.5", "1E-03", "+2" and "1e+02" all read.
std::optional<float> ParseSingle(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
// A whole number in range; a number with a fraction is rounded half to even.
std::optional<std::int32_t> ParseLong(std::string_view text);
std::optional<std::int16_t> ParseInteger(std::string_view text);

// Shortest text that reads back as the same value ("0.5", "12", "1e-05").
std::string FormatSingle(float value);

// The whole content of a regular file; nullopt when it cannot be read.
std::optional<std::string> ReadFileText(const std::filesystem::path& path);

enum class ReadStatus { Ok, Bad, End };

// Takes one line at a time, without a copy per line: over text in memory (which must
// outlive the reader), or over a file read in pieces as far as the lines are taken, so
// a reader that stops early reads no further and holds little more than one piece.
class TextReader {
  public:
    explicit TextReader(std::string_view content);
    // nullopt when the file cannot be opened as a regular file.
    static std::optional<TextReader> FromFile(const std::filesystem::path& path);
    TextReader(TextReader&&) noexcept = default;
    TextReader& operator=(TextReader&&) noexcept = default;

    ReadStatus ReadInteger(std::int16_t& value);
    ReadStatus ReadLong(std::int32_t& value);
    ReadStatus ReadSingle(float& value);
    ReadStatus ReadString(std::string& value);
    // Skips one line; false at the end.
    bool SkipLine();

    bool AtEnd() const;
    // 1-based number of the line the next read takes.
    std::size_t LineNumber() const { return taken_ + 1; }

    // Bytes of a file piece; a line longer than this makes the piece grow.
    static constexpr std::size_t PieceSize = 64 * 1024;

  private:
    struct FileCloser {
        void operator()(std::FILE* f) const;
    };
    TextReader() = default;
    // Reads the next piece of the file behind the unread rest; false at its end.
    bool Refill() const;
    std::string_view Unread() const;
    // The line, valid until the next call.
    std::optional<std::string_view> NextLine();

    std::string_view memory_;
    std::unique_ptr<std::FILE, FileCloser> file_;
    mutable std::string piece_;  // file: bytes read and not yet taken, from pos_
    mutable std::size_t pos_ = 0;
    std::size_t taken_ = 0;
};

class TextWriter {
  public:
    void WriteInteger(std::int32_t value);  // Integer and Long alike
    void WriteSingle(float value);
    void WriteString(std::string_view value);
    const std::string& Text() const { return text_; }

  private:
    void Line(std::string_view value);
    std::string text_;
};

// Test seam of the file writer: when a fault is set, it is asked before every step
// that changes a file and that step fails when it answers true. Other code that
// copies, removes or makes files asks FileFaultAt as well, so tests can make any
// file step fail (tests run as root, where read-only folders do not stop writes).
// A trace, when set, is told every step before it is taken, those that cannot fail
// included (keeping the old file aside, folder syncs, the journal, the clean-up), so
// tests can see the order of a save and stop a process at any step of it.
enum class FileStep {
    Write,
    Replace,
    Copy,
    Remove,
    CreateFolder,
    Sync,        // a written file's data to the disk
    SyncFolder,  // a folder's entries to the disk
    Keep,        // the old file kept aside beside its target
    Journal,     // a set's journal written (path: the journal)
    Clean,       // a helper or journal removed after the set is complete
};
using FileFault = std::function<bool(FileStep step, const std::filesystem::path& path)>;
void SetFileFault(FileFault fault);  // an empty function removes the fault
bool FileFaultAt(FileStep step, const std::filesystem::path& path);
using FileTrace = std::function<void(FileStep step, const std::filesystem::path& path)>;
void SetFileTrace(FileTrace trace);  // an empty function removes the trace
void TraceFileStep(FileStep step, const std::filesystem::path& path);

// Sets a fault for the lifetime of the object.
class ScopedFileFault {
  public:
    explicit ScopedFileFault(FileFault fault) { SetFileFault(std::move(fault)); }
    ~ScopedFileFault() { SetFileFault({}); }
    ScopedFileFault(const ScopedFileFault&) = delete;
    ScopedFileFault& operator=(const ScopedFileFault&) = delete;
};

class ScopedFileTrace {
  public:
    explicit ScopedFileTrace(FileTrace trace) { SetFileTrace(std::move(trace)); }
    ~ScopedFileTrace() { SetFileTrace({}); }
    ScopedFileTrace(const ScopedFileTrace&) = delete;
    ScopedFileTrace& operator=(const ScopedFileTrace&) = delete;
};

// One file of a set: its new text, or, when copyFrom is set, a copy of that file.
struct FileContent {
    FileContent(std::filesystem::path target, std::string content = {},
                std::filesystem::path source = {})
        : path(std::move(target)), text(std::move(content)), copyFrom(std::move(source)) {}
    std::filesystem::path path;
    std::string text;
    std::filesystem::path copyFrom;
};

struct WriteOutcome {
    bool ok = true;
    std::filesystem::path failed;  // the file whose step failed
};

// All or none: every new file is written to a temporary beside its target and synced
// first; then the old files are kept aside, the temporaries renamed over the targets,
// the removals removed and the folders synced. When any step fails, every target is
// put back as it was (a file that did not exist is removed again) and the outcome
// names the file that failed. A replaced file keeps its permissions; a read-only
// target fails the set; removing a file that does not exist is no failure. A target
// that is a symbolic link is written through: the file it names is replaced and the
// link stays; a link to anything but a regular file fails before anything is made.
// A set of two or more files that all lie in the sub-folders of one program folder
// is journalled there (shared/FileSets.h), so a kill at any moment leaves, after the
// next recovery, the old set or the new one; any set left by a killed save in that
// folder is recovered first.
WriteOutcome ReplaceFiles(const std::vector<FileContent>& files,
                          const std::vector<std::filesystem::path>& removals = {});
bool WriteFilesAtomically(const std::vector<FileContent>& files);
bool WriteFileAtomically(const std::filesystem::path& path, const std::string& text);

}  // namespace shared
