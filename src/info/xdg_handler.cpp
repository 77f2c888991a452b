// SPDX-License-Identifier: GPL-3.0-or-later
#include "info/xdg_handler.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "common/atomic_file.h"

namespace sonorix {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kHttpHandler = "x-scheme-handler/http";

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The value of the first `key` in the group `[group]` of a desktop-entry
// style file; nullopt when there is none.
std::optional<std::string> GroupValue(std::string_view bytes, std::string_view group,
                                      std::string_view key) {
    bool inGroup = false;
    while (!bytes.empty()) {
        const std::size_t eol = bytes.find('\n');
        const std::string_view line = Trim(bytes.substr(0, eol));
        bytes.remove_prefix(eol == std::string_view::npos ? bytes.size() : eol + 1);
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[') {
            inGroup = line.size() == group.size() + 2 && line.back() == ']' &&
                      line.substr(1, group.size()) == group;
            continue;
        }
        const std::size_t eq = line.find('=');
        if (inGroup && eq != std::string_view::npos && Trim(line.substr(0, eq)) == key)
            return std::string(Trim(line.substr(eq + 1)));
    }
    return std::nullopt;
}

std::vector<std::string> SplitList(std::string_view list, char separator) {
    std::vector<std::string> items;
    while (!list.empty()) {
        const std::size_t end = list.find(separator);
        const std::string_view item = Trim(list.substr(0, end));
        if (!item.empty()) items.emplace_back(item);
        list.remove_prefix(end == std::string_view::npos ? list.size() : end + 1);
    }
    return items;
}

// The desktop IDs a mimeapps.list names as default http handlers, best first.
std::vector<std::string> DefaultHandlers(const fs::path& list) {
    std::string bytes;
    if (!ReadWholeFile(list, bytes)) return {};
    const auto ids = GroupValue(bytes, "Default Applications", kHttpHandler);
    return ids ? SplitList(*ids, ';') : std::vector<std::string>{};
}

struct XdgDirs {
    std::vector<fs::path> userLists;
    std::vector<fs::path> systemLists;
    std::vector<fs::path> applications;  // where desktop entries are looked up, in order
};

// Unset and empty variables take their defaults; relative folders are
// ignored, as the XDG base directory rules ask.
XdgDirs ResolveDirs(const EnvironmentReader& environment) {
    const auto variable = [&](const char* name) {
        std::optional<std::string> value = environment(name);
        return value && !value->empty() ? value : std::nullopt;
    };
    const auto home = variable("HOME");
    const auto single = [&](const char* name, const char* belowHome) -> std::vector<fs::path> {
        if (const auto value = variable(name); value && fs::path(*value).is_absolute()) return {*value};
        if (home && fs::path(*home).is_absolute()) return {fs::path(*home) / belowHome};
        return {};
    };
    const auto list = [&](const char* name, const char* fallback) {
        std::vector<fs::path> dirs;
        for (const std::string& dir : SplitList(variable(name).value_or(fallback), ':'))
            if (fs::path(dir).is_absolute()) dirs.emplace_back(dir);
        return dirs;
    };
    const auto configHome = single("XDG_CONFIG_HOME", ".config");
    const auto dataHome = single("XDG_DATA_HOME", ".local/share");
    const auto configDirs = list("XDG_CONFIG_DIRS", "/etc/xdg");
    const auto dataDirs = list("XDG_DATA_DIRS", "/usr/local/share/:/usr/share/");

    XdgDirs dirs;
    for (const auto& dir : configHome) dirs.userLists.push_back(dir / "mimeapps.list");
    for (const auto& dir : configDirs) dirs.userLists.push_back(dir / "mimeapps.list");
    for (const auto& dir : dataHome) {
        dirs.userLists.push_back(dir / "applications" / "mimeapps.list");
        dirs.applications.push_back(dir / "applications");
    }
    for (const auto& dir : dataDirs) {
        dirs.systemLists.push_back(dir / "applications" / "mimeapps.list");
        dirs.systemLists.push_back(dir / "applications" / "defaults.list");
        dirs.applications.push_back(dir / "applications");
    }
    return dirs;
}

std::string Unescape(std::string_view value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char next = i + 1 < value.size() ? value[i + 1] : '\0';
        if (value[i] != '\\' || std::string_view("sntr\\").find(next) == std::string_view::npos) {
            out += value[i];
            continue;
        }
        ++i;
        switch (next) {
            case 's': out += ' '; break;
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            default: out += '\\'; break;
        }
    }
    return out;
}

// A named entry that is not installed is skipped, as the freedesktop
// mimeapps.list rules ask; the first installed one decides.
HandlerKey FirstInstalledHandler(const std::vector<fs::path>& lists,
                                 const std::vector<fs::path>& applications) {
    for (const fs::path& list : lists) {
        for (const std::string& id : DefaultHandlers(list)) {
            for (const fs::path& folder : applications) {
                std::string entry;
                if (!ReadWholeFile(folder / id, entry)) continue;
                const auto exec = GroupValue(entry, "Desktop Entry", "Exec");
                if (!exec || exec->empty()) return {ksNoValue, {}};
                return {ksString, ExecToCommand(*exec)};
            }
        }
    }
    return {ksNotOpenable, {}};
}

}  // namespace

std::string ExecToCommand(std::string_view exec) {
    const std::string value = Unescape(exec);
    std::string command;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '%') {
            command += value[i];
            continue;
        }
        const char code = i + 1 < value.size() ? value[++i] : '\0';
        if (code == '%')
            command += '%';
        else if (code == 'u' || code == 'U' || code == 'f' || code == 'F')
            command += "\"%1\"";
    }
    return command;
}

XdgHandlerLookup::XdgHandlerLookup(EnvironmentReader environment)
    : environment_(std::move(environment)) {}

HandlerKey XdgHandlerLookup::ReadFirstKey() {
    const XdgDirs dirs = ResolveDirs(environment_);
    return FirstInstalledHandler(dirs.userLists, dirs.applications);
}

HandlerKey XdgHandlerLookup::ReadSecondKey() {
    const XdgDirs dirs = ResolveDirs(environment_);
    return FirstInstalledHandler(dirs.systemLists, dirs.applications);
}

std::unique_ptr<HandlerLookup> SystemHandlerLookup() {
    return std::make_unique<XdgHandlerLookup>([](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (!value) return std::nullopt;
        return std::string(value);
    });
}

}  // namespace sonorix
