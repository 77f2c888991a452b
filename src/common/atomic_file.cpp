// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/atomic_file.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <new>
#include <random>
#include <system_error>

#include "common/error.h"
#include "common/path_text.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <process.h>
#include <windows.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace sonorix {
namespace fs = std::filesystem;

namespace {

// "<name>.tmp-sonorix-<pid>-<8 hex digits>": the writer's pid in the name
// lets a later write tell a temporary that a killed run left from one that
// is being written.
constexpr std::string_view kTemporaryMark = ".tmp-sonorix-";

fs::path TemporaryBeside(const fs::path& target) {
    std::random_device rd;
    char tag[16];
    std::snprintf(tag, sizeof tag, "%08x", static_cast<unsigned>(rd()));
#ifdef _WIN32
    const long pid = _getpid();
#else
    const long pid = ::getpid();
#endif
    fs::path tmp = target;
    tmp += std::string(kTemporaryMark) + std::to_string(pid) + "-" + tag;
    return tmp;
}

#ifndef _WIN32

// The pid in `name` when it is a temporary of ours for a file named
// `targetName`, else 0.
long TemporaryPid(std::string_view name, std::string_view targetName) {
    if (!name.starts_with(targetName) || !name.substr(targetName.size()).starts_with(kTemporaryMark)) return 0;
    const std::string_view rest = name.substr(targetName.size() + kTemporaryMark.size());
    const auto dash = rest.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash > 9 || rest.size() != dash + 9) return 0;
    long pid = 0;
    for (const char c : rest.substr(0, dash)) {
        if (c < '0' || c > '9') return 0;
        pid = pid * 10 + (c - '0');
    }
    for (const char c : rest.substr(dash + 1))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return 0;
    return pid;
}

// Removes what killed runs of ours left beside `target`: our temporaries of
// that name alone, regular files of our own user, whose writer's pid is gone
// and which no one holds locked (a writer in another pid namespace, whose
// pid means nothing here, holds its lock). Anything else stays.
void RemoveStaleTemporaries(const fs::path& target) {
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string targetName = target.filename().string();
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    const long self = ::getpid();
    while (const dirent* entry = ::readdir(dir)) {
        const long pid = TemporaryPid(entry->d_name, targetName);
        if (pid <= 0 || pid == self) continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        const int fd = ::openat(::dirfd(dir), entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // Still the file just checked, not one put there meanwhile.
            struct stat now {};
            if (::fstatat(::dirfd(dir), entry->d_name, &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_ino == st.st_ino &&
                now.st_dev == st.st_dev)
                ::unlinkat(::dirfd(dir), entry->d_name, 0);
        }
        ::close(fd);
    }
    ::closedir(dir);
}

// Created exclusively and held locked while it is written.
int OpenTemporary(const fs::path& tmp, int flags) {
    const int fd = ::open(tmp.c_str(), flags | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) ::flock(fd, LOCK_EX | LOCK_NB);
    return fd;
}

#endif

[[noreturn]] void CannotWrite(const fs::path& target, const std::string& reason) {
    throw Error("Cannot write " + QuotedPathText(target), reason);
}

std::atomic<FileWriteCall> g_writeCall{nullptr};

std::ptrdiff_t WriteSome(int fd, const char* bytes, std::size_t size) {
    if (const FileWriteCall call = g_writeCall.load(std::memory_order_relaxed)) return call(fd, bytes, size);
#ifdef _WIN32
    return _write(fd, bytes, static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30)));
#else
    return ::write(fd, bytes, size);
#endif
}

// The errno of the write that failed, 0 when all went.
int WriteAll(int fd, const char* bytes, std::size_t size) {
    while (size > 0) {
        const std::ptrdiff_t n = WriteSome(fd, bytes, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // Nothing written and no error: retrying could spin for ever.
        if (n == 0) return EIO;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

std::string MegabyteText(std::uintmax_t bytes) {
    const std::uintmax_t tenths = (bytes * 10 + 524288) / 1048576;
    return std::to_string(tenths / 10) + (tenths % 10 ? "." + std::to_string(tenths % 10) : "") + " MB";
}

}  // namespace

std::string TooLargeText(std::uintmax_t size, std::uintmax_t maxSize) {
    std::string is = MegabyteText(size), most = MegabyteText(maxSize);
    // Just over the limit: megabytes would read the same.
    if (is == most) {
        is = std::to_string(size) + " bytes";
        most = std::to_string(maxSize);
    }
    return "it is " + is + ", more than the " + most + " it may be";
}

namespace {

// The file a save really replaces: a symbolic link is followed to the file it
// points to, even one that does not exist yet, so the link stays a link (as
// QSaveFile does). Empty when the links go round in a loop.
fs::path FinalTarget(fs::path target) {
    // As many links as Linux follows in one path before it gives up.
    constexpr int kMaxLinks = 40;
    for (int i = 0; i < kMaxLinks; ++i) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(target, ec))) return target;
        const fs::path next = fs::read_symlink(target, ec);
        if (ec) return target;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return {};
}

}  // namespace

