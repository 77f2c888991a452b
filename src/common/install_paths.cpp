// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/install_paths.h"

#include <system_error>

#ifdef _WIN32
#include <windows.h>
#elif defined(__APPLE__)
#include <mach-o/dyld.h>
#endif

namespace sonorix {
namespace fs = std::filesystem;

// Finds installed files by starting from the running executable, whose path each platform reports
// in its own way. Its folder heads an ordered list of data folders, and a lookup returns the first
// place where the name exists. Nothing is cached, so each lookup asks the system again; an unknown
// program folder only shortens the list.
fs::path ProgramDirectory() {
    std::error_code ec;
#ifdef _WIN32
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0) return {};
        if (n < buffer.size()) {
            buffer.resize(n);
            break;
        }
        // A result that fills the buffer was cut short, so ask again with double the room.
        buffer.resize(buffer.size() * 2);
    }
    return fs::path(buffer).parent_path();
#elif defined(__APPLE__)
    std::uint32_t size = 0;
    // With no room given, this call only stores the needed size.
    _NSGetExecutablePath(nullptr, &size);
    std::string buffer(size, '\0');
    if (_NSGetExecutablePath(buffer.data(), &size) != 0) return {};
    const fs::path exe = fs::canonical(buffer.c_str(), ec);
    return ec ? fs::path() : exe.parent_path();
#else
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
#endif
}

std::vector<fs::path> DataDirectories() {
    std::vector<fs::path> dirs;
    const fs::path program = ProgramDirectory();
    if (!program.empty()) {
        dirs.push_back(program);
        // A program in /opt/x/bin looks in /opt/x/share/sonorix.
        dirs.push_back(program.parent_path() / "share" / "sonorix");
    }
#ifdef SONORIX_INSTALL_DATADIR
    dirs.emplace_back(SONORIX_INSTALL_DATADIR);
#endif
    return dirs;
}

std::optional<fs::path> FindDataFile(std::string_view name) {
    for (const fs::path& dir : DataDirectories()) {
        std::error_code ec;
        fs::path candidate = dir / fs::path(std::u8string(name.begin(), name.end()));
        // With ec, a folder that cannot be examined counts as a miss instead of throwing.
        if (fs::exists(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

}  // namespace sonorix
