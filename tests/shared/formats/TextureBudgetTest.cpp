/*
 * Checks the running total of decoded texture bytes that decides whether one more texture fits,
 * and the list of names that did not. Take adds a size only while the sum stays within the limit,
 * and Give subtracts it again. Refuse collects names, TakeRefused hands them over, and
 * UnfittedTexturesText turns such a list into the note.
 */
#include "shared/formats/TextureBudget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shared {
namespace {

constexpr BitmapSize Side4096{4096, 4096};  // 64 MB decoded

// Sizes count four bytes a pixel: 16384 x 8191 leaves 65,536 bytes of the 512 MB, which 16384 x 1
// fills to the last byte.
TEST(TextureBudgetTest, TexturesFitUpToTheLimitExactly) {
    const struct {
        std::vector<BitmapSize> taken;
        BitmapSize next;
        bool fits;
    } cases[] = {
        {{}, Side4096, true},
        {std::vector<BitmapSize>(7, Side4096), Side4096, true},  // 512 MB exactly
        {std::vector<BitmapSize>(8, Side4096), {1, 1}, false},   // not one pixel more
        {{{16384, 8192}}, {1, 1}, false},                        // 512 MB in one
        {{{16384, 8191}}, {16384, 1}, true},
        {{}, {16384, 16384}, false},  // 1 GB alone
        {{}, {0, 5}, true},           // nothing to decode
    };
    for (const auto& c : cases) {
        TextureBudget budget;
        for (const BitmapSize& size : c.taken)
            ASSERT_TRUE(budget.Take(size));
        // A refused Take must leave the total as it was, so it is read before the call.
        const std::uint64_t before = budget.Used();
        EXPECT_EQ(budget.Take(c.next), c.fits) << c.taken.size() << " " << c.next.width;
        EXPECT_EQ(budget.Used(), before + (c.fits ? TextureBytes(c.next) : 0));
    }
}

TEST(TextureBudgetTest, AGivenTextureMakesRoomAgain) {
    TextureBudget budget(TextureBytes(Side4096) * 2);
    ASSERT_TRUE(budget.Take(Side4096));
    ASSERT_TRUE(budget.Take(Side4096));
    EXPECT_FALSE(budget.Take(Side4096));
    budget.Give(Side4096);
    EXPECT_TRUE(budget.Take(Side4096));
    EXPECT_EQ(budget.Used(), TextureBytes(Side4096) * 2);
}

TEST(TextureBudgetTest, EachRefusedNameIsListedOnceInTheOrderRefused) {
    TextureBudget budget;
    budget.Refuse("B.bmp");
    budget.Refuse("A.bmp");
    budget.Refuse("B.bmp");
    EXPECT_EQ(budget.TakeRefused(), (std::vector<std::string>{"B.bmp", "A.bmp"}));
    // Handing the list over empties it, yet the names stay remembered, so A.bmp below is not
    // listed again.
    EXPECT_TRUE(budget.TakeRefused().empty());
    budget.Refuse("A.bmp");  // refused again in the next round: told already
    budget.Refuse("C.bmp");
    EXPECT_EQ(budget.TakeRefused(), std::vector<std::string>{"C.bmp"});
}

TEST(TextureBudgetTest, TheNoteNamesTheTexturesUpToItsBound) {
    EXPECT_EQ(UnfittedTexturesText({"A.bmp", "B.bmp"}, LevelTextureBudget),
              "These textures do not fit into the 512 MB a level's textures may take and are "
              "drawn plain: A.bmp, B.bmp.");
    // With a bound of 1 only the first name is written out; the other 3 - 1 = 2 are counted.
    EXPECT_EQ(UnfittedTexturesText({"A.bmp", "B.bmp", "C.bmp"}, LevelTextureBudget, 1),
              "These textures do not fit into the 512 MB a level's textures may take and are "
              "drawn plain: A.bmp and 2 more.");
}

}  // namespace
}  // namespace shared
