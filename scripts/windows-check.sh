#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the plain C++ core (the libraries that need neither Qt nor
# FluidSynth nor RtMidi) and its tests for 64-bit Windows with Debian's
# MinGW-w64 cross compiler, and runs the tests under Wine. This is what
# compiles the Windows branches of the code: file names, links, the registry.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --windows

build=build-windows
# -O2 as in the native test build: at -O3 GCC 12 warns falsely (-Wrestrict)
# inside std::string's operator+.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DSONORIX_CORE_ONLY=ON -DSONORIX_WERROR=ON >/dev/null
cmake --build "$build"

# A Wine prefix of our own, made once: nothing of the user's is touched, and
# no window or debug chatter appears on a machine without a display.
export WINEPREFIX=$PWD/$build/wine
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export DISPLAY=
if [ ! -d "$WINEPREFIX" ]; then
  wineboot --init >/dev/null 2>&1
fi
ctest --test-dir "$build" --output-on-failure --timeout 600
wineserver -k 2>/dev/null || true
