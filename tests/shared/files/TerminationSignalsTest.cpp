// The signal thread of both programs in child processes: a program ends on SIGTERM or
// SIGINT with 128 + the signal's number, and only the processes forked while a
// HelperProcesses lived are ended with it.
#include "shared/files/TerminationSignals.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace shared {
namespace {

// A child that tells through the pipe that it runs and then waits to be ended.
pid_t Waiting() {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ready[0]);
        const char byte = 1;
        if (::write(ready[1], &byte, 1) != 1) ::_exit(3);
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char byte = 0;
    if (pid > 0 && ::read(ready[0], &byte, 1) != 1) pid = -1;
    ::close(ready[0]);
    return pid;
}

// The signal that ended the child (after SIGTERM from here, when it still runs).
int EndingSignal(pid_t pid) {
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFSIGNALED(status) ? WTERMSIG(status) : -1;
}

TEST(TerminationSignalsTest, AProgramEndsWithTheStatusAShellReportsForTheSignal) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            OnTerminationSignal([](int caught) { ::_exit(SignalExitStatus(caught)); });
            const char byte = 1;
            if (::write(ready[1], &byte, 1) != 1) ::_exit(3);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        ::kill(pid, signal);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
    }
    EXPECT_EQ(SignalExitStatus(SIGTERM), 143);
    EXPECT_EQ(SignalExitStatus(SIGINT), 130);
}

TEST(TerminationSignalsTest, ASignalHeldBeforeTheThreadStartsWaitsForIt) {
    int ready[2], go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        HoldTerminationSignals();
        char byte = 1;
        if (::write(ready[1], &byte, 1) != 1 || ::read(go[0], &byte, 1) != 1) ::_exit(3);
        // Sent before the go: it must wait, neither ending the child nor getting lost.
        sigset_t pending;
        sigpending(&pending);
        byte = sigismember(&pending, SIGTERM) == 1 ? 1 : 0;
        if (::write(ready[1], &byte, 1) != 1) ::_exit(3);
        OnTerminationSignal([](int caught) { ::_exit(SignalExitStatus(caught)); });
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    ::close(go[0]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    ASSERT_EQ(::write(go[1], &byte, 1), 1);
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    EXPECT_EQ(byte, 1) << "SIGTERM was not held";
    ::close(ready[0]);
    ::close(go[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 143);
}

TEST(TerminationSignalsTest, OnlyTheHelpersForkedWhileTheScopeLivesAreEnded) {
    const pid_t before = Waiting();
    ASSERT_GT(before, 0);
    pid_t after = -1;
    {
        const HelperProcesses box;
        const pid_t helper = Waiting();
        ASSERT_GT(helper, 0);
        EndHelperProcesses();
        int status = 0;
        ASSERT_EQ(::waitpid(helper, &status, 0), helper);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }
    after = Waiting();  // no scope: not recorded
    ASSERT_GT(after, 0);
    {
        const HelperProcesses next;  // what an earlier scope recorded is forgotten
        EndHelperProcesses();
    }
    EndHelperProcesses();
    EXPECT_EQ(EndingSignal(before), SIGTERM);  // not killed by the ending above
    EXPECT_EQ(EndingSignal(after), SIGTERM);
}

}  // namespace
}  // namespace shared
