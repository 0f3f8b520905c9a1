// The channel's lines: level names that can never be paths, and the commands and
// replies built from them.
#include "shared/text/LevelChannel.h"

#include <gtest/gtest.h>

#include <string>

namespace shared {
namespace {

TEST(LevelChannelTest, OnlyShortNamesOfLettersDigitsUnderscoreAndDash) {
    struct Case {
        std::string name;
        bool ok;
    };
    // The length limit is 64: that many letters pass and 65 fail. The accented letter is two bytes
    // above 0x7F, so only ASCII letters count. The explicit length 3 keeps the zero byte inside
    // the last name; the bare literal would end at "a".
    const Case cases[] = {{"level-7_b", true},
                          {std::string(64, 'a'), true},
                          {"", false},
                          {std::string(65, 'a'), false},
                          {"..", false},
                          {"a/b", false},
                          {"a b", false},
                          {"a.b", false},
                          {"caf\xc3\xa9", false},
                          {"../x", false},
                          {"Level_3-b", true},
                          {std::string("a\0b", 3), false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsLevelName(c.name), c.ok) << c.name;
}

TEST(LevelChannelTest, CommandsAndRepliesNameTheLevel) {
    // One space joins the word and the name, which goes in unquoted; a level name holds no blanks,
    // so the line still splits clearly.
    EXPECT_EQ(LoadCommand("level3"), "load level3");
    EXPECT_EQ(LoadedReply("level3"), "loaded level3");
    EXPECT_EQ(FailedReply("level3"), "failed level3");
}

}  // namespace
}  // namespace shared
