// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/theme.h"

#include <QActionGroup>
#include <QApplication>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <cmath>

#include "app/window_images.h"

namespace sonorix {

namespace {

// Switches the running application between the desktop's own look and fixed light and dark
// palettes, and picks colours that stay readable on either. UseTheme does the switching: it keeps
// the starting style and palette in a function-local static, so the system theme can be restored,
// and records the choice for CurrentTheme. The View menu reads that choice once, when built, and
// calls UseTheme from its actions. The colour helpers depend only on the palette or colours passed
// in.
struct Desktop {
    QString style;
    QPalette palette;
    bool quickImages;  // the style was wrapped for the window's own images
};

// Looks through one proxy layer, so a wrapped style compares equal to the plain style beneath it.
QString BaseStyleName(const QStyle* style) {
    if (const auto* proxy = qobject_cast<const QProxyStyle*>(style)) return proxy->baseStyle()->name();
    return style->name();
}

std::optional<Desktop>& DesktopLook() {
    static std::optional<Desktop> look;
    return look;
}

Theme& Current() {
    static Theme theme = Theme::System;
    return theme;
}

QPalette DarkPalette() {
    const QColor window(45, 45, 48), base(30, 30, 32), text(230, 230, 230), button(58, 58, 62);
    QPalette p(button, window);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, QColor(40, 40, 43));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, button);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, QColor(255, 110, 110));
    p.setColor(QPalette::ToolTipBase, QColor(60, 60, 64));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, QColor(165, 165, 165));
    p.setColor(QPalette::Highlight, QColor(38, 92, 170));
    p.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
    p.setColor(QPalette::Link, QColor(120, 175, 255));
    p.setColor(QPalette::LinkVisited, QColor(190, 150, 255));
    p.setColor(QPalette::Light, QColor(80, 80, 85));
    p.setColor(QPalette::Midlight, QColor(68, 68, 72));
    p.setColor(QPalette::Mid, QColor(40, 40, 42));
    p.setColor(QPalette::Dark, QColor(25, 25, 26));
    p.setColor(QPalette::Shadow, QColor(0, 0, 0));
    // Must follow the calls above: setColor without a group writes all groups, so an earlier
    // disabled grey would be overwritten.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(140, 140, 140));
    return p;
}

QPalette LightPalette() {
    QPalette p(QColor(239, 239, 239), QColor(239, 239, 239));
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, QColor(247, 247, 247));
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::WindowText, Qt::black);
    p.setColor(QPalette::ButtonText, Qt::black);
    p.setColor(QPalette::ToolTipBase, QColor(255, 255, 220));
    p.setColor(QPalette::ToolTipText, Qt::black);
    p.setColor(QPalette::PlaceholderText, QColor(110, 110, 110));
    p.setColor(QPalette::Highlight, QColor(0, 100, 170));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(0, 80, 200));
    p.setColor(QPalette::LinkVisited, QColor(110, 40, 170));
    return p;
}

// Turns an sRGB channel of 0 to 255 into linear light of 0 to 1. Values up to 10 take the straight
// segment (10 / 255 = 0.039); from 11 on the power curve applies.
double Channel(int value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& c) {
    return 0.2126 * Channel(c.red()) + 0.7152 * Channel(c.green()) + 0.0722 * Channel(c.blue());
}

}  // namespace

// Matches exactly, in lower case; anything else, the empty string included, gives nullopt.
std::optional<Theme> ThemeNamed(std::string_view name) {
    if (name == "system") return Theme::System;
    if (name == "light") return Theme::Light;
    if (name == "dark") return Theme::Dark;
    return std::nullopt;
}

QPalette ThemePalette(Theme theme, const QPalette& system) {
    switch (theme) {
        case Theme::Light: return LightPalette();
        case Theme::Dark: return DarkPalette();
        case Theme::System: break;
    }
    return system;
}

void UseTheme(Theme theme) {
    auto& desktop = DesktopLook();
    // Taken on the first call only, before anything is changed. A later capture would store a
    // theme's own palette as the desktop's.
    if (!desktop)
        desktop = Desktop{BaseStyleName(QApplication::style()), QApplication::palette(),
                          qobject_cast<QProxyStyle*>(QApplication::style()) != nullptr};
    const QString style = theme == Theme::System ? desktop->style : QStringLiteral("fusion");
    // Light to Dark keeps Fusion, so the style is left alone. Setting a style destroys the old one
    // and its wrapper, which is why the images are installed again.
    if (BaseStyleName(QApplication::style()).compare(style, Qt::CaseInsensitive) != 0) {
        QApplication::setStyle(style);
        if (desktop->quickImages) UseQuickStyleImages();
    }
    // Comes after setStyle, which can reset the application palette.
    QApplication::setPalette(ThemePalette(theme, desktop->palette));
    Current() = theme;
}

Theme CurrentTheme() { return Current(); }

QMenu* AddViewMenu(QMainWindow& window, QMenu* after) {
    auto* view = new QMenu(QCoreApplication::translate("Sonorix", "&View"), &window);
    view->setObjectName(QStringLiteral("View1"));
    view->setAccessibleName(QCoreApplication::translate("Sonorix", "View"));
    QMenu* themes = view->addMenu(QCoreApplication::translate("Sonorix", "&Theme"));
    themes->setObjectName(QStringLiteral("Theme1"));
    // Exclusive by default, so checking one theme unchecks the others.
    auto* group = new QActionGroup(themes);
    const std::pair<Theme, QString> choices[] = {{Theme::System, QCoreApplication::translate("Sonorix", "&System")},
                                                 {Theme::Light, QCoreApplication::translate("Sonorix", "&Light")},
                                                 {Theme::Dark, QCoreApplication::translate("Sonorix", "&Dark")}};
    const char* const names[] = {"AcThemeSystem", "AcThemeLight", "AcThemeDark"};
    for (int i = 0; i < 3; ++i) {
        QAction* action = themes->addAction(choices[i].second);
        action->setObjectName(QLatin1String(names[i]));
        action->setCheckable(true);
        // Checking an action does not emit triggered, so building the menu applies no theme.
        action->setChecked(choices[i].first == CurrentTheme());
        group->addAction(action);
        QObject::connect(action, &QAction::triggered, action, [theme = choices[i].first] { UseTheme(theme); });
    }
    const QList<QAction*> menus = window.menuBar()->actions();
    const qsizetype at = menus.indexOf(after->menuAction());
    // With `after` at index 1 of 4 the menu goes before index 2. If it is last or not in the bar
    // (-1), the null makes insertMenu append.
    window.menuBar()->insertMenu(at >= 0 && at + 1 < menus.size() ? menus[at + 1] : nullptr, view);
    return view;
}

QColor ProblemTextColor(const QPalette& palette) {
    // The dark theme's window has a luminance near 0.03 and gets light red; the light theme's,
    // near 0.86, gets dark red.
    return Luminance(palette.color(QPalette::Window)) < 0.2 ? QColor(255, 130, 130) : QColor(176, 0, 32);
}

QColor FieldMarkColor(const QPalette& palette) {
    return Luminance(palette.color(QPalette::Base)) < 0.2 ? QColor(110, 32, 38) : QColor(255, 215, 215);
}

// The order of the colours does not matter: equal ones give 1, black and white 1.05 / 0.05 = 21.
double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace sonorix
