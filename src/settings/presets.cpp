// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/presets.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "common/path_text.h"
#include "settings/ini_file.h"

namespace sonorix {

namespace {

std::string Folded(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

std::vector<Preset> ListPresets(const std::filesystem::path& folder) {
    std::vector<Preset> presets;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const auto& path = it->path();
        if (Folded(PathText(path.extension())) != ".314" || !it->is_regular_file(ec)) continue;
        IniFile ini(path);
        Preset p{path, ini.ReadString("preset", "name", PathText(path.stem())),
                 ini.ReadString("preset", "description", "")};
        presets.push_back(std::move(p));
    }
    std::sort(presets.begin(), presets.end(), [](const Preset& a, const Preset& b) {
        const auto ka = Folded(a.name), kb = Folded(b.name);
        return ka != kb ? ka < kb : a.file < b.file;
    });
    return presets;
}

}  // namespace sonorix
