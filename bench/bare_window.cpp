// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for the program's start-up: a bare main window of the
// program's size, nothing else. Built once plain and once linked against
// FluidSynth, to tell the cost of loading the synth library apart.
#include <QApplication>
#include <QMainWindow>

#ifdef SONORIX_BARE_WITH_FLUIDSYNTH
#include <fluidsynth.h>
#endif

int main(int argc, char** argv) {
#ifdef SONORIX_BARE_WITH_FLUIDSYNTH
    // A call keeps the library linked; the window does not wait for it.
    int major = 0, minor = 0, micro = 0;
    fluid_version(&major, &minor, &micro);
#endif
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(562, 499);
    window.show();
    return app.exec();
}
