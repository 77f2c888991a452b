// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/termination.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <thread>

#ifdef _WIN32
#include <chrono>
#else
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#endif

namespace sonorix {

namespace {

// Read by the handlers: lock-free, so that a handler never waits.
std::atomic<int> g_caught{0};
static_assert(std::atomic<int>::is_always_lock_free);
// Claimed by exchange in the constructor and cleared last in the destructor, so a new object can
// only take over once the old handlers are back and the pipe is closed.
std::atomic<bool> g_installed{false};

#ifndef _WIN32

// g_previous holds the earlier action of each signal at the same index, so the constructor and
// destructor must walk this list alike.
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction g_previous[std::size(kSignals)];
struct sigaction g_previousFileSize;
// The self-pipe: set before the handlers are installed and closed after
// they are gone, so a handler always finds it open.
int g_pipe[2] = {-1, -1};

// The exchange succeeds only while g_caught is 0, so the first signal is kept and a later one of
// any listed kind takes the fatal branch: SIGINT followed by SIGTERM leaves Caught() at SIGINT and
// ends the process by SIGTERM.
extern "C" void OnTerminationSignal(int signal) {
    // The handler may interrupt code between a failed call and its look at errno, and the calls
    // below can change it.
    const int savedErrno = errno;
    int none = 0;
    if (!g_caught.compare_exchange_strong(none, signal)) {
        // The second: the default action, delivered once this returns
        // (the signal is blocked while its handler runs).
        struct sigaction fallback {};
        fallback.sa_handler = SIG_DFL;
        sigemptyset(&fallback.sa_mask);
        sigaction(signal, &fallback, nullptr);
        raise(signal);
    } else {
        const char byte = 1;
        // A full pipe already wakes its reader.
        [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &byte, 1);
    }
    errno = savedErrno;
}

// Non-blocking, so that a handler's write to a full pipe returns instead of hanging;
// close-on-exec, so that programs started from here do not inherit it. On false, errno is still
// that of pipe().
bool MakePipe(int fds[2]) {
    if (::pipe(fds) != 0) return false;
    for (int i = 0; i < 2; ++i) {
        ::fcntl(fds[i], F_SETFD, FD_CLOEXEC);
        ::fcntl(fds[i], F_SETFL, ::fcntl(fds[i], F_GETFL) | O_NONBLOCK);
    }
    return true;
}

#else

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGBREAK};
void (*g_previous[std::size(kSignals)])(int);

extern "C" void OnTerminationSignal(int signal) {
    int none = 0;
    if (!g_caught.compare_exchange_strong(none, signal)) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    // Windows resets the handler before it calls it.
    std::signal(signal, OnTerminationSignal);
}

#endif

}  // namespace

TerminationSignals::TerminationSignals() {
    // Thrown before anything is changed, so the object already installed keeps its handlers and
    // its pipe.
    if (g_installed.exchange(true)) throw std::logic_error("termination signals are already caught");
    g_caught = 0;
#ifndef _WIN32
    // Not fatal: the handler's write then fails unheeded, and the signal is still found by polling
    // Caught().
    if (!MakePipe(g_pipe)) g_pipe[0] = g_pipe[1] = -1;
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    // A signal arriving in the middle of a write must not fail it.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    // Each handler blocks all three signals, so a different one arriving meanwhile waits and then
    // finds g_caught already set.
    for (const int s : kSignals) sigaddset(&action.sa_mask, s);
    for (std::size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &action, &g_previous[i]);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, &g_previousFileSize);
#else
    for (std::size_t i = 0; i < std::size(kSignals); ++i) g_previous[i] = std::signal(kSignals[i], OnTerminationSignal);
#endif
}

TerminationSignals::~TerminationSignals() {
#ifndef _WIN32
    sigaction(SIGXFSZ, &g_previousFileSize, nullptr);
    for (std::size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &g_previous[i], nullptr);
    for (int& fd : g_pipe) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
#else
    for (std::size_t i = 0; i < std::size(kSignals); ++i) std::signal(kSignals[i], g_previous[i]);
#endif
    g_caught = 0;
    g_installed = false;
}

int TerminationSignals::Caught() const { return g_caught.load(std::memory_order_relaxed); }

int TerminationSignals::WakeDescriptor() const {
#ifndef _WIN32
    // The handler's byte is never read out here, so the descriptor stays readable until the object
    // is destroyed.
    return g_pipe[0];
#else
    return -1;
#endif
}

int ExitCodeForSignal(int signal) { return 128 + signal; }

std::string SignalName(int signal) {
    switch (signal) {
        case SIGINT: return "SIGINT";
        case SIGTERM: return "SIGTERM";
#ifndef _WIN32
        case SIGHUP: return "SIGHUP";
#else
        case SIGBREAK: return "SIGBREAK";
#endif
        default: return "signal " + std::to_string(signal);
    }
}

namespace {

class ThreadWatch final : public TerminationWatch {
public:
    explicit ThreadWatch(std::function<void(int)> onSignal) : onSignal_(std::move(onSignal)) {
#ifndef _WIN32
        // signals_ is already constructed here, so a throw still runs its destructor and puts the
        // handlers back.
        if (!MakePipe(stop_)) throw std::system_error(errno, std::generic_category(), "pipe");
#endif
        thread_ = std::thread([this] { Wait(); });
    }
    ~ThreadWatch() override {
        // Set before the byte is written, so that the woken thread sees it and leaves its loop.
        stopping_ = true;
#ifndef _WIN32
        const char byte = 0;
        [[maybe_unused]] const ssize_t n = ::write(stop_[1], &byte, 1);
#endif
        // Waits for a running onSignal_ to return, so the callback must neither destroy this
        // object nor wait for the thread that does. Only after this may the stop pipe be closed.
        thread_.join();
#ifndef _WIN32
        ::close(stop_[0]);
        ::close(stop_[1]);
#endif
    }

private:
    void Wait() {
        // Caught() is looked at before each wait. A signal landing between the look and the poll
        // is not lost, since its byte makes the poll return at once; an interrupted poll merely
        // loops again.
        while (!stopping_) {
            if (const int signal = signals_.Caught()) {
                onSignal_(signal);
                return;
            }
#ifndef _WIN32
            // Without a wake pipe (none could be made), a look now and then.
            pollfd fds[2] = {{signals_.WakeDescriptor(), POLLIN, 0}, {stop_[0], POLLIN, 0}};
            ::poll(fds, 2, fds[0].fd >= 0 ? -1 : 100);
#else
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
#endif
        }
    }

    TerminationSignals signals_;
    std::function<void(int)> onSignal_;
    std::atomic<bool> stopping_{false};
#ifndef _WIN32
    int stop_[2] = {-1, -1};
#endif
    std::thread thread_;
};

}  // namespace

std::unique_ptr<TerminationWatch> WatchTermination(std::function<void(int)> onSignal) {
    return std::make_unique<ThreadWatch>(std::move(onSignal));
}

}  // namespace sonorix
