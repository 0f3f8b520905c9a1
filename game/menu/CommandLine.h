// The game's command line: `--folder <folder>` takes every game file (Data/, Objects/,
// Textures/, Materials/) from that folder instead of the program's own, `--play` goes
// straight into a round with the stored name and resolution, `--follow` reads level
// commands from standard input, `--no-clock` and `--bot-still` are testing aids.
// Parsed without a toolkit; a bad command line gives one message for standard error.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "shared/formats/SettingFile.h"

namespace bolto {

inline constexpr const char* UsageText =
    "usage: bolto [--folder <game folder>] [--play] [--follow] [--no-clock] [--bot-still]";
// --help: the usage and a line for each option.
inline constexpr const char* HelpText =
    "usage: bolto [--folder <game folder>] [--play] [--follow] [--no-clock] [--bot-still]\n"
    "  --folder <folder>  take the game's files from that folder\n"
    "  --play             start a round at once, with the stored name and resolution\n"
    "  --follow           read level commands from standard input (\"load <name>\" loads\n"
    "                     <folder>/levels/<name> into the running game)\n"
    "  --no-clock         start every round with the clock stopped; Escape ends it\n"
    "  --bot-still        hold the bot still\n"
    "  -h, --help         show this text";
using shared::DefaultPlayerName;

struct CommandLine {
    std::optional<std::filesystem::path> folder;  // absolute, an existing folder
    bool play = false;
    bool follow = false;
    bool noClock = false;
    bool botStill = false;
    bool help = false;  // --help or -h: HelpText on standard output, nothing else
    std::string error;  // not empty: print it on standard error and end with 2
};

// The arguments after the program's name.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The name for a round started with --play: the stored one, cut to the name box's 14
// bytes, or DefaultPlayerName when it is blank.
std::string PlayName(const std::string& stored);

}  // namespace bolto