#ifdef _WIN32

// As the POSIX version below, through the C runtime so that the reasons
// read the same; the rename is Windows' own, which replaces an existing file.
void WriteFileAtomically(const fs::path& path, std::string_view bytes) {
    const fs::path target = FinalTarget(path);
    if (target.empty()) {
        CannotWrite(path, std::strerror(ELOOP));
    }
    // Windows would refuse the rename anyway; Wine, running as a Unix user who
    // may write the file, would not.
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        CannotWrite(path, std::strerror(EACCES));
    }
    const fs::path tmp = TemporaryBeside(target);
    const int fd = _wopen(tmp.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
    if (fd < 0) {
        CannotWrite(path, std::strerror(errno));
    }
    auto fail = [&](const std::string& reason) {
        _close(fd);
        _wunlink(tmp.c_str());
        CannotWrite(path, reason);
    };
    if (const int err = WriteAll(fd, bytes.data(), bytes.size())) return fail(std::strerror(err));
    if (_commit(fd) != 0) return fail(std::strerror(errno));
    if (_close(fd) != 0) {
        const int err = errno;
        _wunlink(tmp.c_str());
        CannotWrite(path, std::strerror(err));
    }
    if (!MoveFileExW(tmp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD err = GetLastError();
        _wunlink(tmp.c_str());
        CannotWrite(path, std::system_category().message(static_cast<int>(err)));
    }
}

#else

void WriteFileAtomically(const fs::path& path, std::string_view bytes) {
    const fs::path target = FinalTarget(path);
    if (target.empty()) {
        CannotWrite(path, std::strerror(ELOOP));
    }
    // A target that is not writable must stay as it is, even though the
    // folder would let us rename over it. Asked with the rights we write with;
    // the system's reason, which on a read-only file system says so.
    if (::access(target.c_str(), F_OK) == 0 && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        CannotWrite(path, std::strerror(errno));
    }
    RemoveStaleTemporaries(target);
    const fs::path tmp = TemporaryBeside(target);
    const int fd = OpenTemporary(tmp, O_WRONLY);
    if (fd < 0) {
        CannotWrite(path, std::strerror(errno));
    }
    auto fail = [&](int err) {
        ::close(fd);
        ::unlink(tmp.c_str());
        CannotWrite(path, std::strerror(err));
    };
    // The replaced file's permissions, not the umask's, hold for the new one.
    // Best effort: some file systems (FAT) refuse any change of mode.
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) ::fchmod(fd, st.st_mode & 07777);
    if (const int err = WriteAll(fd, bytes.data(), bytes.size())) return fail(err);
    if (::fsync(fd) != 0 && errno != EINVAL) return fail(errno);
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        CannotWrite(path, std::strerror(err));
    }
    if (::rename(tmp.c_str(), target.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        CannotWrite(path, std::strerror(err));
    }
}

#endif

bool ReadWholeFile(const fs::path& path, std::string& out, std::size_t spare) {
    out.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::error_code ec;
    if (fs::is_directory(path, ec)) return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0) return false;
    in.seekg(0, std::ios::beg);
    try {
        out.reserve(static_cast<std::size_t>(size) + spare);
        out.resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
        out.clear();
        return false;
    }
    if (size > 0 && !in.read(out.data(), size)) {
        out.clear();
        return false;
    }
    return true;
}

#ifdef _WIN32

std::optional<std::string> ReadBoundedFile(const fs::path& path, std::string& out, std::uintmax_t maxSize) {
    out.clear();
    std::error_code ec;
    const auto status = fs::status(path, ec);
    if (ec) return ec.message();
    if (fs::is_directory(status)) return std::strerror(EISDIR);
    if (!fs::is_regular_file(status)) return std::string("not a regular file");
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) return ec.message();
    if (size > maxSize) return TooLargeText(size, maxSize);
    if (!ReadWholeFile(path, out)) return std::strerror(errno != 0 ? errno : EIO);
    if (out.size() > maxSize) {
        out.clear();
        return TooLargeText(out.size(), maxSize);
    }
    return std::nullopt;
}

