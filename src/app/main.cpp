// SPDX-License-Identifier: GPL-3.0-or-later
// The executable: the headless runs that need neither painting nor live
// play, here; the window, a video and live play in the window's module
// (window_main.cpp), opened only for them, so that the others load no Qt
// above QtCore (the command line's translations), no display library and
// no MIDI or sound system library.
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#ifdef SONORIX_WINDOW_MODULE
#include <dlfcn.h>
#endif

#include "app/language.h"
#include "cli/cli_text.h"
#include "cli/command_line.h"
#include "cli/headless.h"
#include "common/error.h"
#include "common/install_paths.h"
#include "common/path_text.h"
#include "ondemand/synth_engine.h"

#ifndef SONORIX_WINDOW_MODULE
extern "C" int sonorix_window_main(int argc, char** argv);
#endif

namespace {

// Runs the whole program from the window's module, which sits at a fixed
// place relative to this executable in the build tree and in the installed
// one alike: found from /proc/self/exe, never from the current folder or
// the environment.
int RunWindowModule(int argc, char** argv) {
#ifdef SONORIX_WINDOW_MODULE
    using sonorix::cli::translate;
    const std::filesystem::path folder = sonorix::ProgramDirectory();
    const std::filesystem::path module = (folder / SONORIX_WINDOW_MODULE).lexically_normal();
    std::string reason = "the program's own folder is unknown";
    if (!folder.empty()) {
        if (void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL)) {
            using Entry = int (*)(int, char**);
            if (const auto entry = reinterpret_cast<Entry>(::dlsym(handle, "sonorix_window_main"))) return entry(argc, argv);
        }
        const char* error = ::dlerror();
        reason = error ? error : "";
        // dlerror() begins with the path, which the line already names.
        const std::string prefix = module.string() + ": ";
        if (reason.starts_with(prefix)) reason.erase(0, prefix.size());
    }
    std::cerr << "sonorix: "
              << sonorix::cli::Arg(translate("CommandLine", "the window, videos and live play need %1, which cannot be opened"),
                                   sonorix::QuotedPathText(module))
              << ": " << reason << '\n';
    return sonorix::cli::kExitFailure;
#else
    return sonorix_window_main(argc, argv);
#endif
}

bool NeedsWindowModule(const sonorix::cli::Options& o) {
    using sonorix::cli::Mode;
    return o.mode == Mode::Play || (o.mode == Mode::Export && o.video);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace sonorix::cli;
    if (!WantsNoWindow(argc, argv)) return RunWindowModule(argc, argv);
    // Before the arguments are parsed, so that a bad one is told in it too.
    const sonorix::Languages languages(sonorix::LanguageArgument(argc, argv));
    SetTextTranslator([&languages](const char* context, const char* english) {
        return languages.translate(context, english).toStdString();
    });
    const auto parsed = ParseOrTell(std::vector<std::string>(argv + 1, argv + argc), std::cerr);
    if (!parsed) return kExitUsage;
    if (NeedsWindowModule(*parsed)) return RunWindowModule(argc, argv);
    // Ends last: it waits for the synth's loads while every library they
    // call is surely still there. Made only here: the module has its own.
    sonorix::SynthEngine engine;
    return RunFromMain(engine, *parsed);
}
