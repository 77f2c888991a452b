// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the command line's headless tests share: files in a folder of their
// own, and a run whose standard streams are strings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "cli/headless.h"
#include "ondemand/synth_engine.h"
#include "temp_folder.h"

namespace sonorix::cli {

class HeadlessFixture : public ::testing::Test {
protected:
    std::filesystem::path Write(const std::string& name, const std::string& bytes) {
        const std::filesystem::path p = folder_ / name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
    int Run(const Options& o) {
        out_.str({});
        err_.str({});
        return RunHeadless(engine_, o, out_, err_, false);
    }

    SynthEngine engine_;
    sonorix::test::TempFolder folder_;
    std::ostringstream out_, err_;
};

}  // namespace sonorix::cli
