// SPDX-License-Identifier: GPL-3.0-or-later
// Loading hostile settings files as the window and the command line load
// them (LoadSetup): each is read or refused well under a second. The
// files are made once in a temporary folder; the large ones are sparse.
// "peak_rss_MB" is the process's peak resident memory after the case.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "common/error.h"
#include "score/setup.h"
#include "settings/ini_file.h"

namespace {

namespace fs = std::filesystem;

// Made on first use, removed at exit.
struct ScratchFolder {
    fs::path path;
    ScratchFolder() {
        std::string name = (fs::temp_directory_path() / "sonorix-settings-bench-XXXXXX").string();
        if (::mkdtemp(name.data())) path = name;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
    fs::path operator/(const std::string& name) const { return path / name; }
    fs::path Put(const std::string& name, const std::string& bytes) const {
        std::ofstream(path / name, std::ios::binary) << bytes;
        return path / name;
    }
};

const ScratchFolder& Folder() {
    static const ScratchFolder folder;
    return folder;
}

std::string Repeated(const std::function<std::string(int)>& line, int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += line(i);
    return text;
}

fs::path Sparse(const std::string& name, off_t size) {
    const fs::path file = Folder() / name;
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        [[maybe_unused]] const int truncated = ::ftruncate(fd, size);
        ::close(fd);
    }
    return file;
}

fs::path Case(const std::string& name) {
    static const fs::path none;
    const auto put = [](const std::string& file, const std::string& bytes) { return Folder().Put(file, bytes); };
    if (name == "ten_thousand_digits") return put("digits.314", "[pi]\r\nnote_to=" + std::string(10000, '9') + "\r\n");
    if (name == "line_of_2MB") return put("line2.314", "[notes]\r\n1=" + std::string(2000000, 'x') + "\r\n");
    if (name == "line_of_10MB") return put("line10.314", "[notes]\r\n1=" + std::string(10 << 20, 'x') + "\r\n");
    if (name == "hundred_thousand_sections")
        return put("sections.314", Repeated([](int i) { return "[s" + std::to_string(i) + "]\r\nk=v\r\n"; }, 100000));
    if (name == "table_of_hundred_thousand_lines")
        return put("table.314",
                   "[notes]\r\n" + Repeated([](int i) { return std::to_string(i) + "=C4\r\n"; }, 100000));
    // The most a file may hold, in the shortest sections and table lines:
    // the most work any settings file can cost.
    const auto filling = [](const std::string& head, const std::string& line) {
        std::string text = head;
        while (text.size() + line.size() <= sonorix::IniFile::kMaxFileSize) text += line;
        return text;
    };
    if (name == "sections_up_to_the_limit") return put("fullsections.314", filling("", "[a]\r\n"));
    if (name == "table_lines_up_to_the_limit") return put("fulltable.314", filling("[notes]\r\n", "a=b\r\n"));
    if (name == "soundfont_dev_zero") return put("zero.314", "[pi]\r\nsoundfont=/dev/zero\r\n");
    if (name == "one_gigabyte") return Sparse("huge.314", off_t(1) << 30);
    if (name == "pipe") {
        const fs::path file = Folder() / "pipe.314";
        ::mkfifo(file.c_str(), 0600);
        return file;
    }
    if (name == "device") return "/dev/zero";
    return none;
}

void BM_LoadHostileSettings(benchmark::State& state, const std::string& name) {
    const fs::path file = Case(name);
    bool refused = false;
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(sonorix::LoadSetup(file));
            refused = false;
        } catch (const sonorix::Error&) {
            refused = true;
        }
    }
    std::error_code ec;
    state.counters["file_MB"] = fs::is_regular_file(file, ec) ? double(fs::file_size(file, ec)) / 1048576.0 : 0.0;
    state.counters["refused"] = refused ? 1 : 0;
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = double(usage.ru_maxrss) / 1024.0;
}

}  // namespace

#define SONORIX_HOSTILE(name) \
    BENCHMARK_CAPTURE(BM_LoadHostileSettings, name, #name)->Unit(benchmark::kMillisecond)
SONORIX_HOSTILE(soundfont_dev_zero);
SONORIX_HOSTILE(device);
SONORIX_HOSTILE(pipe);
SONORIX_HOSTILE(one_gigabyte);
SONORIX_HOSTILE(line_of_10MB);
SONORIX_HOSTILE(ten_thousand_digits);
SONORIX_HOSTILE(hundred_thousand_sections);
SONORIX_HOSTILE(table_of_hundred_thousand_lines);
SONORIX_HOSTILE(line_of_2MB);
SONORIX_HOSTILE(sections_up_to_the_limit);
SONORIX_HOSTILE(table_lines_up_to_the_limit);

BENCHMARK_MAIN();
