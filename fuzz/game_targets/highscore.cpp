// The game's highscore file: any bytes read as five entries whose names fit their
// record, and the table written again reads back the same.
#include <string>

#include "FuzzCheck.h"
#include "game/play/Highscore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const bolto::HighscoreTable table = bolto::ParseHighscore(bytes);
    for (const auto& entry : table)
        FUZZ_CHECK(entry.name.size() <= bolto::MaxNameLength);
    const std::string written = bolto::HighscoreBytes(table);
    FUZZ_CHECK(written.size() == 10 * bolto::HighscoreRecord);
    FUZZ_CHECK(bolto::ParseHighscore(written) == table);
    return 0;
}
