#!/usr/bin/env bash
# Starts, stops and reports the OvanzaAccelerator service for a person at a
# terminal, on a machine with or without a desktop. The service runs in the
# background on a private virtual display (Xvfb with the trayer tray host),
# its log goes to a file instead of the terminal, and it keeps running after
# this script has ended.
#
#   bash scripts/service.sh start [INSTALL_DIR]
#        INSTALL_DIR defaults to <build>/demo-install, created from demo/ when missing
#   bash scripts/service.sh status
#   bash scripts/service.sh stop
#
# OVANZA_BUILD_DIR     build directory (default: build)
# OVANZA_SERVICE_BINARY the service program (default: <build>/ovanza-accelerator)
# OVANZA_STATE_DIR     where the process ids and the log are kept
#                      (default: ${XDG_RUNTIME_DIR:-/tmp}/ovanza-service-<uid>)
# Exit status: 0 done (status: running), 1 a problem, 3 status: not running.
set -euo pipefail
cd "$(dirname "$0")/.."

build="${OVANZA_BUILD_DIR:-build}"
binary="${OVANZA_SERVICE_BINARY:-$build/ovanza-accelerator}"
state="${OVANZA_STATE_DIR:-${XDG_RUNTIME_DIR:-/tmp}/ovanza-service-$(id -u)}"
log="$state/service.log"

port_open() { (exec 3<>/dev/tcp/127.0.0.1/1978) 2>/dev/null; }
pid_of() { cat "$state/$1.pid" 2>/dev/null || true; }
alive() { [ -n "$1" ] && kill -0 "$1" 2>/dev/null; }
absolute() { case "$1" in /*) echo "$1" ;; *) echo "$(pwd)/$1" ;; esac; }

# Ends the processes this script started, by their recorded ids.
end_recorded() {
  for name in service trayer xvfb; do
    local pid
    pid="$(pid_of "$name")"
    if alive "$pid"; then
      kill "$pid" 2>/dev/null || true
      for _ in $(seq 1 50); do alive "$pid" || break; sleep 0.1; done
      alive "$pid" && kill -9 "$pid" 2>/dev/null || true
    fi
    rm -f "$state/$name.pid"
  done
}

make_demo_install() {
  local install="$1"
  mkdir -p "$install/assets/data"
  sqlite3 "$install/assets/data/ovanza.db3" < demo/schema.sql
  sqlite3 "$install/assets/data/ovanza.db3" < demo/catalogue.sql
  echo "service: created the demo installation $install"
}

start() {
  local install
  if [ $# -ge 1 ]; then
    install="$(absolute "$1")"
  else
    install="$(absolute "$build/demo-install")"
    [ -e "$install/assets/data/ovanza.db3" ] || make_demo_install "$install"
  fi
  if [ ! -e "$install/assets/data/ovanza.db3" ]; then
    echo "service: no database at $install/assets/data/ovanza.db3: give the installation directory" >&2
    return 1
  fi
  if [ ! -x "$binary" ]; then
    echo "service: $binary is not built: run cmake --build $build first" >&2
    return 1
  fi
  if alive "$(pid_of service)"; then
    echo "service: already running (pid $(pid_of service)); its log: $log"
    return 0
  fi
  if port_open; then
    echo "service: another program listens on 127.0.0.1:1978; stop it first" >&2
    return 1
  fi
  end_recorded
  mkdir -p "$state"

  local number=120
  while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
  local display=":$number"
  setsid Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 < /dev/null &
  echo $! > "$state/xvfb.pid"
  for _ in $(seq 1 100); do [ -e "/tmp/.X11-unix/X$number" ] && break; sleep 0.1; done
  DISPLAY="$display" setsid trayer --edge bottom --align right --widthtype pixel --width 200 --height 24 \
    >/dev/null 2>&1 < /dev/null &
  echo $! > "$state/trayer.pid"
  for _ in $(seq 1 100); do
    DISPLAY="$display" xdotool search --classname trayer >/dev/null 2>&1 && break
    sleep 0.1
  done

  DISPLAY="$display" QT_QPA_PLATFORM=xcb setsid "$binary" "$install" > "$log" 2>&1 < /dev/null &
  local pid=$!
  echo "$pid" > "$state/service.pid"
  echo "$install" > "$state/install"
  for _ in $(seq 1 300); do
    port_open && break
    alive "$pid" || break
    sleep 0.1
  done
  if ! alive "$pid" || ! port_open; then
    echo "service: the service did not start listening; the end of its log ($log):" >&2
    tail -n 20 "$log" >&2 || true
    end_recorded
    return 1
  fi
  echo "service: OvanzaAccelerator is listening on 127.0.0.1:1978 (pid $pid, installation $install)"
  echo "service: its log: $log"
  echo "service: stop it with: bash scripts/service.sh stop"
}

stop() {
  local pid
  pid="$(pid_of service)"
  if ! alive "$pid"; then
    end_recorded
    echo "service: not running"
    return 0
  fi
  # Command 170 lets the service end as the client application ends it.
  if port_open; then
    (exec 3<>/dev/tcp/127.0.0.1/1978 && printf '170' >&3 && timeout 5 cat <&3 >/dev/null) 2>/dev/null || true
  fi
  for _ in $(seq 1 300); do alive "$pid" || break; sleep 0.1; done
  end_recorded
  echo "service: stopped; its log stays at $log"
}

status() {
  local pid
  pid="$(pid_of service)"
  if alive "$pid" && port_open; then
    echo "service: running (pid $pid, installation $(cat "$state/install" 2>/dev/null)), listening on 127.0.0.1:1978; its log: $log"
    return 0
  fi
  if port_open; then
    echo "service: not started by this script, but another program listens on 127.0.0.1:1978"
  else
    echo "service: not running"
  fi
  return 3
}

case "${1:-}" in
  start) shift; start "$@" ;;
  stop) stop ;;
  status) status ;;
  *)
    echo "usage: bash scripts/service.sh start [INSTALL_DIR] | stop | status" >&2
    exit 1
    ;;
esac
