// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Files are written whole or not at all: the bytes go to a temporary file
// beside the target, which is renamed over the target only when complete.
// A failure leaves the target exactly as it was and removes the temporary.
// A symbolic link is written through: the file it points to is replaced
// and keeps its permission bits, and the link stays.
// The temporary is "<name>.tmp-sonorix-<pid>-<8 hex digits>", held locked
// while it is written. A write first removes the temporaries of its target
// that killed runs left: only names of that pattern, regular files of the
// same user, whose pid no longer runs and which no one holds locked.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sonorix {

// The target then holds exactly `bytes`. Throws Error("Cannot write
// \"<target>\"", the operating system's short reason) and leaves the
// target as it was when it cannot.
void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// Reads a whole file in one piece. Returns false when it cannot be opened
// or read; `out` is then empty. `spare` bytes of capacity are kept free
// after the contents, for a caller that appends without copying.
bool ReadWholeFile(const std::filesystem::path& path, std::string& out, std::size_t spare = 0);

// Reads a whole regular file of at most `maxSize` bytes, for a file a user
// may have been handed: it is opened without waiting (a pipe cannot hold it
// up) and its kind and size are known before a byte is read. The reason it
// was refused or failed, nullopt when `out` holds the file.
std::optional<std::string> ReadBoundedFile(const std::filesystem::path& path, std::string& out,
                                           std::uintmax_t maxSize);
// Its reason for `size` bytes over `maxSize`: "it is 2.5 MB, more than ...".
std::string TooLargeText(std::uintmax_t size, std::uintmax_t maxSize);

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

    // The temporary's descriptor, open for reading and writing; -1 after
    // Commit(). Bytes go in through Write(); the descriptor is for seeking
    // and reading back.
    int Descriptor() const { return fd_; }
    // The temporary's path, for a library that reopens what it wrote to
    // read it back (an MP4 muxer moving its index to the front).
    const std::filesystem::path& TemporaryPath() const { return tmp_; }
    // Writes all of `bytes` at the descriptor's offset. False when the
    // system refused; the first such reason stays, and Commit() then fails
    // with it whatever was written after.
    bool Write(const void* bytes, std::size_t size);
    // The system's reason for the first failed Write(), empty when none.
    const std::string& WriteError() const { return writeError_; }
    // Flushes, closes and renames; throws Error on failure (the temporary
    // is then gone).
    void Commit();

private:
    std::filesystem::path target_;
    std::filesystem::path tmp_;
    int fd_ = -1;
    std::string writeError_;
};

// A seam for tests: a full disk, a failing device. When set, every write
// of a file's bytes above (WriteFileAtomically, PendingFile::Write) goes
// through `call` in place of the system's write(): it returns the bytes
// written, or -1 with errno set. Unset (nullptr, the default), the system
// is called directly. Meant for tests alone; the program never sets it.
using FileWriteCall = std::ptrdiff_t (*)(int fd, const void* bytes, std::size_t size);
void SetFileWriteCallForTesting(FileWriteCall call);

}  // namespace sonorix
