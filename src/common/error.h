// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Errors the core raises carry the text the user is shown and, where the
// system gave one, its reason; only the app layer displays them. The window
// shows what() alone, the command line adds the reason.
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
