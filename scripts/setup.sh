#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages Sonorix needs. Idempotent and quiet when
# everything is already there.
#
#   setup.sh            what building and running the program need
#   setup.sh --package  and what packing and checking the Debian package add
#   setup.sh --test     and what the test command adds: GoogleTest, Google
#                       Benchmark, clang with its sanitizer and fuzzer
#                       runtimes, Xvfb, strace, ffprobe, the package tools, the
#                       desktop file validators, and MuseScore 3 and LilyPond
#                       to read back and engrave the exported scores
#   setup.sh --windows  and the MinGW-w64 cross compiler and Wine for
#                       scripts/windows-check.sh
set -euo pipefail

# libjack-jackd2-dev rather than libjack-dev (which librtmidi-dev takes by
# default): installing jackd2 beside libjack-dev would remove both.
packages=(
  cmake ninja-build g++ pkgconf
  qt6-base-dev qt6-base-dev-tools qt6-l10n-tools qt6-translations-l10n qt6-qpa-plugins libgl-dev
  libfluidsynth-dev fluid-soundfont-gm libjack-jackd2-dev librtmidi-dev libasound2-dev libsndfile1-dev libpulse-dev libdbus-1-dev
  libmpfr-dev libgmp-dev libebur128-dev zlib1g-dev
  libavcodec-dev libavformat-dev libavutil-dev libswscale-dev libswresample-dev
  fonts-wine fonts-dejavu-core
  librsvg2-bin
)
package_packages=(
  dpkg-dev file lintian
)
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev libxcb1-dev
  clang libclang-rt-dev
  xvfb xauth strace
  ffmpeg
  jackd2 musescore3 lilypond poppler-utils
  "${package_packages[@]}" desktop-file-utils appstream
)
windows_packages=(
  g++-mingw-w64-x86-64 googletest wine wine64
)

for option in "$@"; do
  case $option in
    --package) packages+=("${package_packages[@]}") ;;
    --test) packages+=("${test_packages[@]}") ;;
    --windows) packages+=("${windows_packages[@]}") ;;
    *) echo "usage: $0 [--package] [--test] [--windows]" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  sudo=sudo
else
  sudo=
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
$sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
