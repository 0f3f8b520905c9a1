// The game's Data/Options.ini: any text reads as options within their ranges, and the
// text with its window line set reads back with that window choice and every other
// option as it was.
#include <string>

#include "FuzzCheck.h"
#include "game/play/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = FuzzText(data, size);
    const bolto::Options options = bolto::ParseOptions(text);
    FUZZ_CHECK(options.mouseSensitivity >= bolto::MinMouseSensitivity &&
               options.mouseSensitivity <= bolto::MaxMouseSensitivity);
    for (const bool window : {false, true}) {
        const bolto::Options again = bolto::ParseOptions(bolto::WithWindowLine(text, window));
        FUZZ_CHECK(again.window == window);
        FUZZ_CHECK(again.mouseSensitivity == options.mouseSensitivity);
        FUZZ_CHECK(again.invertMouse == options.invertMouse);
    }
    return 0;
}
