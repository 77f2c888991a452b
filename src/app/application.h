// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QApplication>
#include <QString>
#include <chrono>
#include <functional>

namespace sonorix {

class DialogService;

// The text of the error box: a period is added unless the message already
// ends with one or with a character that sorts before it, so "!" stays last.
QString ErrorBoxText(const QString& message);

// Shows the error being handled (call from a catch block) in the error box
// of the running TApplication.
void ShowCurrentException();

// The form is laid out for Tahoma 8 pt; where no Tahoma is installed, the
// metric-compatible one that Debian's fonts-wine ships is loaded. Call once
// the application exists.
void UseFormFont();

// Runs `action` once, after `window` has painted its first frame, or after
// `latest` if no frame has come by then (a window shown minimized, say).
// For work that would slow the first frame down and need not come before it.
void AfterFirstFrame(QWidget& window, std::chrono::milliseconds latest, std::function<void()> action);

// Catches every error that leaves an event handler and shows it in the
// error box; the program then goes on with the next event.
class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    void setDialogs(DialogService* dialogs) { dialogs_ = dialogs; }
    void showException(const QString& message);

private:
    DialogService* dialogs_ = nullptr;
};

}  // namespace sonorix
