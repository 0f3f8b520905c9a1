#include "game/play/KeyLatch.h"

#include <gtest/gtest.h>

#include "game/play/Menu.h"

namespace bolto {
namespace {

KeyState With(std::initializer_list<int> down) {
    KeyState keys{};
    for (int code : down)
        keys[static_cast<std::size_t>(code)] = 0x80;
    return keys;
}

TEST(KeyLatchTest, ATapBetweenTwoReadsCountsForTheNextReadOnly) {
    KeyLatch latch;
    latch.Down(KeyEscape);  // down and up again before the read
    EXPECT_TRUE(IsKeyDown(latch.Read(KeyState{}), KeyEscape));
    EXPECT_FALSE(IsKeyDown(latch.Read(KeyState{}), KeyEscape));
}

TEST(KeyLatchTest, HeldKeysAndOtherKeysAreAsTheStateSays) {
    KeyLatch latch;
    latch.Down(KeyUp);
    const KeyState read = latch.Read(With({KeyUp, KeyLeft}));
    EXPECT_TRUE(IsKeyDown(read, KeyUp));
    EXPECT_TRUE(IsKeyDown(read, KeyLeft));
    EXPECT_FALSE(IsKeyDown(read, KeyDown));
    // Still held at the next read, without a new key-down.
    EXPECT_TRUE(IsKeyDown(latch.Read(With({KeyUp})), KeyUp));
}

TEST(KeyLatchTest, CodesOutsideTheTableAreIgnored) {
    KeyLatch latch;
    for (int code : {-1, 0, 256, 1000})
        latch.Down(code);
    EXPECT_EQ(latch.Read(KeyState{}), KeyState{});
}

// A tap of Down on the menu moves the selection once, as a held key does.
TEST(KeyLatchTest, AMenuTapMovesTheSelectionOnce) {
    KeyLatch latch;
    MainMenu menu;
    latch.Down(KeyDown);
    EXPECT_EQ(menu.Step(latch.Read(KeyState{})), -1);
    EXPECT_EQ(menu.selected, 1);
    menu.Step(latch.Read(KeyState{}));
    EXPECT_EQ(menu.selected, 1);
    latch.Down(KeyDown);
    menu.Step(latch.Read(KeyState{}));
    EXPECT_EQ(menu.selected, 2);
}

}  // namespace
}  // namespace bolto
