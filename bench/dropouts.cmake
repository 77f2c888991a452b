# SPDX-License-Identifier: GPL-3.0-or-later
# Plays notes through the built-in synth for scripts/dropouts_bench.sh and
# records the PulseAudio sink they reach, on today's path and the one before;
# left out where there is no PulseAudio client library.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(PULSE_SIMPLE IMPORTED_TARGET libpulse-simple)
pkg_check_modules(FLUIDSYNTH_LINKED IMPORTED_TARGET fluidsynth)
if(PULSE_SIMPLE_FOUND AND FLUIDSYNTH_LINKED_FOUND)
  add_executable(sonorix_synth_notes ${CMAKE_CURRENT_LIST_DIR}/synth_notes.cpp)
  # FluidSynth linked: the baseline path calls it directly.
  target_link_libraries(sonorix_synth_notes PRIVATE Sonorix::Midi Sonorix::Mapping Sonorix::Ondemand Sonorix::Transport PkgConfig::PULSE_SIMPLE
    PkgConfig::FLUIDSYNTH_LINKED Threads::Threads)
  sonorix_target_settings(sonorix_synth_notes)
endif()
