// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Events the window takes from its fields: files dropped on it, and its
// shortcuts while a one-line field has the focus.
#include <QString>
#include <functional>

class QWidget;

namespace sonorix {

// Local files dropped on `window`, or on any of its fields that take drops,
// go to `open` one by one. A drop is always a copy: a file manager deletes
// what was moved.
void HandFileDropsTo(QWidget& window, std::function<void(const QString&)> open);

// A shortcut of `window`'s enabled actions pressed in one of its one-line
// fields fires instead of being typed into the field.
void LetShortcutsThroughFields(QWidget& window);

}  // namespace sonorix
