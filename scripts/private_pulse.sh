# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the live-sound scripts: a private PulseAudio server with a
# 48 kHz null sink SINK, in a runtime folder of its own, so nothing of a
# desktop's sound is touched. Installs the server where it is missing.
#   source scripts/private_pulse.sh; start_private_pulse SINK
# Sets `work` (removed at exit) and `server_pid`; stop_private_pulse and
# start_private_pulse again restart the server on the same socket.
if ! command -v pulseaudio >/dev/null || ! command -v pactl >/dev/null || ! command -v parec >/dev/null; then
  sudo=; [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends pulseaudio pulseaudio-utils >/dev/null
fi

work=$(mktemp -d)
server_pid=
stop_private_pulse() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  [ -n "$server_pid" ] && wait "$server_pid" 2>/dev/null || true
  server_pid=
}
cleanup_private_pulse() {
  stop_private_pulse
  rm -rf "$work"
}
trap cleanup_private_pulse EXIT

export XDG_RUNTIME_DIR=$work PULSE_RUNTIME_PATH=$work/pulse PULSE_STATE_PATH=$work/state
export PULSE_SERVER=unix:$work/native HOME=$work
start_private_pulse() {
  rm -f "$work/native"
  # Real-time scheduling as a desktop grants it to its server through rtkit.
  pulseaudio --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disallow-exit -n --realtime=true --high-priority=true \
    --load="module-native-protocol-unix socket=$work/native auth-anonymous=1" \
    --load="module-null-sink sink_name=$1 rate=48000" \
    --log-target=file:"$work/pulse.log" &
  server_pid=$!
  for _ in $(seq 50); do [ -S "$work/native" ] && break; sleep 0.1; done
  pactl set-default-sink "$1"
}
