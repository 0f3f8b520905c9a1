// Names are bytes of the 8-bit code page Windows-1252. These convert between those
// bytes and UTF-8, the form text is typed in and drawn with on Linux.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace shared {

// The Windows-1252 byte of a Unicode code point, or nullopt when the code page has none.
std::optional<unsigned char> Cp1252FromCodePoint(char32_t codePoint);

// The bytes as UTF-8; the five unassigned bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D) show as
// the C1 controls of the same number, as Windows does.
std::string Cp1252ToUtf8(std::string_view bytes);

// Splits UTF-8 into code points; a malformed sequence gives U+FFFD for its first byte.
std::u32string DecodeUtf8(std::string_view utf8);

}  // namespace shared
