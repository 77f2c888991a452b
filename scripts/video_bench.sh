#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A minute of pi's video at 720p30 beside ffmpeg making a minute of its
# testsrc2 picture with the encoders' settings of ours (x264 ultrafast at
# CRF 23, VP9 realtime at cpu-used 8 and 1.5 Mbit/s with row-mt, no lag and
# no adaptive quantisation, a key frame every 2 s, BT.709 yuv420p, AAC at
# 192 kbit/s with the fast coder or Opus at 160 kbit/s, 48 kHz stereo) and
# the threads ffmpeg gives the encoders on its own, as ours take them.
# Runs by turns, whole processes; prints the medians and their ratio.
#
#   scripts/video_bench.sh [--cores 6,7] [--runs 5] [--sonorix build/bin/sonorix] [mp4|webm ...]
set -euo pipefail

cores="" runs=5 sonorix=build/bin/sonorix formats=()
while (($#)); do
  case "$1" in
    --cores) cores="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --sonorix) sonorix="$2"; shift 2 ;;
    mp4|webm) formats+=("$1"); shift ;;
    *) echo "usage: $0 [--cores LIST] [--runs N] [--sonorix PATH] [mp4|webm ...]" >&2; exit 2 ;;
  esac
done
((${#formats[@]})) || formats=(mp4 webm)
pin=()
[[ -n "$cores" ]] && pin=(taskset -c "$cores")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

baseline() {
  local common=(-nostdin -hide_banner -loglevel error -y -f lavfi -i testsrc2=size=1280x720:rate=30
                -f lavfi -i sine=frequency=440:sample_rate=48000 -t 60 -g 60 -pix_fmt yuv420p
                -color_range tv -colorspace bt709 -color_primaries bt709 -color_trc bt709 -ac 2)
  if [[ "$1" == mp4 ]]; then
    ffmpeg "${common[@]}" -c:v libx264 -preset ultrafast -crf 23 -c:a aac -aac_coder fast -b:a 192k \
      -movflags +faststart "$out/ffmpeg.mp4"
  else
    ffmpeg "${common[@]}" -c:v libvpx-vp9 -deadline realtime -cpu-used 8 -row-mt 1 -lag-in-frames 0 \
      -aq-mode 0 -b:v 1500k -c:a libopus -b:a 160k -sample_fmt flt "$out/ffmpeg.webm"
  fi
}

ours() { "$sonorix" --pi --seconds 60 --quiet --export "$out/sonorix.$1"; }

# Seconds a command takes, wall clock.
timed() {
  local start end
  start=$(date +%s%N)
  "${pin[@]}" "$@" >/dev/null 2>&1
  end=$(date +%s%N)
  awk -v ns=$((end - start)) 'BEGIN {printf "%.3f\n", ns / 1e9}'
}

median() { sort -n | awk '{a[NR] = $1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

export -f baseline ours
export out sonorix
for format in "${formats[@]}"; do
  mine=() theirs=()
  timed bash -c "ours $format" >/dev/null  # warm-up: the SoundFont and libraries into the page cache
  for ((k = 0; k < runs; ++k)); do
    mine+=("$(timed bash -c "ours $format")")
    theirs+=("$(timed bash -c "baseline $format")")
  done
  m=$(printf '%s\n' "${mine[@]}" | median)
  t=$(printf '%s\n' "${theirs[@]}" | median)
  printf '%-5s sonorix %6.2f s  ffmpeg %6.2f s  ratio %.2f  (%s runs%s)\n' "$format" "$m" "$t" \
    "$(awk -v m="$m" -v t="$t" 'BEGIN {print m / t}')" "$runs" "${cores:+, cores $cores}"
done
