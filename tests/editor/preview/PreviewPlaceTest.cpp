#include "editor/preview/PreviewPlace.h"

#include <gtest/gtest.h>

namespace quobix {
namespace {

TEST(PreviewPlaceTest, TheFrameKeepsItsAspectCentredInTheArea) {
    const struct {
        int frameWidth, frameHeight;
        PixelRect area, expected;
    } cases[] = {
        {640, 480, {2, 2, 1276, 600}, {2 + 238, 2, 800, 600}},  // wide view: bars left and right
        {640, 480, {0, 0, 640, 1000}, {0, 260, 640, 480}},      // tall view: bars above and below
        {640, 480, {5, 7, 320, 240}, {5, 7, 320, 240}},         // same aspect: the whole area
        {800, 600, {0, 0, 1601, 600}, {400, 0, 800, 600}},      // odd room: the extra pixel right
        {640, 480, {0, 0, 0, 100}, {}},
        {0, 480, {0, 0, 100, 100}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frameWidth << "x" << c.frameHeight << " in "
                                        << c.area.width << "x" << c.area.height);
        EXPECT_EQ(FitKeepingAspect(c.frameWidth, c.frameHeight, c.area), c.expected);
    }
}

}  // namespace
}  // namespace quobix
