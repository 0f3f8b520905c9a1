// The digest a journal records: the same for the same bytes however they arrive in
// pieces, different for other bytes or another length, and read back from its text.
#include "shared/files/ContentDigest.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace shared {
namespace {

// Repeatable test data that depends on position and seed. i * 131 alone would repeat after 256
// bytes; adding i >> 5 shifts the values so that later stretches differ and a mixed-up order can
// be noticed.
std::string Bytes(std::size_t n, unsigned seed) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>((i * 131 + seed * 7 + (i >> 5)) & 0xff);
    return s;
}

TEST(ContentDigestTest, PiecesOfAnySizeGiveTheDigestOfTheWhole) {
    const std::string text = Bytes(1000, 1);
    const Digest whole = DigestOf(text);
    EXPECT_EQ(whole.size, 1000);
    // The sizes lie on and around 32 and 64, with single bytes and one large piece as extremes.
    // Most do not divide 1000, so the last piece is shorter: with 999 it is one byte.
    for (const std::size_t piece : {1u, 3u, 31u, 32u, 33u, 64u, 999u}) {
        DigestBuilder builder;
        for (std::size_t at = 0; at < text.size(); at += piece)
            builder.Add(std::string_view(text).substr(at, piece));
        EXPECT_EQ(builder.Result(), whole) << piece;
    }
}

TEST(ContentDigestTest, AnyChangedByteOrLengthGivesAnotherHash) {
    const std::string text = Bytes(100, 2);
    // The set collects the hashes seen so far, and an insert fails on a repeat. Each variant is
    // thus compared with the original and with the earlier variants too.
    std::set<std::uint64_t> hashes{DigestOf(text).hash};
    for (std::size_t i = 0; i < text.size(); ++i)
        for (const unsigned char bit : {1u, 0x80u}) {
            std::string other = text;
            other[i] = static_cast<char>(other[i] ^ bit);
            EXPECT_TRUE(hashes.insert(DigestOf(other).hash).second) << i;
        }
    // These texts hold nothing but zero bytes, so only their length, from 0 to 69, can tell them
    // apart.
    for (std::size_t n = 0; n < 70; ++n)
        EXPECT_TRUE(hashes.insert(DigestOf(std::string(n, '\0')).hash).second) << n;
}

TEST(ContentDigestTest, TheTextFormReadsBack) {
    const Digest d = DigestOf(Bytes(77, 3));
    EXPECT_EQ(DigestFromText(DigestText(d)), d);
    // Malformed text gives a digest that is not Known, and an empty digest is written as empty
    // text.
    EXPECT_FALSE(DigestFromText("12:abc").Known());
    EXPECT_EQ(DigestText(Digest{}), "");
}

}  // namespace
}  // namespace shared