PendingFile::PendingFile(fs::path target) : target_(FinalTarget(target)) {
    if (target_.empty()) throw Error("Cannot write " + QuotedPathText(target), "too many levels of symbolic links");
    tmp_ = TemporaryBeside(target_);
    if (_wsopen_s(&fd_, tmp_.c_str(), _O_RDWR | _O_CREAT | _O_EXCL | _O_BINARY, _SH_DENYWR, _S_IREAD | _S_IWRITE) != 0)
        throw Error("Cannot write " + QuotedPathText(target_), std::strerror(errno));
}

PendingFile::~PendingFile() {
    if (fd_ < 0) return;
    _close(fd_);
    std::error_code ec;
    fs::remove(tmp_, ec);
}

void PendingFile::Commit() {
    const int fd = fd_;
    fd_ = -1;
    const bool written = writeError_.empty() && _commit(fd) == 0;
    const bool closed = _close(fd) == 0;
    if (!written || !closed ||
        !MoveFileExW(tmp_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        std::error_code ec;
        fs::remove(tmp_, ec);
        throw Error("Cannot write " + QuotedPathText(target_),
                    !writeError_.empty() ? writeError_ : written && closed ? "cannot replace file" : "write failed");
    }
}

#else

std::optional<std::string> ReadBoundedFile(const fs::path& path, std::string& out, std::uintmax_t maxSize) {
    out.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return std::strerror(errno);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return std::strerror(errno);
    if (S_ISDIR(st.st_mode)) return std::strerror(EISDIR);
    // A device or a pipe has no end to wait for.
    if (!S_ISREG(st.st_mode)) return std::string("not a regular file");
    const auto size = static_cast<std::uintmax_t>(st.st_size);
    if (size > maxSize) return TooLargeText(size, maxSize);
    try {
        out.resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
        return std::strerror(ENOMEM);
    }
    // A file that grows meanwhile is read as far as it was.
    std::size_t done = 0;
    while (done < out.size()) {
        const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            out.clear();
            return std::strerror(err);
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    out.resize(done);
    return std::nullopt;
}

PendingFile::PendingFile(fs::path target) : target_(FinalTarget(target)) {
    if (target_.empty()) throw Error("Cannot write " + QuotedPathText(target), std::strerror(ELOOP));
    // As WriteFileAtomically: a target we may not write stays as it is.
    if (::access(target_.c_str(), F_OK) == 0 && ::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0)
        throw Error("Cannot write " + QuotedPathText(target_), std::strerror(errno));
    RemoveStaleTemporaries(target_);
    tmp_ = TemporaryBeside(target_);
    fd_ = OpenTemporary(tmp_, O_RDWR);
    if (fd_ < 0) throw Error("Cannot write " + QuotedPathText(target_), std::strerror(errno));
    struct stat st {};
    if (::stat(target_.c_str(), &st) == 0) ::fchmod(fd_, st.st_mode & 07777);
}

PendingFile::~PendingFile() {
    if (fd_ < 0) return;
    ::close(fd_);
    ::unlink(tmp_.c_str());
}

void PendingFile::Commit() {
    const int fd = fd_;
    fd_ = -1;
    if (!writeError_.empty()) {
        ::close(fd);
        ::unlink(tmp_.c_str());
        throw Error("Cannot write " + QuotedPathText(target_), writeError_);
    }
    int err = 0;
    if (::fsync(fd) != 0 && errno != EINVAL) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && ::rename(tmp_.c_str(), target_.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(tmp_.c_str());
        throw Error("Cannot write " + QuotedPathText(target_), std::strerror(err));
    }
}

#endif

bool PendingFile::Write(const void* bytes, std::size_t size) {
    if (fd_ < 0) return false;
    const int err = WriteAll(fd_, static_cast<const char*>(bytes), size);
    if (err == 0) return true;
    if (writeError_.empty()) writeError_ = std::strerror(err);
    return false;
}

void SetFileWriteCallForTesting(FileWriteCall call) { g_writeCall.store(call); }

}  // namespace sonorix
