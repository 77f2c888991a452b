// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one way the core reports a failure: what can fail throws Error, with
// the text the user is shown and, where the system gave one, its reason
// ("Permission denied"). The core never shows one. The window and the
// command line catch it where a command ends and decide how to show it:
// mostly as "<what>: <reason>", in their own words where they have them (a
// failed Export MIDI is the window's "ERROR?").
#include <stdexcept>
#include <string>

namespace sonorix {

class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message, std::string reason = {})
        : std::runtime_error(message), reason_(std::move(reason)) {}

    // The system's reason ("Permission denied"), empty when there is none.
    const std::string& reason() const { return reason_; }

private:
    std::string reason_;
};

}  // namespace sonorix
