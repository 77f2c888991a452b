#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds everything with warnings as errors and
# runs the whole test suite headless through CTest, and the command line's
# writers into a disk that really fills up; then builds the Debian
# package from that build and runs the unpacked program; then the same
# suite built with AddressSanitizer and UndefinedBehaviorSanitizer, the
# threaded synthesizer, render, job, video and audio library tests with
# ThreadSanitizer and the audio libraries linked rather than opened on
# demand, and a short run of every fuzzer. Each stage
# prints its time, and the end the total.
set -euo pipefail
cd "$(dirname "$0")/.."
# Bash's SECONDS: whole seconds since the script started.
stage() { stage_name=$1 stage_start=$SECONDS; echo "== $1 =="; }
stage_done() { echo "-- $stage_name took $((SECONDS - stage_start)) s"; }
bash scripts/setup.sh --test
source scripts/debian_flags.sh
export QT_QPA_PLATFORM=offscreen

stage build
# Built with the package's flags and prefix, so the package holds what was tested.
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSONORIX_WERROR=ON \
  "${debian_cmake_flags[@]}" >/dev/null
cmake --build build-test
stage_done
stage ctest
ctest --test-dir build-test --output-on-failure -j2 --timeout 300
stage_done

stage "full disk: the command line's writers into a small tmpfs"
bash scripts/full_disk_check.sh build-test/bin/sonorix
stage_done

stage "Debian package"
bash scripts/check_package.sh build-test
stage_done

stage "sanitized suite"
# Line tables are all a sanitizer's report needs; full debug information
# would take a good part of the stage's build time.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DSONORIX_WERROR=ON \
  -DSONORIX_SANITIZE=ON -DSONORIX_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j2 --timeout 600
stage_done

stage "ThreadSanitizer, with the audio libraries linked: the synthesizer, the render, the jobs, the video, the audio libraries and the MIDI exports"
# The suites above open FluidSynth, libsndfile, libpulse and FFmpeg on
# demand, as the program does on Linux; this build links them, the other way
# the program can reach them, and checks the threads of the synth, its output,
# the render, the jobs that run it, the video's encoder and the voices of a
# MIDI export written at once.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" -DSONORIX_WERROR=ON -DSONORIX_TSAN=ON \
  -DSONORIX_AUDIO_ON_DEMAND=OFF -DSONORIX_BUILD_APP=OFF -DSONORIX_BUILD_BENCH=OFF >/dev/null
cmake --build build-tsan --target sonorix_midi_tests sonorix_render_tests sonorix_jobs_tests sonorix_video_tests \
  sonorix_ondemand_tests sonorix_smf_tests sonorix_cli_tests
# Long renders that check timing, not threads, ran in the stages above.
timing_only='-SynthScheduleTest.EveryNote*:SynthScheduleTest.AWithdrawal*:SynthLoadProblem.*'
for t in build-tsan/tests/{midi/sonorix_midi_tests,render/sonorix_render_tests,jobs/sonorix_jobs_tests,video/sonorix_video_tests,ondemand/sonorix_ondemand_tests,smf/sonorix_smf_tests,cli/sonorix_cli_tests}; do
  TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/tests/tsan.supp" "$t" --gtest_brief=1 \
    "--gtest_filter=$timing_only"
done
stage_done

stage "fuzzers, 10 s each"
bash scripts/fuzz.sh 10 314
stage_done
echo "-- all took $SECONDS s"
