// Reading and writing numbers in dialog boxes in the user's number format. Dialog
// models take these as functions so the Qt host can pass its locale's; the defaults
// here accept "." or "," as decimal separator and write with ".".
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "shared/text/TextValues.h"

namespace quobix {

// nullopt when the text is not a number (an empty text included).
using ParseNumber = std::function<std::optional<double>(std::string_view)>;
// The shortest text that reads back as the same Single; zero is "0", never "-0".
using FormatNumber = std::function<std::string(float)>;

// "0.5", "0,5", ".5", "-1e3" and " 2 " read; "1,000.5", "abc" and "" do not.
inline std::optional<double> ParseNumberAnyDecimal(std::string_view text) {
    std::string normal(text);
    const auto comma = normal.find(',');
    if (comma != std::string::npos) {
        // One separator only: no thousands grouping.
        if (normal.find_first_of(",.", comma + 1) != std::string::npos || normal.find('.') < comma)
            return std::nullopt;
        normal[comma] = '.';
    }
    return shared::ParseDouble(normal);
}

inline std::string FormatNumberPoint(float value) {
    return shared::FormatSingle(value);
}

}  // namespace quobix
