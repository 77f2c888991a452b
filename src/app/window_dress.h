// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the window adds to the designer's form: images, the tool buttons'
// names, the status panels, the list's columns, the roll with its readout,
// and menus that open from the keyboard.
#include <array>

class QAction;
class QButtonGroup;
class QToolButton;
class QLabel;
class QMainWindow;
class QTableWidget;

namespace Ui {
class TForm1;
}

namespace sonorix {

class TPianoRoll;

// The Visualisation list's "Voice" column: after the six of a row, shown
// first, and there only while there are several voices.
inline constexpr int kVoiceColumn = 6;
// The row's instrument, the fourth of its six.
inline constexpr int kInstrumentColumn = 3;

struct WindowParts {
    std::array<QLabel*, 3> statusPanels{};  // "StatusPanel0".."StatusPanel2"
    QLabel* positionLabel = nullptr;        // "LabelPosition", above the roll
    TPianoRoll* roll = nullptr;             // "PianoRoll"
    QButtonGroup* randomModes = nullptr;    // the three random data modes, ids 0..2
    // "Fill from scale...", in the File menu after the presets and as a
    // button under the note table.
    QAction* fillFromScale = nullptr;       // "AcFillFromScale"
    QToolButton* fillFromScaleButton = nullptr;  // "BtnFillFromScale"
    QToolButton* exportClipButton = nullptr;     // "BtnExportClip", beside the roll's readout
};

// Once, after setupUi; `window` owns what is made.
WindowParts DressWindow(Ui::TForm1& ui, QMainWindow& window);

// Menus open from the keyboard (Alt+letter, F10); their accessible names
// stay the captions.
void OpenMenusFromKeyboard(Ui::TForm1& ui, QMainWindow& window);

// Adds the Voice column to the list, or takes it away: a screen reader
// meets only the columns a user sees.
void ShowVoiceColumn(QTableWidget& list, bool several);

}  // namespace sonorix
