# SPDX-License-Identifier: GPL-3.0-or-later
# The bench renders the synth offline, so it reaches FluidSynth directly.
find_package(PkgConfig REQUIRED)
pkg_check_modules(FLUIDSYNTH REQUIRED IMPORTED_TARGET fluidsynth)
sonorix_add_bench(sonorix_midi_bench SOURCES midi_bench.cpp
  DEPS Sonorix::Midi Sonorix::Ondemand PkgConfig::FLUIDSYNTH)
