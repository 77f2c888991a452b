#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Live sound, measured from outside: a private PulseAudio server plays into
# a 48 kHz null sink (so it does not resample) whose monitor the bench
# program records, RUNS times, idle and beside two busy threads, for both
# paths in the same run: "scheduled" (notes handed ahead to the synth's own
# stream on its sample clock) and "immediate" (FluidSynth's own driver with
# notes sent when due, the path before). For each: Play to first sound,
# Stop to the end of sound, the onset error of notes of varied lengths, the
# list's clock, CPU, and the gaps (runs of at least 1 ms of exact zeros
# between the first and the last sound of 200 notes) with their share of
# the time. The onset error of the scheduled path is also taken at buffers
# of 25 and 50 ms. Each run first plays a steady tone through a plain client
# at the synth's buffer: the floor that the machine itself sets. Not a
# test: CI needs no sound server.
#
# --overload: the machine past its limit instead, twice as many busy loops
# (processes of their own) as it has cores, for the gaps and the stretch of
# the 200 notes alone (RUNS, default 5). Each run has the pacat control
# beside them, and the scheduled path three ways: idle (the baseline), as a
# process that is granted no real-time scheduling, and as one that is (run
# with the privilege, which its sound thread then asks the kernel for, as a
# desktop's RealtimeKit grants it). The notes' stretch is the time from the
# first note's onset to the last one's, less the 199 x 100 ms between them
# (every third note is loud after two soft ones, where the recording shows
# its onset to a fraction of a millisecond), so no reverb's tail enters; the
# span from the first to the last sound is printed beside. The tone's
# stretch is how much longer than its 10 s it sounded. Silences shorter than
# a gap are counted beside it, and the notes' run says how long it took on
# the synth's own clock and how far ahead it handed its notes at most.
#
# CPUS=10-13: the whole bench (server, program, control and busy loops) runs
# on those cores only, with twice as many busy loops as there are of them;
# by default on every core. LOOPS=N sets the number of busy loops instead.
# NOTES=PROGRAM plays through another build of sonorix_synth_notes (an
# earlier one, for a before and after; the analysis stays this build's).
# RECORDINGS=DIR keeps every recording there.
#   bash scripts/dropouts_bench.sh [--overload] [BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -n "${CPUS:-}" ] && [ "${SONORIX_BENCH_CPUS:-}" != "$CPUS" ]; then
  # nproc counts only the cores a process may run on: the busy loops follow.
  SONORIX_BENCH_CPUS=$CPUS exec taskset -c "$CPUS" bash "$0" "$@"
fi
overload=
if [ "${1:-}" = --overload ]; then
  overload=1
  shift
fi
build=${1:-build-rel}
runs=${2:-${overload:+5}}
runs=${runs:-1}
cmake --build "$build" --target sonorix_synth_notes >/dev/null
analysis=$(realpath "$build/bench/sonorix_synth_notes")
notes=${NOTES:-$analysis}
[ -n "${RECORDINGS:-}" ] && mkdir -p "$RECORDINGS"
source scripts/private_pulse.sh
start_private_pulse bench

# FluidSynth asks for real-time scheduling itself, which a desktop user does
# not have (rtkit serves the server only): its thread runs as an ordinary
# one, also when this runs as root.
ordinary=
[ "$(id -u)" -eq 0 ] && ordinary="setpriv --bounding-set=-sys_nice"

# Gaps and their share in a recording of the sink's monitor.
cat >"$work/gaps.py" <<'PY'
import array, sys
data = array.array('h'); data.frombytes(open(sys.argv[1], 'rb').read())
frames = [max(abs(data[i]), abs(data[i + 1])) for i in range(0, len(data) - 1, 2)]
sound = [i for i, v in enumerate(frames) if v != 0]
if not sound:
    print("  no sound recorded"); sys.exit(0)
first, last = sound[0], sound[-1]
gaps, gap_frames, longest, run = 0, 0, 0, 0
# Shorter runs of zeros than a gap, but too long for a wave crossing zero:
# silence the server put in all the same.
short, short_frames = 0, 0
for v in frames[first:last + 1]:
    if v == 0:
        run += 1
        continue
    if run >= 48:
        gaps += 1; gap_frames += run; longest = max(longest, run)
    elif run >= 12:
        short += 1; short_frames += run
    run = 0
span = last - first + 1
stretch = span / 48 - float(sys.argv[2]) if len(sys.argv) > 2 else None
print(f"  {span / 48:.0f} ms of sound, {gaps} gaps, "
      f"{100 * gap_frames / span:.2f} % of the time silent, longest {longest / 48:.1f} ms"
      + (f", {short} shorter silences ({short_frames / 48:.1f} ms)" if stretch is not None else "")
      + (f", first to last sound {stretch:+.1f} ms past {float(sys.argv[2]) / 1000:.0f} s" if stretch is not None else ""))
PY

