#!/usr/bin/env bash
# Runs a command on a private virtual display with a notification-area host
# (Xvfb + trayer), so that the service can place its tray icon.
# Usage: scripts/with-display.sh COMMAND [ARGS...]
set -euo pipefail

number=99
while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do
  number=$((number + 1))
done
export DISPLAY=":$number"

Xvfb "$DISPLAY" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
tray_pid=""
cleanup() {
  [ -n "$tray_pid" ] && kill "$tray_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap cleanup EXIT

for _ in $(seq 1 100); do
  [ -e "/tmp/.X11-unix/X$number" ] && break
  sleep 0.1
done

trayer --edge bottom --align right --widthtype pixel --width 200 --height 24 >/dev/null 2>&1 &
tray_pid=$!
# The tray host is ready once it owns the system-tray selection.
for _ in $(seq 1 100); do
  if xdotool search --classname trayer >/dev/null 2>&1; then break; fi
  sleep 0.1
done

"$@"
