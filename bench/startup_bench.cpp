// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up as a user sees it: the time from starting a process to the X
// server mapping its main window, for the program and for a bare Qt window
// of the same size (plain and linked against FluidSynth), taken in turns so
// that a change in the machine's load hits all three alike. Needs an X
// display: run under xvfb-run.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

const std::string kBin = SONORIX_BUILD_DIR "/bin/";
const std::string kBench = SONORIX_BUILD_DIR "/bench/";

struct Program {
    const char* name;
    std::string path;
};

// Watches the root window for top-level windows being mapped.
class MapWatcher {
public:
    MapWatcher() : connection_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(connection_)) return;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
    }
    ~MapWatcher() { xcb_disconnect(connection_); }
    bool ok() const { return xcb_connection_has_error(connection_) == 0; }

    // Milliseconds from starting `path` until a window it made is mapped.
    std::optional<double> timeToMap(const std::string& path) {
        drain();
        char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
        const auto start = Clock::now();
        pid_t pid = 0;
        if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ) != 0) return std::nullopt;
        std::optional<double> ms;
        const auto deadline = start + std::chrono::seconds(20);
        while (!ms && Clock::now() < deadline) {
            xcb_generic_event_t* event = xcb_poll_for_event(connection_);
            if (!event) {
                if (xcb_connection_has_error(connection_)) break;
                usleep(100);
                continue;
            }
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                if (!map->override_redirect)
                    ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            }
            free(event);
        }
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
        return ms;
    }

private:
    void drain() {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) free(event);
    }
    xcb_connection_t* connection_;
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void StartupToMap(benchmark::State& state) {
    const Program programs[] = {
        {"bare_ms", kBench + "sonorix_bare_window"},
        {"bare_fluidsynth_ms", kBench + "sonorix_bare_window_fluidsynth"},
        {"sonorix_ms", kBin + "sonorix"},
    };
    MapWatcher watcher;
    if (!watcher.ok()) {
        state.SkipWithError("no X display: run under xvfb-run");
        return;
    }
    // The first start of each fills the file cache; it is not counted.
    for (const Program& p : programs) watcher.timeToMap(p.path);
    std::vector<double> times[3];
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) {
            const auto ms = watcher.timeToMap(programs[i].path);
            if (!ms) {
                state.SkipWithError(("no window mapped by " + programs[i].path).c_str());
                return;
            }
            times[i].push_back(*ms);
        }
        state.SetIterationTime(times[2].back() / 1000.0);
    }
    for (int i = 0; i < 3; ++i) state.counters[programs[i].name] = Median(times[i]);
    state.counters["ratio_to_bare"] = Median(times[2]) / Median(times[0]);
}
BENCHMARK(StartupToMap)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