# The floor the machine sets: a client that only copies a steady tone to the
# server at the synth stream's buffer (35 ms), recorded the same way. Gaps
# it has too come from the server's and the machine's timing, not from the
# synth.
/usr/bin/python3 -c "
import array, math, sys
n = 48000 * 10
tone = array.array('h', [0] * (2 * n))
for i in range(n):
    tone[2 * i] = tone[2 * i + 1] = int(8000 * math.sin(2 * math.pi * 480 * i / 48000)) or 1
sys.stdout.buffer.write(tone.tobytes())" >"$work/tone.raw"
pcm="--raw --format=s16le --rate=48000 --channels=2"

# The threads of `pid` that run in real time: class, priority, name.
realtime_threads() {
  ps -L -o cls=,rtprio=,comm= -p "$1" 2>/dev/null | awk '$1 != "TS" { print "  real-time thread: " $0 }' || true
}

if [ -n "$overload" ]; then
  loops=${LOOPS:-$((2 * $(nproc)))}
  busy_pids=()
  stop_busy() {
    [ ${#busy_pids[@]} -gt 0 ] && kill "${busy_pids[@]}" 2>/dev/null || true
    busy_pids=()
  }
  trap 'stop_busy; cleanup_private_pulse' EXIT
  start_busy() {
    for _ in $(seq "$loops"); do
      # Bounded, should the script itself be killed.
      timeout 300 bash -c 'while :; do :; done' &
      busy_pids+=($!)
    done
    sleep 1
  }
  echo "overload: $loops busy loops on $(nproc) cores; the server's threads:"
  realtime_threads "$server_pid"
  for run in $(seq "$runs"); do
    echo "run $run"
    echo "control, a steady tone through pacat at 35 ms, overloaded"
    start_busy
    parec -d bench.monitor $pcm --latency-msec=10 >"$work/rec.raw" &
    rec_pid=$!
    sleep 0.5
    $ordinary pacat $pcm --latency-msec=35 "$work/tone.raw"
    sleep 0.5
    kill "$rec_pid"; wait "$rec_pid" 2>/dev/null || true
    stop_busy
    /usr/bin/python3 "$work/gaps.py" "$work/rec.raw" 10000
    [ -n "${RECORDINGS:-}" ] && cp "$work/rec.raw" "$RECORDINGS/run$run-control.raw"
    for way in idle ordinary realtime; do
      echo "scheduled, $way, $(uptime | sed 's/.*load/load/')"
      [ "$way" != idle ] && start_busy
      # Granted here as the privilege to schedule itself; RealtimeKit or a
      # real-time priority limit grant the same on a desktop.
      as=$ordinary
      [ "$way" = realtime ] && as=
      rm -f "$work/rec.raw"
      $as "$notes" scheduled 0 bench.monitor "$work/rec.raw" gaps >"$work/notes.txt" 2>&1 &
      notes_pid=$!
      sleep 6
      realtime_threads "$notes_pid"
      wait "$notes_pid" || true
      stop_busy
      grep -v '^fluidsynth' "$work/notes.txt" | sed 's/^/  /'
      /usr/bin/python3 "$work/gaps.py" "$work/rec.raw" 20000
      "$analysis" stretch "$work/rec.raw" | sed 's/^/  /'
      [ -n "${RECORDINGS:-}" ] && cp "$work/rec.raw" "$RECORDINGS/run$run-$way.raw"
    done
  done
  exit 0
fi

for run in $(seq "$runs"); do
  echo "run $run: control, a steady tone through pacat at 35 ms, idle"
  parec -d bench.monitor $pcm --latency-msec=10 >"$work/rec.raw" &
  rec_pid=$!
  sleep 0.5
  $ordinary pacat $pcm --latency-msec=35 "$work/tone.raw"
  sleep 0.5
  kill "$rec_pid"; wait "$rec_pid" 2>/dev/null || true
  /usr/bin/python3 "$work/gaps.py" "$work/rec.raw"
  for busy in 0 2; do
    for path in immediate scheduled; do
      echo "$path, busy threads $busy, $(uptime | sed 's/.*load/load/')"
      $ordinary "$notes" "$path" "$busy" bench.monitor "$work/rec.raw" >"$work/notes.txt" 2>&1 &
      notes_pid=$!
      # While the synth's stream plays.
      sleep 8
      pactl list sink-inputs | grep -i 'latency:' | sed 's/^[[:space:]]*/  stream /' || true
      wait "$notes_pid"
      grep -v '^fluidsynth' "$work/notes.txt" | sed 's/^/  /'
      /usr/bin/python3 "$work/gaps.py" "$work/rec.raw"
    done
  done
  for buffer in 25 50; do
    echo "scheduled at a $buffer ms buffer, idle"
    SONORIX_AUDIO_BUFFER_MS=$buffer $ordinary "$notes" scheduled 0 bench.monitor "$work/rec.raw" onsets 2>&1 | sed 's/^/  /'
  done
done
