/*
 * Runs a StdChannel over real pipes and checks how input bytes become whole lines, how replies and
 * errors are written, and how a message text is folded into one error line. ChannelPipes holds
 * both ends of three pipes and hands the channel one end of each. A test writes to the input pipe,
 * waits until the wake callback has run often enough, then takes the queued lines. The wait has to
 * come first, or the lines may not have arrived yet. The callback and the waiting test share a
 * counter guarded by a mutex.
 */
#include "game/runtime/StdChannel.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace bolto {
namespace {

// A channel over pipes; Wait blocks until the reader woke the game `count` times.
class ChannelPipes {
  public:
    ChannelPipes() {
        EXPECT_EQ(::pipe(in_), 0);
        EXPECT_EQ(::pipe(out_), 0);
        EXPECT_EQ(::pipe(err_), 0);
        channel_ = std::make_unique<StdChannel>(in_[0], out_[1], err_[1], [this] {
            const std::lock_guard lock(mutex_);
            ++wakes_;
            woken_.notify_all();
        });
    }
    ~ChannelPipes() {
        // The channel goes first: its callback uses the mutex and counter, which are declared
        // after it and so would be destroyed before it, and its descriptors are closed just below.
        channel_.reset();
        for (int* pipe : {in_, out_, err_})
            for (int k = 0; k < 2; ++k)
                if (pipe[k] >= 0) ::close(pipe[k]);
    }
    void Send(const std::string& text) { ASSERT_TRUE(WriteAll(in_[1], text)); }
    void CloseInput() {
        ::close(in_[1]);
        in_[1] = -1;
    }
    void CloseOutput() {
        ::close(out_[0]);
        out_[0] = -1;
    }
    // The count is the total since construction, not since the last wait: after Wait(2) one more
    // line needs Wait(3). A wake that came before the call still counts, and after 30 seconds the
    // result is false.
    bool Wait(int count) {
        std::unique_lock lock(mutex_);
        return woken_.wait_for(lock, std::chrono::seconds(30), [&] { return wakes_ >= count; });
    }
    std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        while (auto line = channel_->NextLine())
            lines.push_back(*line);
        return lines;
    }
    // What was written to fd's pipe so far (the write end closed first).
    static std::string Drain(int fds[2]) {
        ::close(fds[1]);
        // The array is passed as a pointer, so this marks the fixture's own descriptor and the
        // destructor won't close it twice.
        fds[1] = -1;
        std::string text;
        char buffer[256];
        ssize_t n;
        // read returns 0 only when no write end is open; with one left open the loop would block
        // once the pipe is empty.
        while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<std::size_t>(n));
        return text;
    }

    int in_[2] = {-1, -1}, out_[2] = {-1, -1}, err_[2] = {-1, -1};
    std::unique_ptr<StdChannel> channel_;

  private:
    std::mutex mutex_;
    std::condition_variable woken_;
    int wakes_ = 0;
};

TEST(StdChannel, WholeLinesArriveInOrderAndAPartLineWaitsForItsEnd) {
    ChannelPipes pipes;
    pipes.Send("load A\nload B\r\nlo");
    // Two line ends, two wakes; the "lo" after them stays held back until "ad C" completes it.
    ASSERT_TRUE(pipes.Wait(2));
    EXPECT_EQ(pipes.Lines(), (std::vector<std::string>{"load A", "load B"}));
    pipes.Send("ad C\n");
    ASSERT_TRUE(pipes.Wait(3));
    EXPECT_EQ(pipes.Lines(), std::vector<std::string>{"load C"});
    EXPECT_FALSE(pipes.channel_->Ended());
}

TEST(StdChannel, TheInputsEndIsNoErrorAndAnUnfinishedLastLineIsDropped) {
    ChannelPipes pipes;
    pipes.Send("load A\nload B");
    pipes.CloseInput();
    ASSERT_TRUE(pipes.Wait(2));  // the line, then the end
    EXPECT_EQ(pipes.Lines(), std::vector<std::string>{"load A"});
    EXPECT_TRUE(pipes.channel_->Ended());
    EXPECT_FALSE(pipes.channel_->NextLine());
    EXPECT_EQ(ChannelPipes::Drain(pipes.err_),
              "bolto: the editor's last line ended unfinished and is ignored.\n");
}

TEST(StdChannel, AnOverlongLineIsCutAndTheNextLineIsWhole) {
    ChannelPipes pipes;
    // The 500 bytes over the limit must vanish up to the line's end, not turn up as a line of
    // their own.
    pipes.Send(std::string(StdChannel::MaxLineBytes + 500, 'x') + "\nload A\n");
    ASSERT_TRUE(pipes.Wait(2));
    const std::vector<std::string> lines = pipes.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string(StdChannel::MaxLineBytes, 'x'));
    EXPECT_EQ(lines[1], "load A");
}

TEST(StdChannel, RepliesAndErrorsAreOneLineEachAndAGoneEditorIsNoFault) {
    ChannelPipes pipes;
    pipes.channel_->Reply("loaded A");
    pipes.channel_->Error("level B not reloaded: why");
    EXPECT_EQ(ChannelPipes::Drain(pipes.err_), "bolto: level B not reloaded: why\n");
    pipes.CloseOutput();
    // SIGPIPE is ignored by the program; here too, so the write only fails.
    const auto old = std::signal(SIGPIPE, SIG_IGN);
    pipes.channel_->Reply("loaded C");
    std::signal(SIGPIPE, old);
    SUCCEED();
}

TEST(StdChannel, TheReplyIsWrittenWhole) {
    ChannelPipes pipes;
    pipes.channel_->Reply("loaded A");
    pipes.channel_->Reply("failed B");
    EXPECT_EQ(ChannelPipes::Drain(pipes.out_), "loaded A\nfailed B\n");
}

TEST(ErrorLine, AMessageBoxTextBecomesOneLineAfterTheProgramsName) {
    struct Case {
        const char* text;
        const char* line;
    };
    // A line ending in a full stop is joined to the next by a space, any other by "; ". Blank
    // lines and outer spaces drop out, so the fourth text gives "No name; given", and an empty
    // text leaves no space after the colon.
    const Case cases[] = {
        {"There was an error while loading Direct3D.",
         "bolto: There was an error while loading Direct3D."},
        {"There was an error while loading the 3d-objects.\n/g/Objects/Weapon.obj",
         "bolto: There was an error while loading the 3d-objects. /g/Objects/Weapon.obj"},
        {"There was an error while loading the level data.\r\n/g/Data/Size.dat\n/g/Data/x.dat\n",
         "bolto: There was an error while loading the level data. /g/Data/Size.dat; /g/Data/x.dat"},
        {"  \n\nNo name\n\n  given  ", "bolto: No name; given"},
        {"", "bolto:"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorLine(c.text), c.line) << c.text;
}

}  // namespace
}  // namespace bolto
