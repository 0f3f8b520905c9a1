/*
 * Reads and writes text that holds one value per line, numbers plain and strings in quotes.
 * TextReader serves text in memory or a file loaded piece by piece; in both cases pos_ marks where
 * the unread part begins, and the typed reads all take their line from NextLine before parsing it.
 * A line is used up even when its value turns out bad, so reading can go on with the next one.
 * TextWriter appends the matching form with CR LF ends, which NextLine strips again.
 */
#include "shared/text/TextValues.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace shared {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

template <class T>
std::optional<T> ParseFloating(std::string_view text) {
    text = Trim(text);
    // from_chars takes no leading plus, so it is removed here. A second sign is refused, or "+-5"
    // would read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    // The whole text must be used up, which refuses "1.5x". The finite test is needed because
    // from_chars accepts "inf" and "nan".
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

// Whole numbers are read directly; anything else goes through double and is rounded, so "1e3"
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
    // Parses the original text, not t: with its first plus already gone, "++5" would pass here.
    auto value = ParseDouble(text);
    if (!value) return std::nullopt;
    const double rounded = std::nearbyint(*value);  // default mode: half to even
    // Checked before the cast, since converting a double outside the target's range is undefined.
    if (rounded < INT32_MIN || rounded > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(rounded);
}

// The range is tested after rounding, so "32767.4" is accepted and "32767.5", which rounds to
// 32768, is not.
std::optional<std::int16_t> ParseInteger(std::string_view text) {
    auto value = ParseLong(text);
    if (!value || *value < INT16_MIN || *value > INT16_MAX) return std::nullopt;
    return static_cast<std::int16_t>(*value);
}

// Without a precision to_chars gives the shortest text that reads back as the same float, such as
// 0.1.
std::string FormatSingle(float value) {
    char buffer[64];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc{}) return "0";
    return std::string(buffer, ptr);
}

TextReader::TextReader(std::string_view content) : memory_(content) {}

void TextReader::FileCloser::operator()(std::FILE* f) const {
    std::fclose(f);
}

std::optional<std::string> ReadFileText(const std::filesystem::path& path) {
    // One open, one size, one read of the whole file (more if it grew meanwhile).
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    // Closes the descriptor on every way out, including an exception from growing the string.
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    // Asked of the open descriptor, so the answer is about the very file that will be read, even
    // if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    // The extra byte leaves room for the read that meets the end: a 100-byte file fills 100 of
    // 101, and the next read returns 0 without the buffer being doubled.
    std::string content(static_cast<std::size_t>(info.st_size) + 1, '\0');
    std::size_t size = 0;
    for (;;) {
        if (size == content.size()) content.resize(content.size() * 2);
        const ssize_t got = ::read(fd, content.data() + size, content.size() - size);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        size += static_cast<std::size_t>(got);
    }
    content.resize(size);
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

// Drops the consumed front of the piece, moves the unread rest to the start and appends up to
// PieceSize bytes. With pos_ at 90 of 100 bytes, 10 are kept and new ones follow them. Views into
// the piece handed out earlier are no longer valid afterwards.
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

// May load more of the file to find out, so for a file it can invalidate the line last returned,
// although it is const.
bool TextReader::AtEnd() const {
    return Unread().empty() && !Refill();
}

// The line is a view, not a copy; when reading from a file, use it before the next call on the
// reader. One CR before the line end is dropped. Empty lines are returned as such, but a final
// line end starts no further line: "a\r\n" gives "a" and then nullopt.
std::optional<std::string_view> TextReader::NextLine() {
    // Text in memory: the line end found in one search.
    if (!file_ && pos_ < memory_.size()) {
        const char* start = memory_.data() + pos_;
        const std::size_t rest = memory_.size() - pos_;
        const void* end = std::memchr(start, '\n', rest);
        const std::size_t length =
            end ? static_cast<std::size_t>(static_cast<const char*>(end) - start) : rest;
        pos_ += end ? length + 1 : length;
        ++taken_;
        std::string_view line(start, length);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        return line;
    }
    std::size_t searched = 0;
    for (;;) {
        // Taken anew in each round, because Refill may have moved the text.
        const std::string_view rest = Unread();
        const std::size_t end = rest.find('\n', searched);
        if (end != std::string_view::npos) {
            pos_ += end + 1;
            ++taken_;
            std::string_view line = rest.substr(0, end);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            return line;
        }
        // Counted from the start of the unread rest, so it still holds after Refill moves that
        // rest, and a long line is not searched again from its beginning.
        searched = rest.size();
        if (Refill()) continue;
        // Refill moved the unread rest to the front of the piece.
        std::string_view line = Unread();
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

// On End or Bad the caller's value is left as it was.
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
    // The form the writer writes reads in one step; any other goes the long way.
    if (!line->empty() && line->front() != ' ' && line->front() != '\t' && line->front() != '+') {
        const char* end = line->data() + line->size();
        float number{};
        const auto [ptr, ec] = std::from_chars(line->data(), end, number);
        // A failed quick try is not yet an error: "1.5" followed by a blank stops short of the end
        // here and is then trimmed and accepted by ParseSingle.
        if (ec == std::errc{} && ptr == end && std::isfinite(number)) {
            value = number;
            return ReadStatus::Ok;
        }
    }
    auto parsed = ParseSingle(*line);
    if (!parsed) return ReadStatus::Bad;
    value = *parsed;
    return ReadStatus::Ok;
}

ReadStatus TextReader::ReadString(std::string& value) {
    auto line = NextLine();
    if (!line) return ReadStatus::End;
    std::string_view s = Trim(*line);
    // Blanks inside the quotes are kept and anything after the closing quote is ignored. Without a
    // closing quote the rest of the line counts; without an opening one, the trimmed line does.
    if (!s.empty() && s.front() == '"') {
        s.remove_prefix(1);
        const auto close = s.find('"');
        if (close != std::string_view::npos) s = s.substr(0, close);
    }
    value.assign(s);
    return ReadStatus::Ok;
}

namespace {

// The number's text and the line end, formatted in place.
template <class T>
std::size_t FormatLine(char (&line)[TextWriter::MaxNumberLine], T value) {
    // Two bytes are held back so that the line end fits whatever the number's length.
    auto [end, ec] = std::to_chars(line, line + sizeof line - 2, value);
    if (ec != std::errc{}) {
        line[0] = '0';
        end = line + 1;
    }
    end[0] = '\r';
    end[1] = '\n';
    return static_cast<std::size_t>(end + 2 - line);
}

}  // namespace

void TextWriter::WriteInteger(std::int32_t value) {
    char line[MaxNumberLine];
    text_.append(line, FormatLine(line, value));
}

void TextWriter::WriteSingle(float value) {
    char line[MaxNumberLine];
    text_.append(line, FormatLine(line, value));
}

// The value is written unescaped, so it must hold no quote or line feed if ReadString is to return
// it whole.
void TextWriter::WriteString(std::string_view value) {
    text_.push_back('"');
    text_.append(value);
    text_.push_back('"');
    text_.append("\r\n");
}

}  // namespace shared
