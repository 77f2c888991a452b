// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QTranslator>
#include <optional>
#include <string>

QT_BEGIN_NAMESPACE
class QCoreApplication;
QT_END_NAMESPACE

namespace sonorix {

// The languages the program is translated into, besides its own English.
inline constexpr const char* kTranslatedLanguages[] = {"de", "fr", "es"};

// The value of --lang on a command line not yet parsed, so that even a bad
// command line is told in the chosen language; nothing when it is absent.
std::optional<std::string> LanguageArgument(int argc, char** argv);

// The texts of one run in one language: --lang's choice ("de", "fr", "es",
// "en"), else the system's (LANGUAGE, then LANG, as Qt reads them). English,
// or a language without a translation, loads nothing. Nothing is stored.
class Languages {
public:
    explicit Languages(const std::optional<std::string>& choice);

    // Makes every tr() of the application, Qt's own dialog buttons
    // included, use this language. Call before the window is built.
    void install(QCoreApplication& app);
    // The translation of one of the program's texts; `english` itself
    // where none is loaded. Works without an application object.
    QString translate(const char* context, const char* english) const;
    // "de", "fr", "es"; empty for English.
    const QString& language() const { return language_; }

private:
    QTranslator own_;
    QTranslator qt_;
    QString language_;
};

}  // namespace sonorix
