// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Opening a link in the web browser the system has registered for http
// addresses. The lookup of that browser and the starting of programs are
// seams, so the rules between them are tested without a registry, a
// desktop or a browser.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sonorix {

enum TKeyState {
    ksNotOpenable,  // the key does not exist or cannot be opened
    ksNoValue,      // the key is open but has no default value
    ksString,       // the default value is a string (possibly empty)
    ksOtherType     // the default value is of another type
};

struct HandlerKey {
    TKeyState state = ksNotOpenable;
    std::string command;  // UTF-8, for ksString
};

// The two places a registered http handler is read from. Each read opens
// its key, reads the default value and closes the key again.
class HandlerLookup {
public:
    virtual ~HandlerLookup() = default;
    virtual HandlerKey ReadFirstKey() = 0;
    // Consulted only when the first key cannot be opened.
    virtual HandlerKey ReadSecondKey() = 0;
};

class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    // Starts `program` with `arguments` as a process of its own, without a
    // shell; true when it was started.
    virtual bool Start(const std::string& program, const std::vector<std::string>& arguments) = 0;
};

// The registry keys on Windows, the freedesktop default handlers elsewhere.
std::unique_ptr<HandlerLookup> SystemHandlerLookup();

enum TQuoteRules {
    qrDesktop,  // Desktop Entry Exec rules: double quotes group, backslash escapes " ` $ \ inside them
    qrWindows   // the rules Windows programs parse their command line by
};

#ifdef _WIN32
inline constexpr TQuoteRules kNativeQuoteRules = qrWindows;
#else
inline constexpr TQuoteRules kNativeQuoteRules = qrDesktop;
#endif

// The words of a command line: the program first, then its arguments.
std::vector<std::string> SplitCommandLine(std::string_view commandLine,
                                          TQuoteRules rules = kNativeQuoteRules);

// An empty command line (or one of blanks only) gives false and starts
// nothing; otherwise true when the program was started.
bool RunProgram(std::string_view commandLine, ProgramStarter& starter);

// The command line that opens `address`: the registered command cut at the
// first quoted placeholder "%1" (which goes with everything after it), a
// blank, and the address in double quotes. nullopt, and nothing to report,
// when no key opens, the key has no value, or the command or the address is
// empty. Throws sonorix::Error when the default value has a wrong type.
std::optional<std::string> BrowserCommandLine(std::string_view address, HandlerLookup& lookup);

// Runs BrowserCommandLine's command line; whether it started is not reported.
void OpenURL(std::string_view address, HandlerLookup& lookup, ProgramStarter& starter);


}  // namespace sonorix
