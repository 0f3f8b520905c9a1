/*
 * Turns the program's arguments into a CommandLine and settles the name for a round started at
 * once. Parsing goes left to right and stops at the first bad argument; the folder is looked up on
 * disk only after the loop, so a bad argument is reported ahead of a folder that does not exist.
 * Errors travel in the result's error text, which the caller has to test before using the other
 * members.
 */
#include "game/menu/CommandLine.h"

#include <system_error>

#include "shared/text/LevelChannel.h"

namespace bolto {

namespace {

// Starts from a fresh CommandLine, so options already parsed are dropped and only the error is
// set.
CommandLine Failed(std::string message) {
    CommandLine line;
    line.error = std::move(message);
    return line;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    std::optional<std::string> folder;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--play") {
            line.play = true;
        } else if (argument == shared::FollowOption) {
            line.follow = true;
        } else if (argument == "--no-clock") {
            line.noClock = true;
        } else if (argument == "--bot-still") {
            line.botStill = true;
        } else if (argument == "--help" || argument == "-h") {
            // Parsing goes on after the help option, so a bad argument behind it still gives an
            // error.
            line.help = true;
        } else if (argument == "--folder" || argument.rfind("--folder=", 0) == 0) {
            if (folder) return Failed("bolto: --folder is given twice.\n" + std::string(UsageText));
            if (argument == "--folder") {
                if (i + 1 >= arguments.size())
                    return Failed("bolto: --folder needs a folder.\n" + std::string(UsageText));
                folder = arguments[++i];
            } else {
                // Skips the 9 characters of "--folder=", so "--folder=abc" gives "abc" and
                // "--folder=" gives an empty text, refused below.
                folder = argument.substr(9);
            }
            if (folder->empty())
                return Failed("bolto: --folder needs a folder.\n" + std::string(UsageText));
        } else {
            return Failed("bolto: unknown argument \"" + argument + "\".\n" + UsageText);
        }
    }
    if (folder) {
        std::error_code ec;
        const std::filesystem::path path = std::filesystem::absolute(*folder, ec);
        if (ec || !std::filesystem::is_directory(path, ec))
            return Failed("bolto: the game folder \"" + *folder + "\" does not exist.");
        line.folder = path.lexically_normal();
    }
    return line;
}

// Trims spaces only, then cuts: for "  Ann  " first is 2 and last is 4, which gives the 3 bytes
// "Ann". The cut counts bytes, not characters.
std::string PlayName(const std::string& stored) {
    const auto first = stored.find_first_not_of(' ');
    if (first == std::string::npos) return DefaultPlayerName;
    const auto last = stored.find_last_not_of(' ');
    return stored.substr(first, last - first + 1).substr(0, 14);
}

}  // namespace bolto
