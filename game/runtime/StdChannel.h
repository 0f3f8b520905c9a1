// The editor's channel over file descriptors (standard input, output and error of a game
// started with --follow): a reader thread takes whole lines from the input as they come
// and wakes the game's wait for events; the game's thread takes them with NextLine. A
// line longer than MaxLineBytes is cut there (its rest dropped); a last line without
// its end is dropped with a note on standard error. The end of the input or a read
// error only ends the lines; replies to a closed output are dropped.
#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "game/runtime/Services.h"

namespace bolto {

class StdChannel final : public Channel {
  public:
    static constexpr std::size_t MaxLineBytes = 4096;

    // wake runs on the reader thread after each line and at the input's end.
    StdChannel(int inFd, int outFd, int errFd, std::function<void()> wake = {});
    ~StdChannel() override;
    StdChannel(const StdChannel&) = delete;
    StdChannel& operator=(const StdChannel&) = delete;

    std::optional<std::string> NextLine() override;
    void Reply(std::string_view line) override;
    void Error(std::string_view text) override;

    // True once the input ended and every line was taken.
    bool Ended();

  private:
    void Read();
    void Push(std::string line);

    int in_, out_, err_;
    std::function<void()> wake_;
    int stop_[2] = {-1, -1};  // a pipe whose write end stops the reader
    std::mutex mutex_;
    std::deque<std::string> lines_;
    bool ended_ = false;
    std::thread reader_;
};

// Writes all of text to fd, going on after interruptions; false when it could not.
bool WriteAll(int fd, std::string_view text);

// A message box's text as one line for standard error: "bolto: " and the text's lines,
// trimmed, the empty ones left out, joined with " " after a line ending in a full stop,
// colon, '!' or '?' and with "; " otherwise.
std::string ErrorLine(std::string_view text);

}  // namespace bolto
