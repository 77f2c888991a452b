#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds Sonorix (Release) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DSONORIX_BUILD_TESTS=OFF -DSONORIX_BUILD_BENCH=OFF >/dev/null
cmake --build build --target sonorix
# A newcomer's first Play sounds pi; arguments given here replace that.
if [ $# -eq 0 ]; then set -- --pi; fi
exec ./build/bin/sonorix "$@"
