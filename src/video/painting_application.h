// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fonts and text need a QGuiApplication; a video made from the command line
// has none, and may run where there is no display at all.
#include <QGuiApplication>
#include <memory>

namespace sonorix {

// Makes a QGuiApplication on the offscreen platform when the program has
// no application object yet, whatever QT_QPA_PLATFORM says, and ends it
// with itself; with one already there it does nothing.
class PaintingApplication {
public:
    PaintingApplication();
    ~PaintingApplication();
    PaintingApplication(const PaintingApplication&) = delete;
    PaintingApplication& operator=(const PaintingApplication&) = delete;

private:
    int argc_ = 3;
    char* argv_[4];
    QtMessageHandler previous_ = nullptr;
    std::unique_ptr<QGuiApplication> app_;
};

}  // namespace sonorix
