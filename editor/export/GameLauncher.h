// Starting the game as a program of its own with an argument list (never through a
// shell), asking whether it still runs, stopping it, and hearing how it ended. The
// Qt implementation runs on QProcess; tests use a fake that records the calls.
#pragma once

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
};

class GameLauncher {
  public:
    using EndHandler = std::function<void(const GameEnd&)>;

    // Starts program with arguments in workDir; onEnd runs when it ends by itself.
    // False, with error saying why, when it did not start.
    virtual bool Start(const std::filesystem::path& program,
                       const std::vector<std::string>& arguments,
                       const std::filesystem::path& workDir, EndHandler onEnd,
                       std::string& error) = 0;
    virtual bool Running() const = 0;
    // Ends the running game and waits until it is gone; its end handler is not called.
    virtual void Stop() = 0;
    virtual ~GameLauncher() = default;
};

}  // namespace quobix
