/*
 * Converts between Windows-1252 bytes, Unicode code points and UTF-8. The code page and Unicode
 * share their numbers except in 0x80 to 0x9F, so both directions pass other values straight
 * through and consult the table High for that range alone. DecodeUtf8 yields the code points that
 * Cp1252FromCodePoint takes one at a time.
 */
#include "shared/text/CodePage.h"

#include <array>

namespace shared {

namespace {

// Code points of the bytes 0x80 ... 0x9F; 0 where the code page leaves the byte unassigned.
constexpr std::array<char32_t, 32> High{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Three bytes are enough, as the largest code point passed in comes from High and is below
// 0x10000. The euro sign, 0x20AC, becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::optional<unsigned char> Cp1252FromCodePoint(char32_t codePoint) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<unsigned char>(codePoint);
    for (std::size_t i = 0; i < High.size(); ++i)
        if (High[i] != 0 && High[i] == codePoint) return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

std::string Cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    for (const char ch : bytes) {
        // Plain char may be signed, and a negative value would spoil the comparisons and the table
        // index.
        const auto b = static_cast<unsigned char>(ch);
        char32_t c = b;
        if (b >= 0x80 && b < 0xA0 && High[b - 0x80] != 0) c = High[b - 0x80];
        AppendUtf8(out, c);
    }
    return out;
}

std::u32string DecodeUtf8(std::string_view utf8) {
    std::u32string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        // Stays -1 for a byte that cannot begin a sequence, such as a stray continuation byte.
        int extra = -1;
        char32_t c = 0;
        if (b < 0x80) {
            extra = 0;
            c = b;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1;
            c = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            c = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            c = b & 0x07;
        }
        bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < utf8.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (next & 0x3F);
        }
        // Overlong forms and surrogates are malformed too.
        static constexpr std::array<char32_t, 4> Least{0, 0x80, 0x800, 0x10000};
        // Testing ok first keeps extra within 0 to 3 for the index. C0 AF decodes to 0x2F, below
        // the 0x80 that two bytes must reach, and is refused.
        if (ok && (c < Least[static_cast<std::size_t>(extra)] || c > 0x10FFFF ||
                   (c >= 0xD800 && c <= 0xDFFF)))
            ok = false;
        if (!ok) {
            out += char32_t{0xFFFD};
            // Only one byte is skipped, so a good character after a broken lead byte survives: E2
            // 41 gives U+FFFD and then A.
            ++i;
            continue;
        }
        out += c;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

}  // namespace shared
