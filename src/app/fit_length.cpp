// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/fit_length.h"

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QStatusBar>

#include "app/dialogs.h"
#include "score/musical_time.h"
#include "score/navigation.h"
#include "score/voices.h"

namespace sonorix {

// Turns a length typed by the user into a speed: the text is read into milliseconds, a speed is
// sought for the setup over the data, and the spin box is set last, so each early return leaves
// the speed as it was.
void FitToLength(QWidget& window, DialogService& dialogs, const std::string& dataText, const Setup& setup,
                 QDoubleSpinBox& speed, QStatusBar& bar) {
    const std::optional<QString> typed =
        dialogs.askText(&window, QCoreApplication::translate("Sonorix", "Length of the range (m:ss or seconds):"), QString());
    if (!typed) return;
    // Both ways of typing end in milliseconds: 1:30 and 90 each give 90000.
    const std::optional<std::int64_t> ms = ReadLengthMs(typed->toStdString());
    if (!ms) {
        dialogs.showMessage(&window, QCoreApplication::translate("Sonorix", "'%1' is no length: type minutes and seconds (1:30) or seconds (90).")
                                         .arg(*typed));
        return;
    }
    const std::optional<double> chosen = SpeedForLength(dataText, setup, *ms);
    if (!chosen) {
        dialogs.showMessage(&window, QCoreApplication::translate("Sonorix", "No speed from 25 % to 400 % makes the range last %1.")
                                         .arg(QString::fromStdString(FormatClock(*ms))));
        return;
    }
    // Setting the box emits its change signal when the value differs, so whatever listens to it
    // follows as after typing.
    speed.setValue(*chosen);
    bar.showMessage(QCoreApplication::translate("Sonorix", "Speed %1 %: the range lasts %2")
                        .arg(QString::fromStdString(FormatDecimal(*chosen)), QString::fromStdString(FormatClock(*ms))));
}

}  // namespace sonorix
