// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <string_view>

namespace sonorix {

// Chooses the language of a run and serves its texts. The constructor loads the program's own
// translation and then Qt's for the same language, install hands both to the application, and
// translate asks the own one directly. An empty language_ means English, and then the last two
// leave the texts as they are.
std::optional<std::string> LanguageArgument(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string_view(argv[i]) == "--lang") return std::string(argv[i + 1]);
    return std::nullopt;
}

Languages::Languages(const std::optional<std::string>& choice) {
    const QString ownFolder = QStringLiteral(":/translations");
    bool loaded = false;
    if (choice) {
        if (*choice != "en") loaded = own_.load(QStringLiteral("sonorix_") + QString::fromStdString(*choice), ownFolder);
    } else {
        // The first of the system's languages that has a translation, as the
        // user ordered them; English before any of ours keeps English.
        loaded = own_.load(QLocale::system(), QStringLiteral("sonorix"), QStringLiteral("_"), ownFolder);
    }
    if (!loaded) return;
    // A translation that calls itself "de_DE" counts as "de", the form Qt's own file is looked up
    // by.
    language_ = own_.language().left(2);
    (void)qt_.load(QStringLiteral("qtbase_") + language_, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

void Languages::install(QCoreApplication& app) {
    if (language_.isEmpty()) return;
    // Qt asks the translator installed last first, so own_ wins where both know a text.
    app.installTranslator(&qt_);
    app.installTranslator(&own_);
}

QString Languages::translate(const char* context, const char* english) const {
    if (!language_.isEmpty()) {
        QString said = own_.translate(context, english);
        if (!said.isEmpty()) return said;
    }
    return QString::fromUtf8(english);
}

}  // namespace sonorix
