#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets (clang, AddressSanitizer and UBSan) in
# build-fuzz and runs each for SECONDS (default 60), one a processor at a
# time, on a scratch copy of its seed corpus, so the committed corpus never
# grows. Exits non-zero when any
# target finds a crash, leak, timeout or OOM; the input that did it is kept
# in build-fuzz/artifacts/<target>/ and the whole run in build-fuzz/logs/.
set -euo pipefail
cd "$(dirname "$0")/.."

# --long: half an hour a target, for the targets that still find new inputs
# after minutes; what each grew to is kept in build-fuzz/grown/<target>, to
# be minimised into fuzz/corpus by hand (libFuzzer's -merge=1).
long=0
if [ "${1:-}" = --long ]; then
  long=1
  shift
  set -- 1800 "$@"
fi
seconds=${1:-60}
# A fixed seed makes a run repeatable (CI passes one); without it each run
# explores anew.
seed=${2:-0}
if ! [[ $seconds =~ ^[1-9][0-9]*$ && $seed =~ ^[0-9]+$ ]]; then
  echo "usage: $0 [SECONDS [SEED]] | $0 --long [SEED]" >&2
  exit 2
fi

bash scripts/setup.sh --test
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSONORIX_WERROR=ON -DSONORIX_FUZZ=ON -DSONORIX_CORE_ONLY=ON \
  -DSONORIX_BUILD_APP=OFF -DSONORIX_BUILD_TESTS=OFF -DSONORIX_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz --target sonorix_fuzzers

# The INI target saves a file on every run and each save syncs: keep the
# scratch folder in memory where the system offers that. The targets' own
# temporary files go there too, so a crashed run leaves nothing behind.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/tmp"
export TMPDIR=$scratch/tmp
export UBSAN_OPTIONS=print_stacktrace=1

# Each target with the longest input worth trying.
targets=(
  "fuzz_line_rule 4096"
  "fuzz_ini 4096"
  "fuzz_int_read 16"
  "fuzz_note_names 32"
  "fuzz_midi_file 4096"
  "fuzz_map_table 4096"
  "fuzz_command_line 256"
  "fuzz_chain 4096"
  "fuzz_csv 4096"
  "fuzz_recipe 8192"
)

mkdir -p build-fuzz/logs
# One target a processor at a time; each says how it went in a file.
run_target() {
  local target=$1 max_len=$2
  local corpus=$scratch/$target artifacts=build-fuzz/artifacts/$target log=build-fuzz/logs/$target.log
  cp -R "fuzz/corpus/$target" "$corpus"
  mkdir -p "$artifacts"
  # Inputs are a few KB at most, so a single allocation of 64 MB is a fault.
  local options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=64
    -max_len="$max_len" -artifact_prefix="$artifacts/" -seed="$seed")
  if [ -f "fuzz/$target.dict" ]; then
    options+=(-dict="fuzz/$target.dict")
  fi
  if "build-fuzz/fuzz/$target" "$corpus" "${options[@]}" >"$log" 2>&1; then
    echo "$target: $(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n 1)" >"$scratch/$target.result"
    if [ "$long" = 1 ]; then
      rm -rf "build-fuzz/grown/$target"
      mkdir -p build-fuzz/grown
      cp -R "$corpus" "build-fuzz/grown/$target"
    fi
  else
    { echo "$target: FAILED, log in $log"
      grep -E 'ERROR|SUMMARY|property broken|Test unit written' "$log" | head -n 10 || true
    } >"$scratch/$target.result"
  fi
}
parallel=$(nproc 2>/dev/null || echo 1)
running=()
for entry in "${targets[@]}"; do
  read -r target max_len <<<"$entry"
  run_target "$target" "$max_len" &
  running+=($!)
  if [ ${#running[@]} -ge "$parallel" ]; then
    wait "${running[0]}" || true
    running=("${running[@]:1}")
  fi
done
wait
failed=()
for entry in "${targets[@]}"; do
  read -r target _ <<<"$entry"
  cat "$scratch/$target.result"
  grep -q "^$target: FAILED" "$scratch/$target.result" && failed+=("$target")
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "Fuzzing found faults in: ${failed[*]}" >&2
  exit 1
fi
