#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Packs a build folder into the Debian package (scripts/package.sh, which
# runs lintian), unpacks it into a temporary folder without installing it,
# and runs the unpacked program headless: no display, no platform plugin.
# Usage: bash scripts/check_package.sh [BUILD_DIR]    (default: build-deb)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-deb}
deb=$(bash scripts/package.sh "$build" | tail -n 1)
echo "package: $deb"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
dpkg-deb -x "$deb" "$tmp/root"
sonorix=$tmp/root/usr/bin/sonorix
headless() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$sonorix" "$@"; }

version=$(headless --version)
echo "$version"
grep -q "$(dpkg-deb -f "$deb" Version)" <<<"$version"

# pi.dat and the presets are found in the unpacked share/sonorix, and the
# export equals the one of the build folder's program.
headless --pi --export "$tmp/pi.mid" --from 1 --to 100
"$build/bin/sonorix" --pi --export "$tmp/pi-build.mid" --from 1 --to 100
cmp "$tmp/pi.mid" "$tmp/pi-build.mid"
for preset in "$tmp"/root/usr/share/sonorix/presets/*.314; do
  headless --pi --settings "$preset" --export "$tmp/preset.mid" --from 1 --to 100
  [ "$(head -c 4 "$tmp/preset.mid")" = MThd ] || { echo "no MIDI file from $preset"; exit 1; }
done
# The audio libraries may be opened only on first use, where dpkg-shlibdeps
# cannot see them: the package must name them, and a render must find them.
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libfluidsynth3 libsndfile1 libavcodec59 libavformat59 libavutil57 libswscale6 libswresample4; do
  grep -q "\b$lib\b" <<<"$depends" || { echo "Depends lacks $lib: $depends"; exit 1; }
done
grep -q "\bjackd2\b" <<<"$(dpkg-deb -f "$deb" Recommends)" || { echo "Recommends lacks jackd2"; exit 1; }
headless --pi --export "$tmp/pi.wav" --from 1 --to 20
[ "$(head -c 4 "$tmp/pi.wav")" = RIFF ] || { echo "no WAV file from the unpacked program"; exit 1; }
headless --pi --export "$tmp/pi.mp4" --from 764 --to 770 --video-size 320x180
[ "$(head -c 8 "$tmp/pi.mp4" | tail -c 4)" = ftyp ] || { echo "no MP4 file from the unpacked program"; exit 1; }
# The window, videos and live play are in the module the package puts in
# /usr/lib/<multiarch>/sonorix: dpkg-shlibdeps must have seen what it links,
# and the unpacked program must find it beside itself and open the window.
module=$(cd "$tmp/root" && ls usr/lib/*/sonorix/sonorix-window.so)
echo "module: /$module"
grep -q "\blibqt6widgets6\b" <<<"$depends" || { echo "Depends lacks libqt6widgets6: $depends"; exit 1; }
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen "$sonorix" --pi >"$tmp/window.log" 2>&1 &
window=$!
opened=
for _ in $(seq 1 100); do
  if grep -q "sonorix-window.so" "/proc/$window/maps" 2>/dev/null &&
     grep -q "libQt6Widgets" "/proc/$window/maps" 2>/dev/null; then opened=yes; break; fi
  kill -0 "$window" 2>/dev/null || break
  sleep 0.1
done
sleep 1
kill -0 "$window" 2>/dev/null || opened=
kill "$window" 2>/dev/null || true
wait "$window" 2>/dev/null || true
[ -n "$opened" ] || { echo "the unpacked program did not open its window:"; cat "$tmp/window.log"; exit 1; }
echo "unpacked program: --version, --pi --export (MIDI, WAV and MP4) and every preset work headless; the window opens"
