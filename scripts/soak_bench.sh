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
if ! command -v pulseaudio >/dev/null || ! command -v pactl >/dev/null; then
  sudo=; [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends pulseaudio pulseaudio-utils >/dev/null
fi
cmake --build "$build" --target sonorix_soak >/dev/null

work=$(mktemp -d)
server_pid=
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  [ -n "$server_pid" ] && wait "$server_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Its own runtime folder and socket: nothing of a desktop's sound is touched.
export XDG_RUNTIME_DIR=$work PULSE_RUNTIME_PATH=$work/pulse PULSE_STATE_PATH=$work/state
export PULSE_SERVER=unix:$work/native HOME=$work
pulseaudio --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disallow-exit -n \
  --load="module-native-protocol-unix socket=$work/native auth-anonymous=1" \
  --load="module-null-sink sink_name=soak rate=48000" \
  --log-target=file:"$work/pulse.log" &
server_pid=$!
for _ in $(seq 50); do [ -S "$work/native" ] && break; sleep 0.1; done
pactl set-default-sink soak

"$build/bench/sonorix_soak" "$minutes"
