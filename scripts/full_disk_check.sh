#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A disk that really fills up: mounts a small tmpfs and runs the command
# line's writers (Export MIDI in both timings, Export audio in each format)
# into it with only a little room left. Each must end with exit code 1 and
# one line naming the system's reason, leave the file that was there as it
# was, and leave no temporary beside it. An audio export that may not fit
# is first refused with both figures, and written with --force. Made
# read-only, the disk is named so by every writer. Skipped,
# with a message, where no tmpfs can be mounted (as root or in a user
# namespace).
#
# Usage: scripts/full_disk_check.sh [PROGRAM]   (default build-test/bin/sonorix)
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = --inside ]; then
  program=$2 mnt=$3
  if ! mount -t tmpfs -o size=1m,mode=0755 sonorix-full-disk "$mnt" 2>/dev/null; then
    echo "full disk check skipped: this system lets no tmpfs be mounted here, even in a user namespace"
    exit 0
  fi
else
  program=$(realpath "${1:-build-test/bin/sonorix}")
  if [ ! -x "$program" ]; then
    echo "full disk check: no program at $program" >&2
    exit 2
  fi
  mnt=$(mktemp -d)
  if mount -t tmpfs -o size=1m,mode=0755 sonorix-full-disk "$mnt" 2>/dev/null; then
    unmount='umount "$mnt"; rmdir "$mnt"'
  elif unshare --user --map-root-user --mount true 2>/dev/null; then
    trap 'rmdir "$mnt"' EXIT
    unshare --user --map-root-user --mount bash "$0" --inside "$program" "$mnt"
    exit
  else
    rmdir "$mnt"
    echo "full disk check skipped: this system lets no tmpfs be mounted here (not root, no user namespaces)"
    exit 0
  fi
fi

probe=$(mktemp -d)
trap 'rm -rf "$probe"; '"${unmount:-}" EXIT
old="the file that was there"
failed=0

# Fills the tmpfs, then frees `room` bytes of it.
fill_leaving() {
  rm -f "$mnt/filler"
  dd if=/dev/zero of="$mnt/filler" bs=4096 status=none 2>/dev/null || true
  truncate -s "-$1" "$mnt/filler"
}

# check NAME ROOM EXPECTED-MESSAGE ARGS...: the export of ARGS into a disk
# with ROOM bytes free.
check() {
  local name=$1 room=$2 expected=$3
  shift 3
  local out=$mnt/out/$name
  rm -rf "$mnt/out"
  mkdir "$mnt/out"
  printf '%s' "$old" >"$out"
  fill_leaving "$room"
  local code=0 message
  message=$("$program" --pi "$@" --export "$out" 2>&1 >/dev/null) || code=$?
  local kept=intact left
  [ "$(cat "$out")" = "$old" ] || kept=CHANGED
  left=$(cd "$mnt/out" && ls -A | grep -vx "$name" | tr '\n' ' ' || true)
  local verdict=ok
  if [ "$code" -ne 1 ] || [ "$(printf '%s\n' "$message" | wc -l)" -ne 1 ] || [[ $message != *"$expected"* ]] ||
    [ "$kept" != intact ] || [ -n "$left" ]; then
    verdict=FAILED
    failed=1
  fi
  printf '%-9s %-22s exit %s, old file %s, temporaries: %s\n    %s\n' "$verdict" "$name $*" "$code" "$kept" \
    "${left:-none}" "$message"
}

full="No space left on device"
check fixed.mid 4096 "$full" --to 2000
check heard.mid 4096 "$full" --to 2000 --timing heard
for ext in wav flac ogg opus mp3; do
  if ! "$program" --pi --to 1 --export "$probe/probe.$ext" >/dev/null 2>&1; then
    echo "skipped   $ext: this libsndfile does not write it"
    continue
  fi
  check "out.$ext" 32768 "needed" --to 100
  check "out.$ext" 32768 "$full" --to 100 --force
done
rm -f "$mnt/filler"

# The same disk made read-only: every writer names that, none takes it for a
# full disk, and the old file stays.
rm -rf "$mnt/out"
mkdir "$mnt/out"
for name in fixed.mid out.wav out.flac; do printf '%s' "$old" >"$mnt/out/$name"; done
if mount -o remount,ro "$mnt" 2>/dev/null; then
  for name in fixed.mid out.wav out.flac; do
    code=0
    message=$("$program" --pi --to 100 --export "$mnt/out/$name" 2>&1 >/dev/null) || code=$?
    verdict=ok
    if [ "$code" -ne 1 ] || [[ $message != *"Read-only file system" ]] || [ "$(cat "$mnt/out/$name")" != "$old" ]; then
      verdict=FAILED
      failed=1
    fi
    printf '%-9s %-22s exit %s\n    %s\n' "$verdict" "$name (read-only)" "$code" "$message"
  done
  mount -o remount,rw "$mnt" 2>/dev/null || true
else
  echo "skipped   read-only: the tmpfs cannot be remounted read-only here"
fi
exit $failed
