// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/atomic_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <system_error>

#include "common/error.h"
#include "common/path_text.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace sonorix {
namespace fs = std::filesystem;

namespace {

fs::path TemporaryBeside(const fs::path& target) {
    std::random_device rd;
    const auto tag = std::to_string(rd()) + std::to_string(rd());
    fs::path tmp = target;
    tmp += ".tmp-" + tag.substr(0, 12);
    return tmp;
}

void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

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
bool WriteFileAtomically(const fs::path& path, std::string_view bytes, std::string* error) {
    const fs::path target = FinalTarget(path);
    if (target.empty()) {
        SetError(error, std::strerror(ELOOP));
        return false;
    }
    // Windows would refuse the rename anyway; Wine, running as a Unix user who
    // may write the file, would not.
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        SetError(error, std::strerror(EACCES));
        return false;
    }
    const fs::path tmp = TemporaryBeside(target);
    const int fd = _wopen(tmp.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
    if (fd < 0) {
        SetError(error, std::strerror(errno));
        return false;
    }
    auto fail = [&](const std::string& reason) {
        _close(fd);
        _wunlink(tmp.c_str());
        SetError(error, reason);
        return false;
    };
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const unsigned chunk = static_cast<unsigned>(std::min<std::size_t>(left, 1u << 30));
        const int n = _write(fd, p, chunk);
        if (n < 0) return fail(std::strerror(errno));
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (_commit(fd) != 0) return fail(std::strerror(errno));
    if (_close(fd) != 0) {
        const int err = errno;
        _wunlink(tmp.c_str());
        SetError(error, std::strerror(err));
        return false;
    }
    if (!MoveFileExW(tmp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD err = GetLastError();
        _wunlink(tmp.c_str());
        SetError(error, std::system_category().message(static_cast<int>(err)));
        return false;
    }
    return true;
}

#else

bool WriteFileAtomically(const fs::path& path, std::string_view bytes, std::string* error) {
    const fs::path target = FinalTarget(path);
    if (target.empty()) {
        SetError(error, std::strerror(ELOOP));
        return false;
    }
    // A target that is not writable must stay as it is, even though the
    // folder would let us rename over it. Asked with the rights we write with.
    if (::access(target.c_str(), F_OK) == 0 && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        SetError(error, std::strerror(EACCES));
        return false;
    }
    const fs::path tmp = TemporaryBeside(target);
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        SetError(error, std::strerror(errno));
        return false;
    }
    auto fail = [&](int err) {
        ::close(fd);
        ::unlink(tmp.c_str());
        SetError(error, std::strerror(err));
        return false;
    };
    // The replaced file's permissions, not the umask's, hold for the new one.
    // Best effort: some file systems (FAT) refuse any change of mode.
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) ::fchmod(fd, st.st_mode & 07777);
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(errno);
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 && errno != EINVAL) return fail(errno);
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        SetError(error, std::strerror(err));
        return false;
    }
    if (::rename(tmp.c_str(), target.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        SetError(error, std::strerror(err));
        return false;
    }
    return true;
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

PendingFile::PendingFile(fs::path target) : target_(FinalTarget(target)) {
    if (target_.empty()) throw Error("Cannot write " + QuotedPathText(target), "too many levels of symbolic links");
    tmp_ = TemporaryBeside(target_);
    if (_wsopen_s(&fd_, tmp_.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _SH_DENYWR, _S_IREAD | _S_IWRITE) != 0)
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
    const bool written = _commit(fd) == 0 && _close(fd) == 0;
    if (!written || !MoveFileExW(tmp_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        std::error_code ec;
        fs::remove(tmp_, ec);
        throw Error("Cannot write " + QuotedPathText(target_), written ? "cannot replace file" : "write failed");
    }
}

#else

PendingFile::PendingFile(fs::path target) : target_(FinalTarget(target)) {
    if (target_.empty()) throw Error("Cannot write " + QuotedPathText(target), std::strerror(ELOOP));
    // As WriteFileAtomically: a target we may not write stays as it is.
    if (::access(target_.c_str(), F_OK) == 0 && ::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0)
        throw Error("Cannot write " + QuotedPathText(target_), std::strerror(EACCES));
    tmp_ = TemporaryBeside(target_);
    fd_ = ::open(tmp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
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

}  // namespace sonorix
