// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Files are written whole or not at all: the bytes go to a temporary file
// beside the target, which is renamed over the target only when complete.
// A failure leaves the target exactly as it was and removes the temporary.
// A symbolic link is written through: the file it points to is replaced
// and keeps its permission bits, and the link stays.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace sonorix {

// Returns true when the target now holds exactly `bytes`. On false,
// `error` (when given) receives a short reason from the operating system.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         std::string* error = nullptr);

// Reads a whole file in one piece. Returns false when it cannot be opened
// or read; `out` is then empty. `spare` bytes of capacity are kept free
// after the contents, for a caller that appends without copying.
bool ReadWholeFile(const std::filesystem::path& path, std::string& out, std::size_t spare = 0);

// The same rule for a writer that streams: the bytes go to an open
// temporary file beside the target, which Commit() renames over the target.
// Destroyed without a successful Commit(), the temporary is removed and the
// target stays as it was.
class PendingFile {
public:
    // Throws Error when the temporary cannot be created or an existing
    // target is not writable.
    explicit PendingFile(std::filesystem::path target);
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // The temporary's descriptor, open for writing; -1 after Commit().
    int Descriptor() const { return fd_; }
    // Flushes, closes and renames; throws Error on failure (the temporary
    // is then gone).
    void Commit();

private:
    std::filesystem::path target_;
    std::filesystem::path tmp_;
    int fd_ = -1;
};

}  // namespace sonorix
