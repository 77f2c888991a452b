#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package sonorix_<version>_<arch>.deb with CPack and checks
# it with lintian; prints the package's path last.
# Usage: bash scripts/package.sh [BUILD_DIR]      (default: build-deb)
# A new BUILD_DIR gets a Release build without tests; an existing one keeps
# its build type and options (the test command packs its own build).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --package
source scripts/debian_flags.sh
build=${1:-build-deb}

if [ -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" "${debian_cmake_flags[@]}" >/dev/null
else
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSONORIX_BUILD_TESTS=OFF \
    -DSONORIX_BUILD_BENCH=OFF "${debian_cmake_flags[@]}" >/dev/null
fi
cmake --build "$build" >&2
rm -f "$build"/sonorix_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/sonorix_*.deb)
# Errors and warnings fail; the overrides shipped in the package explain
# the warnings it keeps.
lintian --fail-on error,warning --info "$deb" >&2
echo "$deb"
