// The text value form of every data file: one value per line, lines ended by CR LF
// (CR LF or LF accepted), strings in double quotes without escaping, numbers with a
// full stop whatever the locale. Readers never throw; each read says whether the
// value was taken, could not be read (the line is consumed) or the text had ended.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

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

// Appends one value per line to a text; room for the expected length can be taken in
// advance, and the finished text is handed on without a copy (Take).
class TextWriter {
  public:
    TextWriter() = default;
    explicit TextWriter(std::size_t reserve) { text_.reserve(reserve); }
    void WriteInteger(std::int32_t value);  // Integer and Long alike
    void WriteSingle(float value);
    void WriteString(std::string_view value);
    const std::string& Text() const { return text_; }
    std::string Take() { return std::move(text_); }

    // Longest line of WriteInteger and WriteSingle, line end included.
    static constexpr std::size_t MaxNumberLine = 18;

  private:
    std::string text_;
};

}  // namespace shared
