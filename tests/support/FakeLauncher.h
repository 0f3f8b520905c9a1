// A game launcher for tests: records every start (program, arguments, folder), stop and
// line sent, answers Running from a flag, lets the test answer on the game's output
// and end the game with a status and its error lines.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "editor/export/GameLauncher.h"

namespace quobix::test {

class FakeLauncher : public GameLauncher {
  public:
    struct Started {
        std::filesystem::path program;
        std::vector<std::string> arguments;
        std::filesystem::path workDir;
    };
    std::vector<Started> starts;
    std::vector<std::string> calls;  // "start", "stop", "send <line>" in order
    std::vector<std::string> sent;   // the lines sent to the running game
    bool running = false;
    bool failStart = false;
    bool failSend = false;  // the game no longer reads its input
    EndHandler onEnd;
    LineHandler onLine;
    std::vector<std::string> messages;  // message texts written since the last take

    bool Start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
               const std::filesystem::path& workDir, EndHandler end, LineHandler line,
               std::string& error) override {
        calls.push_back("start");
        if (failStart) {
            error = "No such file or directory";
            return false;
        }
        starts.push_back({program, arguments, workDir});
        onEnd = std::move(end);
        onLine = std::move(line);
        running = true;
        return true;
    }
    bool Running() const override { return running; }
    bool Send(const std::string& line) override {
        calls.push_back("send " + line);
        if (!running || failSend) return false;
        sent.push_back(line);
        return true;
    }
    void Stop() override {
        calls.push_back("stop");
        running = false;
        onEnd = {};
        onLine = {};
    }
    std::vector<std::string> TakeMessages() override { return std::exchange(messages, {}); }
    // The game writes line to its standard output.
    void Output(const std::string& line) {
        if (running && onLine) onLine(line);
    }
    // The game ends by itself, having written errorLines to its error output.
    void End(int status, const std::vector<std::string>& errorLines = {}, bool crashed = false) {
        running = false;
        onLine = {};
        GameEnd end{status, crashed, errorLines.empty() ? "" : errorLines.back(),
                    GameMessages(errorLines)};
        if (onEnd) onEnd(end);
    }
};

}  // namespace quobix::test
