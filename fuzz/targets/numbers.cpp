// The number forms every reader shares: a value read once reads back bit for bit from
// its written text, an Integer is a Long in range, and a quoted string reads back.
#include <bit>
#include <cmath>

#include "FuzzCheck.h"
#include "shared/text/TextValues.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = FuzzText(data, size);

    if (const auto single = shared::ParseSingle(text)) {
        FUZZ_CHECK(std::isfinite(*single));
        const auto again = shared::ParseSingle(shared::FormatSingle(*single));
        FUZZ_CHECK(again &&
                   std::bit_cast<std::uint32_t>(*again) == std::bit_cast<std::uint32_t>(*single));
    }
    const auto whole = shared::ParseLong(text);
    const auto integer = shared::ParseInteger(text);
    FUZZ_CHECK(integer.has_value() == (whole && *whole >= INT16_MIN && *whole <= INT16_MAX));
    if (integer) FUZZ_CHECK(*integer == *whole);
    if (whole) FUZZ_CHECK(shared::ParseLong(std::to_string(*whole)) == whole);

    // One line through the writer and the reader.
    if (text.find_first_of("\"\r\n") == std::string_view::npos) {
        shared::TextWriter out;
        out.WriteString(text);
        shared::TextReader in(out.Text());
        std::string read;
        FUZZ_CHECK(in.ReadString(read) == shared::ReadStatus::Ok);
        // The reader trims blanks around a quoted string's line, not inside the quotes.
        FUZZ_CHECK(read == text);
        FUZZ_CHECK(in.AtEnd());
    }
    return 0;
}
