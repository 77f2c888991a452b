// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/dialogs.h"
#include "app/language.h"
#include "app/theme.h"
#include "app/program_starter.h"
#include "app/tform1.h"
#include "app/window_images.h"
#include "cli/cli_text.h"
#include "cli/command_line.h"
#include "cli/headless.h"
#include "common/error.h"
#include "common/system_paths.h"
#include "info/open_url.h"
#include "midi/platform_midi.h"
#include "midi/synth_port.h"
#include "ondemand/synth_engine.h"

// The one symbol the module shows; every other stays its own (a version
// script hides them), so nothing of it meets the executable's copies.
#if defined(__GNUC__)
#define SONORIX_WINDOW_EXPORT __attribute__((visibility("default")))
#else
#define SONORIX_WINDOW_EXPORT
#endif

namespace {

// Answers --help, --version, --export, --events, --stats and --describe without creating any
// window object, so it works with no display at all.
int RunWithoutWindow(sonorix::SynthEngine& engine, int argc, char** argv) {
    using namespace sonorix::cli;
    const auto parsed = ParseOrTell(std::vector<std::string>(argv + 1, argv + argc), std::cerr);
    if (!parsed) return kExitUsage;
    return RunFromMain(engine, *parsed);
}

// Bad usage is told before any window object exists, so it works with no
// display; only a line with Qt's own single-dash options (-platform, -style)
// waits until Qt has taken those out.
bool HasQtStyleOption(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.size() > 1 && a[0] == '-' && a[1] != '-' && a != "-h") return true;
    }
    return false;
}

int RunWindow(sonorix::SynthEngine& engine, sonorix::Languages& languages, int argc, char** argv);

}  // namespace

// The whole program: the window, and every headless run (a video and live
// play among them) as the executable's own main would run it.
extern "C" SONORIX_WINDOW_EXPORT int sonorix_window_main(int argc, char** argv) {
    sonorix::AskServerBuffer();  // before any thread reads the environment
    // Ends last: it waits for the synth's loads while every library they
    // call is surely still there.
    sonorix::SynthEngine engine;
    // Before the arguments are parsed, so that a bad one is told in it too.
    sonorix::Languages languages(sonorix::LanguageArgument(argc, argv));
    sonorix::cli::SetTextTranslator([&languages](const char* context, const char* english) {
        return languages.translate(context, english).toStdString();
    });
    if (sonorix::cli::WantsNoWindow(argc, argv)) return RunWithoutWindow(engine, argc, argv);
    if (!HasQtStyleOption(argc, argv) && !sonorix::cli::ParseOrTell(std::vector<std::string>(argv + 1, argv + argc), std::cerr))
        return sonorix::cli::kExitUsage;

    return RunWindow(engine, languages, argc, argv);
}

namespace {

int RunWindow(sonorix::SynthEngine& engine, sonorix::Languages& languages, int argc, char** argv) {
    // Lists the MIDI ports beside the window's start.
    sonorix::PlatformMidiOutSystem midiSystem(engine);
    // The synth's SoundFont load would compete with the window for the
    // processors and the dynamic linker; it starts once the window is up.
    midiSystem.HoldSynthLoads();
    sonorix::TApplication app(argc, argv);  // takes Qt's own options out of the arguments
    languages.install(app);
    std::vector<std::string> args;
    for (const QString& a : QCoreApplication::arguments().mid(1)) args.push_back(a.toStdString());
    const auto parsed = sonorix::cli::ParseOrTell(args, std::cerr);
    if (!parsed) return sonorix::cli::kExitUsage;

    QApplication::setApplicationName(QStringLiteral("Sonorix"));
    QApplication::setApplicationDisplayName(QStringLiteral("Sonorix"));
    QApplication::setApplicationVersion(QStringLiteral(SONORIX_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("sonorix"));
    sonorix::UseFormFont();
    sonorix::UseQuickStyleImages();
    if (parsed->theme) sonorix::UseTheme(sonorix::ThemeNamed(*parsed->theme).value_or(sonorix::Theme::System));

    sonorix::QtDialogService dialogs;
    app.setDialogs(&dialogs);
    sonorix::FormDependencies deps;
    deps.dialogs = &dialogs;
    const auto browserLookup = sonorix::SystemHandlerLookup();
    sonorix::DetachedStarter starter;
    deps.browserLookup = browserLookup.get();
    deps.starter = &starter;
    deps.midiSystem = &midiSystem;
    deps.synthEngine = &engine;

    sonorix::TForm1 form(deps);
    form.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, form.size(),
                                         form.screen()->availableGeometry()));
    form.show();
    // Beside the first frame the load would slow it down, and it ends no
    // sooner for starting before it.
    sonorix::AfterFirstFrame(form, std::chrono::milliseconds(500), [&midiSystem] { midiSystem.ReleaseSynthLoads(); });
    // Once the window shows, so a problem with a file can be told in it.
    const sonorix::cli::Options options = *parsed;
    QTimer::singleShot(0, &form, [&form, options] { form.OpenStartFiles(options); });
    return app.exec();
}

}  // namespace
