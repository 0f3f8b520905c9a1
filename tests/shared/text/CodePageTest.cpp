/*
 * Checks the conversions between code points, Windows-1252 bytes and UTF-8. A table pins chosen
 * code points to their bytes, a loop sends bytes 1 to 255 to UTF-8 and back, and the last test
 * fixes how broken UTF-8 decodes. The loop relies on DecodeUtf8 and Cp1252FromCodePoint together
 * undoing Cp1252ToUtf8.
 */
#include "shared/text/CodePage.h"

#include <gtest/gtest.h>

namespace shared {
namespace {

TEST(CodePage, CodePointsToWindows1252) {
    struct Case {
        char32_t code;
        int byte;  // -1: none
    };
    for (const Case c :
         {Case{U'A', 'A'}, Case{0x7F, 0x7F}, Case{0x20AC, 0x80}, Case{0x201A, 0x82},
          Case{0x0178, 0x9F}, Case{0xA0, 0xA0}, Case{0xE9, 0xE9}, Case{0xFF, 0xFF}, Case{0x81, -1},
          Case{0x9D, -1}, Case{0x0151, -1}, Case{0x4E2D, -1}, Case{0x1F600, -1}}) {
        const auto byte = Cp1252FromCodePoint(c.code);
        // A refused code point must give an empty result, not a substitute byte. U+0081 is refused
        // even though byte 0x81 decodes to it.
        if (c.byte < 0)
            EXPECT_FALSE(byte) << std::hex << static_cast<unsigned>(c.code);
        else
            EXPECT_EQ(byte, static_cast<unsigned char>(c.byte)) << std::hex << c.byte;
    }
}

TEST(CodePage, EveryAssignedByteComesBackThroughUtf8) {
    for (int b = 1; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        const std::u32string codes = DecodeUtf8(Cp1252ToUtf8(one));
        ASSERT_EQ(codes.size(), 1u) << b;
        if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) {
            EXPECT_EQ(codes[0], static_cast<char32_t>(b));  // shown as the C1 control
            continue;
        }
        EXPECT_EQ(Cp1252FromCodePoint(codes[0]), static_cast<unsigned char>(b)) << b;
    }
    // 0xE9 becomes the two bytes C3 A9, and 0x80 is the euro sign U+20AC, which takes three.
    EXPECT_EQ(Cp1252ToUtf8("Jos\xE9 \x80"), "Jos\xC3\xA9 \xE2\x82\xAC");
}

TEST(CodePage, MalformedUtf8GivesReplacementPerBadByte) {
    EXPECT_EQ(DecodeUtf8("a\xC3"), (std::u32string{U'a', 0xFFFD}));         // cut short
    EXPECT_EQ(DecodeUtf8("\xC3(x"), (std::u32string{0xFFFD, U'(', U'x'}));  // bad follower
    EXPECT_EQ(DecodeUtf8("\xC0\xAF"), (std::u32string{0xFFFD, 0xFFFD}));    // overlong
    EXPECT_EQ(DecodeUtf8("\xED\xA0\x80"), (std::u32string(3, 0xFFFD)));     // surrogate
    EXPECT_EQ(DecodeUtf8("\xF0\x9F\x98\x80"), (std::u32string{0x1F600}));
}

}  // namespace
}  // namespace shared
