// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file for a fuzz target that reads or writes files: one per process, in
// a folder of its own under the temporary folder, removed at exit. Every
// save syncs, so fuzz.sh points TMPDIR at a RAM disk when there is one.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace sonorix::fuzz {

class ScratchFile {
public:
    // `target` names the folder, `name` the file in it.
    ScratchFile(const std::string& target, const std::string& name)
        : dir_(std::filesystem::temp_directory_path() / ("sonorix-fuzz-" + target + "-" + std::to_string(::getpid()))),
          name_(name) {
        std::filesystem::create_directories(dir_);
    }
    ~ScratchFile() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    std::filesystem::path Path() const { return dir_ / name_; }

private:
    std::filesystem::path dir_;
    std::string name_;
};

}  // namespace sonorix::fuzz
