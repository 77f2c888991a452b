#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A night of looping, shortened to MINUTES: the window loops 100,000 notes of
# 5 ms through the built-in synth into a private PulseAudio server's null
# sink, and prints memory, descriptors, threads and timing every minute
# (bench/soak.cpp). Not a test: CI needs no sound server.
#   bash scripts/soak_bench.sh [BUILD_DIR] [MINUTES]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-rel}
minutes=${2:-30}
cmake --build "$build" --target sonorix_soak >/dev/null
source scripts/private_pulse.sh
start_private_pulse soak

"$build/bench/sonorix_soak" "$minutes"
