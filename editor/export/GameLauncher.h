// Starting the game as a program of its own with an argument list (never through a
// shell), asking whether it still runs, stopping it, and hearing how it ended. Its
// standard input takes our lines, its standard output comes back line by line. The
// Qt implementation runs on QProcess; tests use a fake that records the calls.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace quobix {

// How a started game ended.
struct GameEnd {
    int status = 0;         // the exit status
    bool crashed = false;   // killed by a signal rather than ending by itself
    std::string lastError;  // the last line it wrote to its error output, "" for none
    // The texts of its messages: the lines of its error output that begin with the
    // program's name and ": ", without that prefix, the last few in order.
    std::vector<std::string> messages;
};

// The prefix of the game's message lines on its error output.
inline constexpr const char* GameMessagePrefix = "bolto: ";
// How many of the game's last message lines are kept.
inline constexpr std::size_t KeptGameMessages = 8;

// The message texts among lines (GameEnd::messages), the last KeptGameMessages.
inline std::vector<std::string> GameMessages(const std::vector<std::string>& lines) {
    std::vector<std::string> texts;
    const std::string prefix = GameMessagePrefix;
    for (const std::string& line : lines)
        if (line.starts_with(prefix) && line.size() > prefix.size())
            texts.push_back(line.substr(prefix.size()));
    if (texts.size() > KeptGameMessages)
        texts.erase(texts.begin(), texts.end() - static_cast<std::ptrdiff_t>(KeptGameMessages));
    return texts;
}

class GameLauncher {
  public:
    using EndHandler = std::function<void(const GameEnd&)>;
    using LineHandler = std::function<void(const std::string&)>;

    // Starts program with arguments in workDir; onLine runs for each line it writes to
    // its standard output (without the line end), onEnd when it ends by itself. False,
    // with error saying why, when it did not start.
    virtual bool Start(const std::filesystem::path& program,
                       const std::vector<std::string>& arguments,
                       const std::filesystem::path& workDir, EndHandler onEnd, LineHandler onLine,
                       std::string& error) = 0;
    virtual bool Running() const = 0;
    // Writes line and a line end to the running game's standard input; false when no
    // game runs or it no longer reads.
    virtual bool Send(const std::string& line) = 0;
    // The game's message texts (see GameEnd::messages) written since the last call,
    // at most KeptGameMessages, the error output read as far as it has come.
    virtual std::vector<std::string> TakeMessages() = 0;
    // Ends the running game and waits until it is gone; its end handler is not called.
    virtual void Stop() = 0;
    virtual ~GameLauncher() = default;
};

}  // namespace quobix
