#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One check of the files that integrate Sonorix with a Linux desktop.
# Usage: check_desktop_files.sh RESOURCES_DIR desktop|metainfo|mime|man
set -euo pipefail
res=$1
type=application/x-sonorix-settings

case $2 in
desktop)
  # Hints count too: the validator exits 0 on them.
  out=$(desktop-file-validate "$res/sonorix.desktop" 2>&1)
  [ -z "$out" ] || { echo "$out"; exit 1; }
  grep -qx "Exec=sonorix %f" "$res/sonorix.desktop"
  grep -qx "MimeType=$type;" "$res/sonorix.desktop"
  ;;
metainfo)
  appstreamcli validate --no-net --strict "$res"/*.metainfo.xml
  grep -q "<mediatype>$type</mediatype>" "$res"/*.metainfo.xml
  ;;
mime)
  # The database a desktop builds from the XML knows *.314 as the type.
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  mkdir -p "$tmp/mime/packages"
  cp "$res/sonorix-mime.xml" "$tmp/mime/packages/sonorix.xml"
  out=$(XDG_DATA_HOME="$tmp" update-mime-database "$tmp/mime" 2>&1)
  [ -z "$out" ] || { echo "$out"; exit 1; }
  grep -qx "50:$type:\*\.314" "$tmp/mime/globs2"
  grep -qx "$type text/plain" "$tmp/mime/subclasses"
  ;;
man)
  out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$res/man/sonorix.1" 2>&1 >/dev/null)
  [ -z "$out" ] || { echo "$out"; exit 1; }
  ;;
*)
  echo "unknown check: $2" >&2
  exit 2
  ;;
esac
