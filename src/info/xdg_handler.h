// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The freedesktop.org default handler for http addresses: the first key is
// the user's choice, the second the system's, each read from the
// mimeapps.list files of the XDG base directories.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "info/open_url.h"

namespace sonorix {

// Reads an environment variable; nullopt when it is not set.
using EnvironmentReader = std::function<std::optional<std::string>(const char* name)>;

class XdgHandlerLookup : public HandlerLookup {
public:
    // The folders come from HOME and the XDG_* variables read through
    // `environment`, with the defaults of the XDG base directory rules.
    explicit XdgHandlerLookup(EnvironmentReader environment);

    // The user's files: $XDG_CONFIG_HOME/mimeapps.list, then
    // mimeapps.list in each of $XDG_CONFIG_DIRS, then
    // $XDG_DATA_HOME/applications/mimeapps.list.
    HandlerKey ReadFirstKey() override;
    // The system's files: applications/mimeapps.list, then
    // applications/defaults.list, in each of $XDG_DATA_DIRS.
    HandlerKey ReadSecondKey() override;

private:
    EnvironmentReader environment_;
};

// The Exec value of a desktop entry as a command: string escapes resolved,
// %u %U %f %F shown as the quoted placeholder "%1", %% as %, every other
// field code removed.
std::string ExecToCommand(std::string_view exec);

}  // namespace sonorix
