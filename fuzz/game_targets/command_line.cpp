// The game's command line: any arguments (the input split at NUL bytes) parse the same
// every time, an accepted game folder is absolute, and the name a --play round takes
// from any stored name is one the name box can hold, not blank and not starting blank.
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "game/menu/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = FuzzText(data, size);
    std::vector<std::string> arguments;
    for (std::size_t start = 0; start <= text.size() && arguments.size() < 16;) {
        const std::size_t end = std::min(text.find('\0', start), text.size());
        arguments.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    const bolto::CommandLine line = bolto::ParseCommandLine(arguments);
    const bolto::CommandLine again = bolto::ParseCommandLine(arguments);
    FUZZ_CHECK(line.error == again.error && line.play == again.play && line.help == again.help &&
               line.folder == again.folder);
    if (line.error.empty() && line.folder) FUZZ_CHECK(line.folder->is_absolute());
    for (const std::string& argument : arguments) {
        const std::string name = bolto::PlayName(argument);
        FUZZ_CHECK(!name.empty() && name.size() <= 14);
        FUZZ_CHECK(name.front() != ' ');
    }
    return 0;
}
