// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the window and its collaborators share around their handlers: the
// guard that shows a handler's error, and the text of a core error.
#include <QString>

#include "app/application.h"
#include "common/error.h"

namespace sonorix {

// Runs a handler and shows any error it raises in the application's error
// box. Errors are caught here, at the handler, rather than unwinding
// through Qt's signal dispatch, which does not release its own state when
// an exception passes through it.
template <typename Owner, typename... Args>
auto Guarded(Owner* owner, void (Owner::*handler)(Args...)) {
    return [owner, handler](Args... args) {
        try {
            (owner->*handler)(args...);
        } catch (...) {
            ShowCurrentException();
        }
    };
}

// The error box text of a core error: what failed, and why.
inline QString ErrorText(const Error& e) {
    QString text = QString::fromUtf8(e.what());
    if (!e.reason().empty()) text += QStringLiteral(": ") + QString::fromUtf8(e.reason());
    return text;
}

}  // namespace sonorix
