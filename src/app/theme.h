// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QColor>
#include <QPalette>
#include <optional>
#include <string_view>

QT_BEGIN_NAMESPACE
class QMainWindow;
class QMenu;
QT_END_NAMESPACE

namespace sonorix {

// The window's colours for the session; nothing is stored. Qt 6.4 has no
// colour-scheme API: Light and Dark are the Fusion style with a palette of
// our own, System the desktop's style and palette as the program found them.
enum class Theme { System, Light, Dark };

// "system", "light", "dark" (as --theme takes them); nothing for another text.
std::optional<Theme> ThemeNamed(std::string_view name);

// The palette a theme draws with; `system` is the desktop's own.
QPalette ThemePalette(Theme theme, const QPalette& system);

// Sets the application's style and palette. The first call remembers the
// desktop's own, so System goes back to them.
void UseTheme(Theme theme);
Theme CurrentTheme();

// The View menu, after `after`: Theme with System, Light and Dark, the
// current one checked. The choice holds for the session.
QMenu* AddViewMenu(QMainWindow& window, QMenu* after);

// The background that marks a field or table line in error, readable under
// the palette's text.
QColor FieldMarkColor(const QPalette& palette);

// The WCAG 2 contrast ratio of two opaque colours, 1 to 21.
double ContrastRatio(const QColor& a, const QColor& b);

// The text of a problem told in a dialog, readable on the palette's window.
QColor ProblemTextColor(const QPalette& palette);

}  // namespace sonorix
