// SPDX-License-Identifier: GPL-3.0-or-later
#include "video/painting_application.h"

namespace sonorix {

namespace {

char kName[] = "sonorix";
char kPlatformOption[] = "-platform";
char kOffscreen[] = "offscreen";

// Qt's notes on a platform without a session (no runtime directory, no
// screen) say nothing to the user of a command line; failures that matter
// reach the program as errors.
void Quiet(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) qt_message_output(type, {}, message);
}

}  // namespace

PaintingApplication::PaintingApplication() : argv_{kName, kPlatformOption, kOffscreen, nullptr} {
    if (QCoreApplication::instance()) return;
    previous_ = qInstallMessageHandler(&Quiet);
    app_ = std::make_unique<QGuiApplication>(argc_, argv_);
}

PaintingApplication::~PaintingApplication() {
    if (!app_) return;
    app_.reset();
    qInstallMessageHandler(previous_);
}

}  // namespace sonorix
