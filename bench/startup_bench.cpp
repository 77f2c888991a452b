// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up as a user sees it: the time from starting a process to the X
// server mapping its main window, for the program and for a bare Qt window
// of the same size (plain and linked against FluidSynth), taken in turns so
// that a change in the machine's load hits all alike. Needs an X display:
// run under xvfb-run.
//
//   sonorix_startup_bench [--rounds=N] [PROGRAM ...]
//
// PROGRAMs (other builds of the program, say) join the same turns, as
// program2, program3, ...; each program's median, minimum and maximum are
// reported, and for each PROGRAM the median of its time less the program's
// in the same turn, which holds better than two medians on a busy machine.
// PeakMemoryWithPi gives the peak resident memory of the window with pi
// loaded beside the bare window's, and of each PROGRAM.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

const std::string kBin = SONORIX_BUILD_DIR "/bin/";
const std::string kBench = SONORIX_BUILD_DIR "/bench/";

struct Program {
    std::string name;
    std::string path;
    bool range = false;  // report the minimum and maximum beside the median
};

// Filled by main() from what Google Benchmark leaves of the command line.
std::vector<std::string> gOtherPrograms;
int gRounds = 7;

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
    // Given `peakKiB`, the process then runs on until its resident memory
    // has settled, and that is its peak.
    std::optional<double> timeToMap(const std::string& path, const std::vector<std::string>& args = {},
                                    std::optional<double>* peakKiB = nullptr) {
        drain();
        std::vector<char*> argv{const_cast<char*>(path.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        const auto start = Clock::now();
        pid_t pid = 0;
        if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return std::nullopt;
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
        if (peakKiB && ms) *peakKiB = SettledPeakKiB(pid);
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
        return ms;
    }

private:
    // A process's peak resident memory (VmHWM) once its resident memory has
    // not changed for two seconds: the synth's load runs after the window shows.
    static std::optional<double> SettledPeakKiB(pid_t pid) {
        const std::string status = "/proc/" + std::to_string(pid) + "/status";
        const auto field = [&status](const char* name) -> std::optional<double> {
            std::ifstream in(status);
            std::string line;
            while (std::getline(in, line))
                if (line.rfind(name, 0) == 0) return std::atof(line.c_str() + std::strlen(name));
            return std::nullopt;
        };
        std::optional<double> last = field("VmRSS:");
        auto since = Clock::now();
        const auto deadline = since + std::chrono::seconds(30);
        while (Clock::now() < deadline && Clock::now() - since < std::chrono::seconds(2)) {
            usleep(100'000);
            const std::optional<double> now = field("VmRSS:");
            if (!now) return std::nullopt;
            if (*now != *last) {
                last = now;
                since = Clock::now();
            }
        }
        return field("VmHWM:");
    }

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
    std::vector<Program> programs = {
        {"bare", kBench + "sonorix_bare_window"},
        {"bare_fluidsynth", kBench + "sonorix_bare_window_fluidsynth"},
        {"sonorix", kBin + "sonorix", true},
    };
    for (std::size_t i = 0; i < gOtherPrograms.size(); ++i)
        programs.push_back({"program" + std::to_string(i + 2), gOtherPrograms[i], true});
    MapWatcher watcher;
    if (!watcher.ok()) {
        state.SkipWithError("no X display: run under xvfb-run");
        return;
    }
    // The first start of each fills the file cache; it is not counted.
    for (const Program& p : programs) watcher.timeToMap(p.path);
    std::vector<std::vector<double>> times(programs.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < programs.size(); ++i) {
            const auto ms = watcher.timeToMap(programs[i].path);
            if (!ms) {
                state.SkipWithError(("no window mapped by " + programs[i].path).c_str());
                return;
            }
            times[i].push_back(*ms);
        }
        state.SetIterationTime(times[2].back() / 1000.0);
    }
    for (std::size_t i = 0; i < programs.size(); ++i) {
        state.counters[programs[i].name + "_ms"] = Median(times[i]);
        if (programs[i].range) {
            const auto [low, high] = std::minmax_element(times[i].begin(), times[i].end());
            state.counters[programs[i].name + "_min_ms"] = *low;
            state.counters[programs[i].name + "_max_ms"] = *high;
        }
        if (i > 2) {
            std::vector<double> less(times[i].size());
            for (std::size_t k = 0; k < less.size(); ++k) less[k] = times[i][k] - times[2][k];
            state.counters[programs[i].name + "_less_sonorix_ms"] = Median(less);
        }
    }
    state.counters["ratio_to_bare"] = Median(times[2]) / Median(times[0]);
}

// Peak resident memory of the window with pi loaded (the synth with the
// default SoundFont behind it), beside a bare Qt window's, taken in turns.
void PeakMemoryWithPi(benchmark::State& state) {
    std::vector<Program> programs = {{"bare", kBench + "sonorix_bare_window"}, {"sonorix", kBin + "sonorix"}};
    for (std::size_t i = 0; i < gOtherPrograms.size(); ++i)
        programs.push_back({"program" + std::to_string(i + 2), gOtherPrograms[i]});
    MapWatcher watcher;
    if (!watcher.ok()) {
        state.SkipWithError("no X display: run under xvfb-run");
        return;
    }
    std::vector<std::vector<double>> peaks(programs.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < programs.size(); ++i) {
            const std::vector<std::string> args = i == 0 ? std::vector<std::string>{} : std::vector<std::string>{"--pi"};
            std::optional<double> kib;
            if (!watcher.timeToMap(programs[i].path, args, &kib) || !kib) {
                state.SkipWithError(("no window, or no memory figure, of " + programs[i].path).c_str());
                return;
            }
            peaks[i].push_back(*kib / 1024.0);
        }
    }
    for (std::size_t i = 0; i < programs.size(); ++i) state.counters[programs[i].name + "_MiB"] = Median(peaks[i]);
    state.counters["sonorix_less_bare_MiB"] = Median(peaks[1]) - Median(peaks[0]);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rounds=", 9) == 0) {
            gRounds = std::atoi(argv[i] + 9);
            if (gRounds < 1) {
                std::cerr << "--rounds needs a count of at least 1\n";
                return 2;
            }
        } else if (argv[i][0] == '-') {
            std::cerr << "unknown option " << argv[i] << "\n";
            return 2;
        } else {
            gOtherPrograms.emplace_back(argv[i]);
        }
    }
    benchmark::RegisterBenchmark("StartupToMap", StartupToMap)
        ->Iterations(gRounds)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PeakMemoryWithPi", PeakMemoryWithPi)->Iterations(3)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
