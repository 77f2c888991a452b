// SPDX-License-Identifier: GPL-3.0-or-later
// Every writer on a disk that fills up while it writes: one error with the
// system's reason, the file that was there untouched, nothing left beside it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/headless.h"
#include "common/error.h"
#include "data/random_data.h"
#include "full_disk.h"
#include "ondemand/synth_engine.h"
#include "render/audio_format.h"
#include "score/setup.h"
#include "temp_folder.h"

namespace sonorix::cli {
namespace {

namespace fs = std::filesystem;
using ::testing::EndsWith;

struct Writer {
    std::string name;
    std::string file;
    // Writes `target`; the one error line shown, empty on success.
    std::function<std::string(const fs::path& target)> write;
};

std::string ErrorLine(const std::function<void()>& write) {
    try {
        write();
    } catch (const Error& e) {
        return std::string(e.what()) + (e.reason().empty() ? "" : ": " + e.reason());
    }
    return {};
}

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    return names;
}

class FullDiskTest : public ::testing::Test {
protected:
    std::vector<Writer> Writers() {
        std::vector<Writer> writers = {
            {"Settings", "s.314",
             [](const fs::path& target) { return ErrorLine([&] { SaveSetup(target, StartupSetup()); }); }},
            {"RandomData", "r.dat",
             [](const fs::path& target) {
                 RandomDataFields fields;
                 fields.count = "20000";
                 return ErrorLine([&] { SaveRandomData(target, fields, 7); });
             }},
            {"MidiFixed", "m.mid", [this](const fs::path& target) { return Export(target, Timing::Fixed); }},
            {"MidiHeard", "h.mid", [this](const fs::path& target) { return Export(target, Timing::Heard); }},
        };
        for (const AudioFormat format : WritableAudioFormats()) {
            const std::string ext = AudioExtension(format);
            writers.push_back({"Audio" + ext.substr(1), "a" + ext,
                               [this](const fs::path& target) { return Export(target, Timing::Fixed); }});
        }
        return writers;
    }

    std::string Export(const fs::path& target, Timing timing) {
        Options o;
        o.mode = Mode::Export;
        o.data = data_;
        o.to = 40;
        o.output = target;
        o.audio = AudioFormatOf(target).has_value();
        o.timing = timing;
        o.quiet = true;  // no summary: a line on err is the failure
        std::ostringstream out, err;
        const int code = RunHeadless(engine_, o, out, err, false);
        std::string line = err.str();
        EXPECT_EQ(code == kExitOk, line.empty()) << line;
        EXPECT_EQ(out.str(), "");
        if (!line.empty()) {
            EXPECT_EQ(line.find('\n'), line.size() - 1) << "one line: " << line;
            line.pop_back();
        }
        return line;
    }

    SynthEngine engine_;
    test::TempFolder folder_;
    fs::path data_ = folder_.Put("pi.txt", "3141592653589793238462643383279502884197");
};

// Full from the start and full halfway through the file: the encoders
// buffer, so the failure may come from their last flush as well.
TEST_F(FullDiskTest, EveryWriterFailsWithTheReasonAndKeepsTheOldFile) {
    for (const Writer& w : Writers()) {
        SCOPED_TRACE(w.name);
        const fs::path out = folder_ / w.name;
        fs::create_directory(out);
        const fs::path target = out / w.file;
        ASSERT_EQ(w.write(target), "");
        const std::size_t whole = fs::file_size(target);
        ASSERT_GT(whole, 0u);
        for (const std::size_t room : {std::size_t(0), whole / 2, whole - 1}) {
            SCOPED_TRACE("room " + std::to_string(room) + " of " + std::to_string(whole));
            folder_.Put(w.name + "/" + w.file, "the file that was there");
            std::string error;
            {
                const test::FullDisk disk(room);
                error = w.write(target);
            }
            EXPECT_THAT(error, EndsWith(": No space left on device"));
            EXPECT_EQ(test::TempFolder::Bytes(target), "the file that was there");
            EXPECT_EQ(Names(out), std::vector<std::string>{w.file});
        }
    }
}

}  // namespace
}  // namespace sonorix::cli
