// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/system_paths.h"

#include <cstdlib>
#include <system_error>

#include "common/install_paths.h"

namespace sonorix {
namespace fs = std::filesystem;

// Describes files that other packages install, a SoundFont and two fonts, and searches for them.
// Each description holds one full path, fallback paths relative to a data folder, and the wording
// for the message shown when nothing is found. The search tries the full path first, then the
// fallbacks under each given data folder, then their bare file names in the program's own data
// folders. The first regular file wins, so the order of the candidates is the order of preference.
const SystemFile& GmSoundFont() {
    // default-GM.sf2 is Debian's alternatives link to whichever GM SoundFont
    // is installed; the others are the same files under their own names, and
    // where other distributions keep them.
    static const SystemFile file{"General MIDI SoundFont",
                                 "/usr/share/sounds/sf2/default-GM.sf2",
                                 "fluid-soundfont-gm",
                                 {"sounds/sf2/default-GM.sf2", "sounds/sf2/FluidR3_GM.sf2",
                                  "sounds/sf2/TimGM6mb.sf2", "soundfonts/default.sf2",
                                  "soundfonts/FluidR3_GM.sf2"}};
    return file;
}

const SystemFile& TahomaFont() {
    static const SystemFile file{"Tahoma-compatible font", "/usr/share/wine/fonts/tahoma.ttf", "fonts-wine",
                                 {"wine/fonts/tahoma.ttf"}};
    return file;
}

const SystemFile& TahomaBoldFont() {
    static const SystemFile file{"Tahoma-compatible bold font", "/usr/share/wine/fonts/tahomabd.ttf",
                                 "fonts-wine", {"wine/fonts/tahomabd.ttf"}};
    return file;
}

std::vector<fs::path> SystemDataDirectories() {
    std::vector<fs::path> dirs;
    const char* value = std::getenv("XDG_DATA_DIRS");
    // An empty variable counts as unset, and both take the default list.
    std::string_view list = value && *value ? value : "/usr/local/share:/usr/share";
    while (!list.empty()) {
        const auto colon = list.find(':');
        // With no colon left, substr takes the whole rest. "/a::b" yields "/a", then an empty
        // entry and "b", which are both dropped as not absolute.
        const fs::path dir(std::string(list.substr(0, colon)));
        // Relative entries are invalid by the XDG rules and ignored.
        if (dir.is_absolute()) dirs.push_back(dir);
        if (colon == std::string_view::npos) break;
        list.remove_prefix(colon + 1);
    }
    return dirs;
}

std::vector<fs::path> SystemFileCandidates(const SystemFile& file, const std::vector<fs::path>& dataDirs) {
    std::vector<fs::path> candidates{fs::path(std::string(file.debianPath))};
    // Keeps the first place of a path that turns up twice: with /usr/share among the data folders,
    // the default-GM.sf2 fallback equals the full path already listed and is not added again.
    auto add = [&candidates](fs::path path) {
        for (const fs::path& known : candidates)
            if (known == path) return;
        candidates.push_back(std::move(path));
    };
    for (const fs::path& dir : dataDirs)
        for (const std::string_view name : file.fallbacks) add(dir / fs::path(std::string(name)));
    // A Windows or unpacked install may carry the file beside the program.
    for (const fs::path& dir : DataDirectories())
        for (const std::string_view name : file.fallbacks) add(dir / fs::path(std::string(name)).filename());
    return candidates;
}

std::optional<fs::path> FindSystemFile(const SystemFile& file, const std::vector<fs::path>& dataDirs) {
    for (const fs::path& candidate : SystemFileCandidates(file, dataDirs)) {
        std::error_code ec;
        // Links are followed, so an alternatives link counts when its target is a regular file; a
        // dangling link, a folder or an unreadable place is passed over without throwing.
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::string MissingSystemFileMessage(const SystemFile& file) {
    return "Sonorix: no " + std::string(file.description) + " found at " + std::string(file.debianPath) +
           " or in the other usual places; install Debian's package " + std::string(file.debianPackage) + ".";
}

}  // namespace sonorix
