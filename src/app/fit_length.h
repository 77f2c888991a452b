// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Play > Fit to length...: the speed at which the range, every voice, lasts
// the length asked.
#include <string>

#include "score/setup.h"

class QDoubleSpinBox;
class QStatusBar;
class QWidget;

namespace sonorix {

class DialogService;

// Asks for the length, sets `speed` and says the speed chosen in `bar`; a
// length that is no length, or that no speed reaches, is said and changes
// nothing.
void FitToLength(QWidget& window, DialogService& dialogs, const std::string& dataText, const Setup& setup,
                 QDoubleSpinBox& speed, QStatusBar& bar);

}  // namespace sonorix
