// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the main window, one PNG per tab, for the README and for
// checking the layout under Xvfb or the offscreen platform.
//   sonorix_screenshot [--lang L] [--theme T] [OUT_DIR [WIDTHxHEIGHT [SETTINGS.314]]]
// With a settings file the pages show it after two seconds of Play;
// --lang and --theme as the program takes them.
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <optional>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/language.h"
#include "app/theme.h"
#include "app/window_images.h"
#include "app/dialogs.h"
#include "app/tform1.h"
#include "midi/platform_midi.h"
#include "midi/precise_wait.h"
#include "ondemand/synth_engine.h"
#include "ui_TForm1.h"

int main(int argc, char** argv) {
    sonorix::SynthEngine engine;
    sonorix::TApplication app(argc, argv);
    std::optional<std::string> language;
    std::optional<sonorix::Theme> theme;
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--lang" && i + 1 < argc) language = argv[++i];
        else if (a == "--theme" && i + 1 < argc) theme = sonorix::ThemeNamed(argv[++i]);
        else rest.push_back(argv[i]);
    }
    argc = static_cast<int>(rest.size());
    argv = rest.data();
    sonorix::Languages languages(language);
    languages.install(app);
    const QString outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    sonorix::UseFormFont();
    sonorix::UseQuickStyleImages();
    if (theme) sonorix::UseTheme(*theme);
    sonorix::QtDialogService dialogs;
    sonorix::FormDependencies deps;
    deps.dialogs = &dialogs;
    sonorix::PlatformMidiOutSystem midiSystem(engine);
    deps.midiSystem = &midiSystem;
    deps.synthEngine = &engine;
    sonorix::TForm1 form(deps);
    if (argc > 2) {
        const QStringList size = QString::fromLocal8Bit(argv[2]).split(QLatin1Char('x'));
        if (size.size() == 2) form.resize(size[0].toInt(), size[1].toInt());
    }
    form.show();
    form.AcLoad1Execute();
    // Every page of the window, one PNG each.
    const auto grabTabs = [&] {
        QDir().mkpath(outDir);
        for (int i = 0; i < form.ui()->PageControl1->count(); ++i) {
            form.ui()->PageControl1->setCurrentIndex(i);
            QApplication::processEvents();
            form.grab().save(QDir(outDir).filePath(QStringLiteral("tab%1.png").arg(i)));
        }
        return 0;
    };
    if (argc > 3) {
        form.OpenFile(QString::fromLocal8Bit(argv[3]));
        form.RebuildRoll();
        form.AcPlayExecute();
        QDeadlineTimer deadline(2000);
        while (!deadline.hasExpired()) QApplication::processEvents(QEventLoop::AllEvents, 5);
        form.AcStopExecute();
        form.transport().Halt();
        return grabTabs();
    }
    // A short, quick run so the pages show data as a user would see them.
    form.ui()->EditNoteTo->setText(QStringLiteral("14"));
    form.ui()->EditDuration->setText(QStringLiteral("1"));
    form.AcPlayExecute();
    // The run goes on in the event loop; its rows are what the pages show.
    QDeadlineTimer deadline(10000);
    while (form.playing() && !deadline.hasExpired()) QApplication::processEvents(QEventLoop::AllEvents, 5);
    form.ui()->EditNoteTo->setText(QStringLiteral("500"));
    form.ui()->EditDuration->setText(QStringLiteral("250"));
    return grabTabs();
}
