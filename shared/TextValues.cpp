/*
 * Turns lines of text into numbers and strings and back, and replaces a set of files as one
 * change. TextReader takes lines through NextLine and its Read calls hand them to the Parse
 * functions; TextWriter gathers lines in memory for a later write. ReplaceFiles depends on the
 * order of its three steps: temporaries beside the targets, old files kept aside, then renames and
 * removals. It records how far each target got, so that Undo can work back from a failure. The
 * fault set by SetFileFault is shared state that these steps ask.
 */
#include "TextValues.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

#include <unistd.h>

#include "shared/Paths.h"

namespace shared {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// from_chars does the reading, whatever the locale, but takes no leading plus, so one is dropped
// here. It does take a minus, so without the check behind the plus "+-2" would read as -2.
template <class T>
std::optional<T> ParseFloating(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    // The number must reach the end of the text, so "12x" fails. from_chars also reads "inf" and
    // "nan", which the finite check refuses.
    if (ec != std::errc{} || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::optional<float> ParseSingle(std::string_view text) {
    return ParseFloating<float>(text);
}
std::optional<double> ParseDouble(std::string_view text) {
    return ParseFloating<double>(text);
}

// Tries a plain whole number first and falls back to a double for a fraction or an exponent: "1E3"
// gives 1000, "2.5" gives 2 and "3.5" gives 4.
std::optional<std::int32_t> ParseLong(std::string_view text) {
    std::string_view t = Trim(text);
    if (!t.empty() && t.front() == '+') {
        t.remove_prefix(1);
        if (!t.empty() && t.front() == '-') return std::nullopt;
    }
    std::int32_t whole{};
    const char* end = t.data() + t.size();
    auto [ptr, ec] = std::from_chars(t.data(), end, whole);
    if (ec == std::errc{} && ptr == end && !t.empty()) return whole;
    auto value = ParseDouble(text);
    if (!value) return std::nullopt;
    const double rounded = std::nearbyint(*value);  // default mode: half to even
    // Must come before the cast, which is undefined out of range. "2147483648" overflows the first
    // try, reads as a double and ends here.
    if (rounded < INT32_MIN || rounded > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(rounded);
}

// The range is checked after rounding: "32766.5" gives 32766, while "32767.5" becomes 32768 and is
// refused.
std::optional<std::int16_t> ParseInteger(std::string_view text) {
    auto value = ParseLong(text);
    if (!value || *value < INT16_MIN || *value > INT16_MAX) return std::nullopt;
    return static_cast<std::int16_t>(*value);
}

std::string FormatSingle(float value) {
    char buffer[64];
    // to_chars writes no terminating zero, so the string is built up to ptr.
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc{}) return "0";
    return std::string(buffer, ptr);
}

TextReader::TextReader(std::string_view content) : memory_(content) {}

void TextReader::FileCloser::operator()(std::FILE* f) const {
    std::fclose(f);
}

std::optional<std::string> ReadFileText(const std::filesystem::path& path) {
    std::error_code ec;
    // Opening a folder can succeed and opening a pipe can wait for a writer, so the type is
    // checked first.
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // The extra parentheses keep this from being parsed as a function declaration.
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return content;
}

std::optional<TextReader> TextReader::FromFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    TextReader reader;
    reader.file_.reset(std::fopen(path.c_str(), "rb"));
    if (!reader.file_) return std::nullopt;
    return reader;
}

// Drops the taken bytes, moves the unread rest to the front and reads up to PieceSize bytes behind
// it. Views into the piece, such as the last line, are invalid afterwards. It is const because
// AtEnd needs it, hence the mutable piece_ and pos_.
bool TextReader::Refill() const {
    if (!file_) return false;
    piece_.erase(0, pos_);
    pos_ = 0;
    const std::size_t kept = piece_.size();
    piece_.resize(kept + PieceSize);
    const std::size_t got = std::fread(piece_.data() + kept, 1, PieceSize, file_.get());
    piece_.resize(kept + got);
    return got > 0;
}

std::string_view TextReader::Unread() const {
    if (file_) return std::string_view(piece_).substr(pos_);
    return memory_.substr(pos_);
}

// Over a file, an empty rest may just mean that the piece is used up, so this can read the next
// one.
bool TextReader::AtEnd() const {
    return Unread().empty() && !Refill();
}

// Looks for a line end in the unread rest and refills until one is found or the input ends. The
// line is a view, not a copy, and loses one carriage return at its end.
std::optional<std::string_view> TextReader::NextLine() {
    std::size_t searched = 0;
    for (;;) {
        const std::string_view rest = Unread();
        const std::size_t end = rest.find('\n', searched);
        if (end != std::string_view::npos) {
            // For "1\r\n2" end is 2, so pos_ moves to 3 and the line becomes "1" below.
            pos_ += end + 1;
            ++taken_;
            std::string_view line = rest.substr(0, end);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            return line;
        }
        // The rest keeps its beginning through Refill, so this offset stays right and a long line
        // is not searched again from its start.
        searched = rest.size();
        if (Refill()) continue;
        // Refill moved the unread rest to the front of the piece.
        std::string_view line = Unread();
        // Text that closes with a line end gives no extra empty line.
        if (line.empty()) return std::nullopt;
        // The last line has no line end.
        pos_ += line.size();
        ++taken_;
        if (line.back() == '\r') line.remove_suffix(1);
        return line;
    }
}

bool TextReader::SkipLine() {
    return NextLine().has_value();
}

// The line is taken before it is parsed, so after Bad the next read goes on with the following
// line. value is written only on Ok.
ReadStatus TextReader::ReadInteger(std::int16_t& value) {
    auto line = NextLine();
    if (!line) return ReadStatus::End;
    auto parsed = ParseInteger(*line);
    if (!parsed) return ReadStatus::Bad;
    value = *parsed;
    return ReadStatus::Ok;
}

ReadStatus TextReader::ReadLong(std::int32_t& value) {
    auto line = NextLine();
    if (!line) return ReadStatus::End;
    auto parsed = ParseLong(*line);
    if (!parsed) return ReadStatus::Bad;
    value = *parsed;
    return ReadStatus::Ok;
}

ReadStatus TextReader::ReadSingle(float& value) {
    auto line = NextLine();
    if (!line) return ReadStatus::End;
    auto parsed = ParseSingle(*line);
    if (!parsed) return ReadStatus::Bad;
    value = *parsed;
    return ReadStatus::Ok;
}

// Never Bad: an unquoted line is taken trimmed, a missing closing quote takes the rest, and text
// behind the closing quote is dropped. An empty line gives an empty string. The value is copied
// because the line's view ends with the next read.
ReadStatus TextReader::ReadString(std::string& value) {
    auto line = NextLine();
    if (!line) return ReadStatus::End;
    std::string_view s = Trim(*line);
    if (!s.empty() && s.front() == '"') {
        s.remove_prefix(1);
        const auto close = s.find('"');
        if (close != std::string_view::npos) s = s.substr(0, close);
    }
    value.assign(s);
    return ReadStatus::Ok;
}

void TextWriter::Line(std::string_view value) {
    text_.append(value);
    text_.append("\r\n");
}

void TextWriter::WriteInteger(std::int32_t value) {
    Line(std::to_string(value));
}
void TextWriter::WriteSingle(float value) {
    Line(FormatSingle(value));
}

// ReadString stops at the first quote inside, so a"b would come back as a.
void TextWriter::WriteString(std::string_view value) {
    text_.push_back('"');
    text_.append(value);
    text_.push_back('"');
    text_.append("\r\n");
}

namespace {

namespace fs = std::filesystem;

// A static inside a function is made on first use, whatever the order in which other statics are
// set up.
FileFault& CurrentFault() {
    static FileFault fault;
    return fault;
}

fs::path Beside(const fs::path& target, const char* suffix) {
    auto path = target;
    path += suffix;
    return path;
}

// A target without any write permission (or one this user may not write) is
// read-only: saving must fail rather than rename a new file over it.
bool IsReadOnly(const fs::path& target) {
    std::error_code ec;
    const fs::file_status status = fs::status(target, ec);
    // A target that does not exist yet can still be created.
    if (ec || !fs::exists(status)) return false;
    const fs::perms writeBits =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    // Both tests are needed: access lets root write a file without any write bit, and the bits
    // alone do not tell whether this user may write.
    return (status.permissions() & writeBits) == fs::perms::none ||
           ::access(target.c_str(), W_OK) != 0;
}

// Never write through or remove a folder or link that stands in a helper file's place.
bool FreeForHelper(const fs::path& helper) {
    std::error_code ec;
    // Looks at the link itself; status would follow it and accept a link to a regular file.
    const auto status = fs::symlink_status(helper, ec);
    return !fs::exists(status) || fs::is_regular_file(status);
}

bool WriteWhole(const fs::path& path, const std::string& text) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // Buffered bytes may fail to reach the file only at the flush or the close, so both results
    // count. Each call stands before "&& ok" so that it runs even after an earlier failure.
    ok = (std::fflush(f) == 0) && ok;
    ok = (std::fclose(f) == 0) && ok;
    return ok;
}

// Fills temp from the text or from copyFrom. The fault is asked about the target, not the
// temporary. A temporary left from before is overwritten.
bool MakeTemporary(const FileContent& file, const fs::path& temp) {
    std::error_code ec;
    if (file.copyFrom.empty()) {
        if (FileFaultAt(FileStep::Write, file.path)) return false;
        return WriteWhole(temp, file.text);
    }
    if (FileFaultAt(FileStep::Copy, file.path)) return false;
    if (!fs::is_regular_file(file.copyFrom, ec)) return false;
    return fs::copy_file(file.copyFrom, temp, fs::copy_options::overwrite_existing, ec) && !ec;
}

// Keeps the old target under `aside` while the target itself stays in place.
bool KeepAside(const fs::path& target, const fs::path& aside) {
    std::error_code ec;
    // A hard link cannot be made over an existing name. Once made, it still names the old file
    // after a rename replaces the target; where links are not possible, a copy serves instead.
    fs::remove(aside, ec);
    fs::create_hard_link(target, aside, ec);
    if (!ec) return true;
    ec.clear();
    return fs::copy_file(target, aside, fs::copy_options::overwrite_existing, ec) && !ec;
}

// One target of a set and how far its change went.
struct Change {
    fs::path target;
    fs::path temp;  // empty for a removal
    bool existed = false;
    bool done = false;
};

// Takes back finished changes, last one first. The rename puts the old file over the new one and
// uses up the ".~old" name; a target that did not exist before is removed.
void Undo(std::vector<Change>& changes) {
    std::error_code ec;
    for (auto it = changes.rbegin(); it != changes.rend(); ++it) {
        if (!it->done) continue;
        if (it->existed)
            fs::rename(Beside(it->target, ".~old"), it->target, ec);
        else
            fs::remove(it->target, ec);
    }
}

}  // namespace

void SetFileFault(FileFault fault) {
    CurrentFault() = std::move(fault);
}

bool FileFaultAt(FileStep step, const fs::path& path) {
    const FileFault& fault = CurrentFault();
    return fault && fault(step, path);
}

// Example: two existing targets, and the second rename fails. The first is done, so its ".~old"
// goes back over it; the second still holds its old file, so just its helpers are removed.
WriteOutcome ReplaceFiles(const std::vector<FileContent>& requested,
                          const std::vector<fs::path>& removals) {
    std::error_code ec;
    // A symbolic link stays a link: the file it names is replaced.
    std::vector<FileContent> files;
    files.reserve(requested.size());
    for (const auto& file : requested) {
        files.emplace_back(ThroughLinks(file.path), file.text, file.copyFrom);
        // Nothing has been made yet, so fail is not needed. The path named is the one the caller
        // gave.
        if (files.back().path.empty()) return WriteOutcome{false, file.path};
    }
    std::vector<Change> changes;
    std::vector<fs::path> temps;  // the temporaries this call made
    // Undo must run first, since it needs the ".~old" files. The last loop then removes those of
    // unfinished changes, whose targets were never replaced.
    auto fail = [&](const fs::path& failed) {
        Undo(changes);
        for (const auto& temp : temps)
            fs::remove(temp, ec);
        for (const auto& change : changes)
            if (change.existed && !change.done) fs::remove(Beside(change.target, ".~old"), ec);
        return WriteOutcome{false, failed};
    };

    // 1. Every new file complete beside its target.
    for (const auto& file : files) {
        const auto temp = Beside(file.path, ".~saving");
        if (IsReadOnly(file.path) || !FreeForHelper(temp)) return fail(file.path);
        // Noted before it is written, so that fail also removes a half-written temporary.
        temps.push_back(temp);
        if (!MakeTemporary(file, temp)) return fail(file.path);
        // The replaced file keeps its permissions (a private file stays private).
        const auto old = fs::status(file.path, ec);
        // Set before the rename, so the new file has the old permissions from the moment it takes
        // the target's name.
        if (!ec && fs::is_regular_file(old)) fs::permissions(temp, old.permissions(), ec);
        changes.push_back({file.path, temp});
    }
    for (const auto& path : removals) {
        if (IsReadOnly(path)) return fail(path);
        changes.push_back({path, {}});
    }

    // 2. The old files kept aside; the targets stay in place.
    for (auto& change : changes) {
        // Removals were not resolved through links above, so a link among them is seen as a link
        // here and fails the set.
        const auto status = fs::symlink_status(change.target, ec);
        if (!fs::exists(status)) continue;
        if (!fs::is_regular_file(status) || !FreeForHelper(Beside(change.target, ".~old")))
            return fail(change.target);
        if (!KeepAside(change.target, Beside(change.target, ".~old"))) return fail(change.target);
        // Set only once the old file is kept, because Undo and fail take it to mean that ".~old"
        // belongs to this call.
        change.existed = true;
    }

    // 3. The new files in place, the removals gone; any failure puts everything back.
    for (auto& change : changes) {
        if (!change.temp.empty()) {
            if (FileFaultAt(FileStep::Replace, change.target)) return fail(change.target);
            // The temporary lies in the target's own folder, so this is a plain rename that
            // replaces the target in one step.
            fs::rename(change.temp, change.target, ec);
            if (ec) return fail(change.target);
        } else if (change.existed) {
            if (FileFaultAt(FileStep::Remove, change.target)) return fail(change.target);
            // remove returns false when the file has vanished since step 2, and that counts as a
            // failure too.
            if (!fs::remove(change.target, ec) || ec) return fail(change.target);
        }
        change.done = true;
    }
    // The set is complete by now, so a helper that cannot be removed does not change the outcome.
    for (const auto& change : changes)
        if (change.existed) fs::remove(Beside(change.target, ".~old"), ec);
    return {};
}

bool WriteFilesAtomically(const std::vector<FileContent>& files) {
    return ReplaceFiles(files).ok;
}

bool WriteFileAtomically(const std::filesystem::path& path, const std::string& text) {
    return WriteFilesAtomically({{path, text}});
}

}  // namespace shared
