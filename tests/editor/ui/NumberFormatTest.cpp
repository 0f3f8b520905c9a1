/*
 * Checks that number input accepts either a full stop or a comma as the decimal separator and that
 * output uses the full stop.
 */
#include "editor/ui/NumberFormat.h"

#include <gtest/gtest.h>

namespace quobix {
namespace {

TEST(NumberFormatTest, ReadsEitherDecimalSeparator) {
    struct Case {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"90", 90},
        {" 1.5 ", 1.5},
        {"1,5", 1.5},
        {"-45", -45},
        {".5", 0.5},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1,2.5", std::nullopt},
        {"1,2,3", std::nullopt},
        {"inf", std::nullopt},
    };
    // A text counts only as a whole: "12abc" is not read as 12, and a second separator of either
    // kind makes it invalid.
    for (const Case& c : cases)
        EXPECT_EQ(ParseNumberAnyDecimal(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberFormatTest, WritesWithAFullStop) {
    EXPECT_EQ(FormatNumberPoint(0.5f), "0.5");
    // A whole number is written without separator or zeros after it.
    EXPECT_EQ(FormatNumberPoint(-2.0f), "-2");
}

}  // namespace
}  // namespace quobix
