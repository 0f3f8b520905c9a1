/*
 * Reads and rewrites the options text line by line. Lines splits the text and EntryOf turns a line
 * into a key and a value, for both ParseOptions and WithWindowLine, so reading and rewriting agree
 * on what counts as a window line. The pieces are views into the caller's text, which must outlive
 * them. ReadOptions and WriteWindowOption add the file access around these two text functions.
 */
#include "game/play/Options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <vector>

#include "shared/files/Paths.h"
#include "shared/files/ReplaceFiles.h"
#include "shared/text/TextValues.h"

namespace bolto {

namespace {

std::filesystem::path OptionsPath(const std::filesystem::path& programFolder) {
    return shared::ResolvePath(programFolder / "Data" / OptionsFileName);
}

// The result is a view into the argument, and empty when the text is blank.
std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    // tolower is undefined for negative values, so each byte goes through unsigned char first.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The lines of the text without their line ends; a last line without one counts too.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // Blank lines are kept as empty views, so a rewrite doesn't lose them. "a\r\n\r\nb" gives "a",
    // "" and "b", while a line end at the very end adds no further line.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

struct Entry {
    std::string key;  // lower case
    std::string_view value;
};

// "key = value", a comment after ';' or '#' dropped; nullopt for other lines.
std::optional<Entry> EntryOf(std::string_view line) {
    // The comment is cut off before '=' is looked for, so "; window = 1" is no entry. "window ="
    // is one, with an empty value that Flag then refuses.
    const std::size_t comment = line.find_first_of(";#");
    if (comment != std::string_view::npos) line = line.substr(0, comment);
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    const std::string_view key = Trimmed(line.substr(0, equals));
    if (key.empty()) return std::nullopt;
    return Entry{Lower(key), Trimmed(line.substr(equals + 1))};
}

std::optional<bool> Flag(std::string_view value) {
    const std::string v = Lower(value);
    if (v == "1" || v == "true" || v == "yes" || v == "on") return true;
    if (v == "0" || v == "false" || v == "no" || v == "off") return false;
    return std::nullopt;
}

std::optional<float> Sensitivity(std::string_view value) {
    float number = 0;
    const char* end = value.data() + value.size();
    const auto [at, error] = std::from_chars(value.data(), end, number);
    // The whole value must be a number: "1.5x" and "0,5" stop before the end and are refused.
    if (error != std::errc() || at != end) return std::nullopt;
    // Written as a negated range so that NaN, which from_chars can return and which fails every
    // comparison, is refused too.
    if (!(number >= MinMouseSensitivity && number <= MaxMouseSensitivity)) return std::nullopt;
    return number;
}

}  // namespace

// Later lines override earlier ones, but a bad value changes nothing: "window = 1" followed by
// "window = maybe" leaves window true. The keys in the header must stay lower case, because they
// are compared with a lowered key.
Options ParseOptions(std::string_view text) {
    Options options;
    for (const std::string_view line : Lines(text)) {
        const std::optional<Entry> entry = EntryOf(line);
        if (!entry) continue;
        if (entry->key == WindowKey) {
            if (const auto flag = Flag(entry->value)) options.window = *flag;
        } else if (entry->key == InvertMouseKey) {
            if (const auto flag = Flag(entry->value)) options.invertMouse = *flag;
        } else if (entry->key == MouseSensitivityKey) {
            if (const auto number = Sensitivity(entry->value)) options.mouseSensitivity = *number;
        }
    }
    return options;
}

Options ReadOptions(const std::filesystem::path& programFolder) {
    const auto text = shared::ReadFileText(OptionsPath(programFolder));
    return text ? ParseOptions(*text) : Options{};
}

std::string WithWindowLine(std::string_view text, bool window) {
    const std::vector<std::string_view> lines = Lines(text);
    // Of several window lines the last is the one to change, since its value is the one
    // ParseOptions ends up with.
    std::optional<std::size_t> last;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::optional<Entry> entry = EntryOf(lines[i]);
        if (entry && entry->key == WindowKey) last = i;
    }
    const char value = window ? '1' : '0';
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string line(lines[i]);
        if (last && i == *last) {
            // Only the value changes: what stands before and after it stays.
            const std::size_t equals = line.find('=');
            const std::size_t start = line.find_first_not_of(" \t", equals + 1);
            std::size_t end = line.find_first_of(";#", equals + 1);
            if (end == std::string::npos) end = line.size();
            // The spaces before a comment don't belong to the value. In "Window=1 ; x" the end
            // moves from 9 back to 8, so just the "1" is replaced.
            while (end > equals + 1 && (line[end - 1] == ' ' || line[end - 1] == '\t'))
                --end;
            // An empty value has nothing to replace: "window = ; x" becomes "window = 1 ; x" by
            // inserting right after the '='.
            if (start == std::string::npos || start >= end)
                line.insert(equals + 1, std::string(" ") + value);
            else
                line.replace(start, end - start, 1, value);
        }
        out += line;
        // Every line is written with CR LF, even if it was read with a bare LF or without a line
        // end.
        out += "\r\n";
    }
    if (!last) out += std::string(WindowKey) + " = " + value + "\r\n";
    return out;
}

bool WriteWindowOption(const std::filesystem::path& programFolder, bool window) {
    const std::filesystem::path path = OptionsPath(programFolder);
    // Without a file yet, the empty text yields one that holds just the window line.
    const auto text = shared::ReadFileText(path);
    return shared::WriteFileAtomically(path, WithWindowLine(text.value_or(std::string()), window));
}

}  // namespace bolto
