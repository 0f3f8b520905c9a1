// A game launcher for tests: records every start (program, arguments, folder) and
// stop, answers Running from a flag, and lets the test end the game with a status.
#pragma once

#include <filesystem>
#include <string>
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
    std::vector<std::string> calls;  // "start", "stop" in order
    bool running = false;
    bool failStart = false;
    EndHandler onEnd;

    bool Start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
               const std::filesystem::path& workDir, EndHandler end, std::string& error) override {
        calls.push_back("start");
        if (failStart) {
            error = "No such file or directory";
            return false;
        }
        starts.push_back({program, arguments, workDir});
        onEnd = std::move(end);
        running = true;
        return true;
    }
    bool Running() const override { return running; }
    void Stop() override {
        calls.push_back("stop");
        running = false;
        onEnd = {};
    }
    // The game ends by itself.
    void End(int status, const std::string& lastError = {}, bool crashed = false) {
        running = false;
        if (onEnd) onEnd(GameEnd{status, crashed, lastError});
    }
};

}  // namespace quobix::test
