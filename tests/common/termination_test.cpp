// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/termination.h"

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <future>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "common/atomic_file.h"
#include "common/error.h"
#include "temp_folder.h"

namespace sonorix {
namespace {

bool Readable(int fd) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, 0) == 1 && (p.revents & POLLIN);
}

// The handler in place of SIG_DFL, read back without changing it.
void (*HandlerOf(int signal))(int) {
    struct sigaction now {};
    sigaction(signal, nullptr, &now);
    return now.sa_handler;
}

// Runs `body` in a child process and returns its wait status, for what
// would end or limit the test's own process.
template <class Body>
int InChild(Body body) {
    const pid_t pid = ::fork();
    if (pid == 0) _exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

TEST(TerminationSignals, ASignalIsCaughtWokenAndGivesTheShellsExitCode) {
    struct Case {
        int signal;
        int exitCode;
        const char* name;
    };
    const Case cases[] = {{SIGINT, 130, "SIGINT"}, {SIGTERM, 143, "SIGTERM"}, {SIGHUP, 129, "SIGHUP"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = HandlerOf(c.signal);
        {
            const TerminationSignals termination;
            EXPECT_EQ(termination.Caught(), 0);
            ASSERT_GE(termination.WakeDescriptor(), 0);
            EXPECT_FALSE(Readable(termination.WakeDescriptor()));
            ASSERT_EQ(std::raise(c.signal), 0);
            EXPECT_EQ(termination.Caught(), c.signal);
            EXPECT_TRUE(Readable(termination.WakeDescriptor()));
        }
        EXPECT_EQ(HandlerOf(c.signal), before);
        EXPECT_EQ(ExitCodeForSignal(c.signal), c.exitCode);
        EXPECT_EQ(SignalName(c.signal), c.name);
    }
    // A signal caught before is forgotten, and one layer at a time.
    const TerminationSignals termination;
    EXPECT_EQ(termination.Caught(), 0);
    EXPECT_THROW(TerminationSignals(), std::logic_error);
}

// A user is never stuck: the second signal ends the program as if none
// were caught.
TEST(TerminationSignals, TheSecondSignalEndsTheProgram) {
    const int status = InChild([] {
        const TerminationSignals termination;
        std::raise(SIGINT);
        if (termination.Caught() != SIGINT) return 1;
        std::raise(SIGTERM);
        return 2;
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << "exited with " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
}

// Past `ulimit -f` a write fails with the system's reason and the target
// stays as it was, instead of SIGXFSZ killing the program mid-write.
TEST(TerminationSignals, AFileSizeLimitFailsTheWriteInsteadOfKilling) {
    test::TempFolder folder;
    const std::filesystem::path target = folder.Put("out.bin", "the file that was there");
    const int status = InChild([&target] {
        const TerminationSignals termination;
        const rlimit limit{4096, 4096};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
        try {
            WriteFileAtomically(target, std::string(10000, 'x'));
            return 1;
        } catch (const Error& e) {
            return e.reason() == "File too large" ? 0 : 2;
        }
    });
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(test::TempFolder::Bytes(target), "the file that was there");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(WatchTermination, CallsBackOnceOnItsOwnThread) {
    std::promise<std::pair<int, std::thread::id>> called;
    auto watch = WatchTermination([&called](int signal) { called.set_value({signal, std::this_thread::get_id()}); });
    std::raise(SIGHUP);
    const auto [signal, thread] = called.get_future().get();
    EXPECT_EQ(signal, SIGHUP);
    EXPECT_NE(thread, std::this_thread::get_id());
    watch.reset();
    // Gone with its handlers: another watch may start.
    EXPECT_NO_THROW(WatchTermination([](int) {}));
}

}  // namespace
}  // namespace sonorix
