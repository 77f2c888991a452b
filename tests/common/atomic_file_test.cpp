// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/atomic_file.h"

#include "common/error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#ifndef _WIN32
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "owner_file_rights.h"
#include "temp_folder.h"

namespace sonorix {
namespace {

// Whether the write went through; `reason` gets the system's reason when not.
bool Written(const std::filesystem::path& target, std::string_view bytes, std::string& reason) {
    try {
        WriteFileAtomically(target, bytes);
        return true;
    } catch (const Error& e) {
        reason = e.reason();
        return false;
    }
}

namespace fs = std::filesystem;
using test::TempFolder;

// The folder as lines, sorted: "name = bytes" for a file, "name -> target"
// for a link, "name/" for a folder. Any stray temporary file shows up here.
std::vector<std::string> Listing(const fs::path& root) {
    std::vector<std::string> lines;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string name = entry.path().lexically_relative(root).generic_string();
        if (entry.is_symlink()) {
            std::string target = fs::read_symlink(entry.path()).generic_string();
            const std::string folder = root.generic_string();
            if (target.starts_with(folder)) target.replace(0, folder.size(), "<folder>");
            lines.push_back(name + " -> " + target);
        } else if (entry.is_directory()) {
            lines.push_back(name + "/");
        } else {
            lines.push_back(name + " = " + TempFolder::Bytes(entry.path()));
        }
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Whether this process may still write `path` (a file, or into a folder),
// whatever its mode bits say.
bool Writable(const fs::path& path) {
    if (fs::is_directory(path)) {
        const fs::path probe = path / "probe";
        const bool created = std::ofstream(probe).good();
        std::error_code ec;
        fs::remove(probe, ec);
        return created;
    }
    return std::ofstream(path, std::ios::app).good();
}

constexpr auto kReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;

struct WriteCase {
    std::string name;
    std::function<void(const TempFolder&)> arrange;  // the folder before the save
    std::string target;                              // what is saved, inside the folder
    bool written;
    std::vector<std::string> after;  // Listing() after the save
    // Mode bits a file must have afterwards; not checked on Windows.
    std::vector<std::pair<std::string, fs::perms>> modes = {};
    // Made read-only by `arrange`: the save runs with the owner's rights
    // only, and the case is skipped where those still write it.
    std::optional<std::string> readOnly = std::nullopt;
    // The file system refuses files longer than this (POSIX only).
    std::optional<std::size_t> sizeLimit = std::nullopt;
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

void Link(const TempFolder& folder, const std::string& name, const std::string& target) {
    fs::create_symlink(target, folder / name);
}

const std::string kNew = "new bytes";

class AtomicWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(AtomicWrite, WritesWholeOrLeavesEverythingAsItWas) {
    const WriteCase& c = GetParam();
    TempFolder folder;
    try {
        c.arrange(folder);
    } catch (const fs::filesystem_error& e) {
        GTEST_SKIP() << "this system cannot set the case up: " << e.what();
    }
    std::string bytes = kNew;
    std::string error;
    bool written = false;
    {
        test::OwnerFileRights rights;
        if (c.readOnly && Writable(folder / *c.readOnly)) GTEST_SKIP() << "this user may write read-only files";
#ifdef _WIN32
        if (c.sizeLimit) GTEST_SKIP() << "no file size limit here";
        written = Written(folder / c.target, bytes, error);
#else
        rlimit saved{};
        if (c.sizeLimit) {
            bytes = std::string(2 * *c.sizeLimit, 'x');
            ::getrlimit(RLIMIT_FSIZE, &saved);
            const rlimit limited{static_cast<rlim_t>(*c.sizeLimit), saved.rlim_max};
            std::signal(SIGXFSZ, SIG_IGN);  // a short write instead of a signal
            ::setrlimit(RLIMIT_FSIZE, &limited);
        }
        written = Written(folder / c.target, bytes, error);
        if (c.sizeLimit) ::setrlimit(RLIMIT_FSIZE, &saved);
#endif
    }
    EXPECT_EQ(written, c.written) << error;
    EXPECT_EQ(error.empty(), c.written) << error;
    EXPECT_EQ(Listing(folder.path()), c.after);
#ifndef _WIN32
    for (const auto& [name, mode] : c.modes)
        EXPECT_EQ(fs::status(folder / name).permissions(), mode) << name;
#endif
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AtomicWrite,
    ::testing::Values(
        WriteCase{"NewFile", [](const TempFolder&) {}, "a.txt", true, {"a.txt = " + kNew}},
        WriteCase{"ReplacesALongerFile", [](const TempFolder& f) { f.Put("a.txt", std::string(5000, 'o')); },
                  "a.txt", true, {"a.txt = " + kNew}},
        WriteCase{"MissingFolder", [](const TempFolder&) {}, "missing/a.txt", false, {}},
        WriteCase{"FolderAsTarget",
                  [](const TempFolder& f) {
                      fs::create_directory(f / "a.txt");
                      f.Put("a.txt/inside", "old");
                  },
                  "a.txt", false, {"a.txt/", "a.txt/inside = old"}},
        WriteCase{"FileAsFolder", [](const TempFolder& f) { f.Put("plain", "old"); }, "plain/a.txt", false,
                  {"plain = old"}},
        WriteCase{"ReadOnlyTarget",
                  [](const TempFolder& f) { fs::permissions(f.Put("a.txt", "old"), kReadOnly); },
                  "a.txt", false, {"a.txt = old"}, {}, "a.txt"},
        WriteCase{"ReadOnlyFolder",
                  [](const TempFolder& f) {
                      fs::create_directory(f / "sub");
                      f.Put("sub/a.txt", "old");
                      fs::permissions(f / "sub", kReadOnly | fs::perms::owner_exec);
                  },
                  "sub/a.txt", false, {"sub/", "sub/a.txt = old"}, {}, "sub"},
        WriteCase{"FailureMidWriteKeepsTheOldFile", [](const TempFolder& f) { f.Put("a.txt", "old"); }, "a.txt",
                  false, {"a.txt = old"}, {}, std::nullopt, 4096},
        WriteCase{"PermissionsKept",
                  [](const TempFolder& f) {
                      fs::permissions(f.Put("a.txt", "old"), fs::perms::owner_read | fs::perms::owner_write |
                                                                 fs::perms::owner_exec | fs::perms::group_read);
                  },
                  "a.txt", true, {"a.txt = " + kNew},
                  {{"a.txt", fs::perms::owner_all | fs::perms::group_read}}},
        WriteCase{"SymbolicLinkWritesThrough",
                  [](const TempFolder& f) {
                      f.Put("real.txt", "old");
                      Link(f, "link.txt", "real.txt");
                  },
                  "link.txt", true, {"link.txt -> real.txt", "real.txt = " + kNew}},
        WriteCase{"LinkChainResolvesEachLinkFromItsOwnFolder",
                  [](const TempFolder& f) {
                      fs::create_directory(f / "sub");
                      f.Put("sub/real.txt", "old");
                      Link(f, "sub/next", "real.txt");
                      Link(f, "link", "sub/next");
                  },
                  "link", true, {"link -> sub/next", "sub/", "sub/next -> real.txt", "sub/real.txt = " + kNew}},
        WriteCase{"AbsoluteLink",
                  [](const TempFolder& f) {
                      f.Put("real.txt", "old");
                      Link(f, "link", (f / "real.txt").string());
                  },
                  "link", true, {"link -> <folder>/real.txt", "real.txt = " + kNew}},
        WriteCase{"LinkToAMissingFileCreatesIt", [](const TempFolder& f) { Link(f, "link", "absent.txt"); }, "link",
                  true, {"absent.txt = " + kNew, "link -> absent.txt"}},
        WriteCase{"LinkKeepsThePermissionsOfItsFile",
                  [](const TempFolder& f) {
                      fs::permissions(f.Put("real.txt", "old"), fs::perms::owner_read | fs::perms::owner_write);
                      Link(f, "link", "real.txt");
                  },
                  "link", true, {"link -> real.txt", "real.txt = " + kNew},
                  {{"real.txt", fs::perms::owner_read | fs::perms::owner_write}}},
        WriteCase{"LinkToAReadOnlyFile",
                  [](const TempFolder& f) {
                      fs::permissions(f.Put("real.txt", "old"), kReadOnly);
                      Link(f, "link", "real.txt");
                  },
                  "link", false, {"link -> real.txt", "real.txt = old"}, {}, "real.txt"},
        WriteCase{"LinkLoop",
                  [](const TempFolder& f) {
                      Link(f, "a", "b");
                      Link(f, "b", "a");
                  },
                  "a", false, {"a -> b", "b -> a"}}),
    [](const auto& p) { return p.param.name; });

}  // namespace
}  // namespace sonorix

#ifndef _WIN32
namespace sonorix {
namespace {

// A pid that surely runs no process: a child's, once it has ended.
long EndedPid() {
    const pid_t pid = ::fork();
    if (pid == 0) _exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

std::vector<std::string> g_seenWhileWriting;
std::ptrdiff_t ListAndWrite(int fd, const void* bytes, std::size_t size) {
    for (const auto& entry : fs::directory_iterator(fs::read_symlink("/proc/self/fd/" + std::to_string(fd)).parent_path()))
        g_seenWhileWriting.push_back(entry.path().filename().string());
    return ::write(fd, bytes, size);
}

// Each writer carries its pid in the name of its temporary, so the next
// write to the same target can remove what a killed run left, and only that.
TEST(AtomicWrite, RemovesOnlyTheTemporariesKilledRunsLeft) {
    const std::string dead = std::to_string(EndedPid()), alive = std::to_string(::getppid());
    for (const bool streamed : {false, true}) {
        SCOPED_TRACE(streamed ? "PendingFile" : "WriteFileAtomically");
        TempFolder folder;
        folder.Put("a.wav", "old");
        const std::vector<std::string> left = {
            "a.wav.tmp-sonorix-" + dead + "-0123abcd",  // a killed run's
        };
        const std::vector<std::string> kept = {
            "a.wav.tmp-sonorix-" + alive + "-0123abcd",  // still being written
            "a.wav.tmp-sonorix-" + dead + "-0123ABCD",   // not our pattern
            "a.wav.tmp-sonorix-" + dead + "-0123abc",
            "a.wav.tmp-sonorix-" + dead + "-0123abcd.bak",
            "a.wav.tmp-sonorix--0123abcd",
            "a.wav.tmp-" + dead + "-0123abcd",
            "b.wav.tmp-sonorix-" + dead + "-0123abcd",  // another target's
            "xa.wav.tmp-sonorix-" + dead + "-0123abcd",
        };
        for (const std::string& name : left) folder.Put(name, "left");
        for (const std::string& name : kept) folder.Put(name, "kept");
        // Of the pattern and the dead pid, but no regular file of ours to remove.
        fs::create_directory(folder / ("a.wav.tmp-sonorix-" + dead + "-00000001"));
        fs::create_symlink("a.wav", folder / ("a.wav.tmp-sonorix-" + dead + "-00000002"));
        // Held by a writer this process cannot see by its pid (another pid namespace).
        const fs::path locked = folder.Put("a.wav.tmp-sonorix-" + dead + "-00000003", "locked");
        const int lockFd = ::open(locked.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_EQ(::flock(lockFd, LOCK_EX), 0);

        g_seenWhileWriting.clear();
        SetFileWriteCallForTesting(ListAndWrite);
        if (streamed) {
            PendingFile pending(folder / "a.wav");
            ASSERT_TRUE(pending.Write("new", 3));
            pending.Commit();
        } else {
            ASSERT_NO_THROW(WriteFileAtomically(folder / "a.wav", "new"));
        }
        SetFileWriteCallForTesting(nullptr);
        ::close(lockFd);

        EXPECT_EQ(TempFolder::Bytes(folder / "a.wav"), "new");
        for (const std::string& name : left) EXPECT_FALSE(fs::exists(fs::symlink_status(folder / name))) << name;
        for (const std::string& name : kept) EXPECT_EQ(TempFolder::Bytes(folder / name), "kept") << name;
        EXPECT_TRUE(fs::is_directory(folder / ("a.wav.tmp-sonorix-" + dead + "-00000001")));
        EXPECT_TRUE(fs::is_symlink(folder / ("a.wav.tmp-sonorix-" + dead + "-00000002")));
        EXPECT_EQ(TempFolder::Bytes(locked), "locked");
        // The writer's own temporary, named with its pid, seen while it wrote.
        const std::string own = "a.wav.tmp-sonorix-" + std::to_string(::getpid()) + "-";
        EXPECT_EQ(std::count_if(g_seenWhileWriting.begin(), g_seenWhileWriting.end(),
                                [&own](const std::string& name) { return name.starts_with(own) && name.size() == own.size() + 8; }),
                  1);
    }
}

}  // namespace
}  // namespace sonorix
#endif
