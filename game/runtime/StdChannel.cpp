/*
 * Carries lines between the editor and the game over plain file descriptors. A reader thread runs
 * Read, which splits the input into lines and queues them through Push, while NextLine takes them
 * from the front on the caller's thread. The queue and the end flag are shared under mutex_;
 * replies and errors bypass both and are written directly. The destructor stops the reader through
 * a pipe.
 */
#include "game/runtime/StdChannel.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace bolto {

bool WriteAll(int fd, std::string_view text) {
    // A write may accept only part of the text, so the view shrinks by that much and the loop
    // sends the rest.
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// "Load failed.\n\n x.bmp\nretry" gives "bolto: Load failed. x.bmp; retry", with no line end.
std::string ErrorLine(std::string_view text) {
    std::string line = "bolto:";
    char last = ':';
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view part = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        while (!part.empty() &&
               (part.front() == ' ' || part.front() == '\t' || part.front() == '\r'))
            part.remove_prefix(1);
        while (!part.empty() && (part.back() == ' ' || part.back() == '\t' || part.back() == '\r'))
            part.remove_suffix(1);
        if (part.empty()) continue;
        const bool sentence = last == '.' || last == ':' || last == '!' || last == '?';
        line += sentence ? " " : "; ";
        line += part;
        last = part.back();
    }
    return line;
}

StdChannel::StdChannel(int inFd, int outFd, int errFd, std::function<void()> wake)
    : in_(inFd), out_(outFd), err_(errFd), wake_(std::move(wake)) {
    // Without the stop pipe no reader starts, and Ended is true at once.
    if (::pipe2(stop_, O_CLOEXEC) != 0) {
        stop_[0] = stop_[1] = -1;
        ended_ = true;
        return;
    }
    reader_ = std::thread([this] { Read(); });
}

StdChannel::~StdChannel() {
    // The byte wakes a poll that has no timeout. The pipe closes only after the join, because Read
    // still polls it.
    if (stop_[1] >= 0) WriteAll(stop_[1], "x");
    if (reader_.joinable()) reader_.join();
    for (const int fd : stop_)
        if (fd >= 0) ::close(fd);
}

void StdChannel::Push(std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    {
        const std::lock_guard lock(mutex_);
        lines_.push_back(std::move(line));
    }
    // Called after the lock is released, so the callback may itself take mutex_.
    if (wake_) wake_();
}

void StdChannel::Read() {
    std::string line;
    bool cut = false;  // the line grew past MaxLineBytes: its rest is dropped
    char buffer[1024];
    while (true) {
        pollfd fds[2] = {{in_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        // Tested before the input, so waiting bytes stay unread once a stop is asked for.
        if (fds[1].revents != 0) return;  // stopped: the game is ending
        if (fds[0].revents == 0) continue;
        const ssize_t n = ::read(in_, buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) break;
        for (ssize_t k = 0; k < n; ++k) {
            const char c = buffer[k];
            if (c == '\n') {
                Push(std::move(line));
                line.clear();
                cut = false;
            } else if (line.size() < MaxLineBytes) {
                // The line lives outside the read loop, so one split over several reads is joined
                // here.
                line += c;
            } else if (!cut) {
                cut = true;
            }
        }
    }
    // A last line without its end was cut short (the editor ended while writing it).
    if (!line.empty())
        WriteAll(err_, "bolto: the editor's last line ended unfinished and is ignored.\n");
    {
        // Set before the wake, so a woken thread already finds the end.
        const std::lock_guard lock(mutex_);
        ended_ = true;
    }
    if (wake_) wake_();
}

std::optional<std::string> StdChannel::NextLine() {
    const std::lock_guard lock(mutex_);
    if (lines_.empty()) return std::nullopt;
    std::string line = std::move(lines_.front());
    lines_.pop_front();
    return line;
}

bool StdChannel::Ended() {
    const std::lock_guard lock(mutex_);
    return ended_ && lines_.empty();
}

void StdChannel::Reply(std::string_view line) {
    WriteAll(out_, std::string(line) + "\n");
}

void StdChannel::Error(std::string_view text) {
    WriteAll(err_, "bolto: " + std::string(text) + "\n");
}

}  // namespace bolto
