// The resolutions offered: distinct sizes up to 1280 x 1024 in the order met, and
// the default resolution among them.
#include "editor/preview/ModeList.h"

#include <gtest/gtest.h>

namespace quobix {
namespace {

// The default is the last listed size whose height is at most 480: with 640 x 480 followed by 800
// x 600 it is 640 x 480. If all are higher, the first entry is taken, such as 1024 x 768, and an
// empty list falls back to 640 x 480.
TEST(ModeListTest, ListsAndDefaultsByTheRules) {
    const struct {
        const char* what;
        std::vector<DisplayMode> modes;
        std::vector<ModePair> list;
        ModePair defaultMode;
    } cases[] = {
        {"depths and a large mode",
         {{640, 480, 16}, {640, 480, 32}, {800, 600, 16}, {1600, 1200, 32}},
         {{640, 480}, {800, 600}},
         {640, 480}},
        {"the last with height up to 480",
         {{320, 200, 16},
          {320, 240, 16},
          {512, 384, 16},
          {640, 400, 16},
          {640, 480, 16},
          {800, 600, 16}},
         {{320, 200}, {320, 240}, {512, 384}, {640, 400}, {640, 480}, {800, 600}},
         {640, 480}},
        {"all higher than 480",
         {{1024, 768, 32}, {800, 600, 32}, {1280, 1024, 32}},
         {{1024, 768}, {800, 600}, {1280, 1024}},
         {1024, 768}},
        {"limits inclusive, one pixel above refused",
         {{1281, 1024, 32}, {1280, 1025, 32}, {1280, 1024, 32}, {1280, 1024, 16}},
         {{1280, 1024}},
         {1280, 1024}},
        {"a duplicate after others keeps the first place",
         {{800, 600, 16}, {640, 480, 16}, {800, 600, 32}},
         {{800, 600}, {640, 480}},
         {640, 480}},
        {"sizes that are no sizes", {{0, 0, 32}, {-640, 480, 32}}, {}, {640, 480}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto list = BuildModeList(c.modes);
        // Compared in order, so a size met again with another colour depth must neither appear
        // twice nor move.
        EXPECT_EQ(list, c.list);
        // The default is picked from the filtered list, so a refused size such as 1281 x 1024
        // can't become it.
        EXPECT_EQ(DefaultResolution(list), c.defaultMode);
    }
}

TEST(ModeListTest, EntryText) {
    EXPECT_EQ(ModeText({640, 480}), "640 x 480");
    EXPECT_EQ(ModeText({1280, 1024}), "1280 x 1024");
}

}  // namespace
}  // namespace quobix
