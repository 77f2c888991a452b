#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A sound server lost mid-run, from outside: a private PulseAudio server is
# killed while the built-in synth plays, a run must still end on time with
# the program alive, and after the server is started again Play must
# connect anew and be heard. Records the sink's monitor after the restart
# and counts the sound in it. Not a test: CI needs no sound server.
#   bash scripts/server_loss_check.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-rel}
cmake --build "$build" --target sonorix_synth_notes >/dev/null
source scripts/private_pulse.sh
start_private_pulse loss

"$build/bench/sonorix_synth_notes" loss >"$work/out.txt" 2>&1 &
program=$!
for _ in $(seq 100); do grep -q playing "$work/out.txt" && break; sleep 0.1; done
sleep 2
echo "killing the server 2 s into a 6 s run"
stop_private_pulse
sleep 3
echo "starting it again"
start_private_pulse loss
parec -d loss.monitor --raw --format=s16le --rate=48000 --channels=2 >"$work/after.raw" &
recorder=$!
status=0
wait "$program" || status=$?
sleep 0.5
kill "$recorder"; wait "$recorder" 2>/dev/null || true
sed 's/^/  /' "$work/out.txt"
echo "  the program exited with $status"
/usr/bin/python3 - "$work/after.raw" <<'PY'
import array, sys
data = array.array('h'); data.frombytes(open(sys.argv[1], 'rb').read())
loud = sum(1 for i in range(0, len(data) - 1, 2) if max(abs(data[i]), abs(data[i + 1])) >= 1024)
print(f"  after the restart: {len(data) // 2 / 48000:.1f} s recorded, {loud / 48000:.2f} s of it loud")
sys.exit(0 if loud > 48000 else 1)
PY
