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
# A small supervisor (this script, in a session of its own) starts the
# display, the tray host and the service, and ends the display and the tray
# host as soon as the service ends, however it ends (this script's stop,
# ovanza-client stop, the tray menu, a crash): no display server is left
# behind, and no ended process waits to be collected.
#
# OVANZA_BUILD_DIR     build directory (default: build)
# OVANZA_SERVICE_BINARY the service program (default: <build>/ovanza-accelerator)
# OVANZA_STATE_DIR     where the process ids, the installation and the log are
#                      kept (default: ${XDG_RUNTIME_DIR:-/tmp}/ovanza-service-<uid>);
#                      ovanza-client reads service.pid and install there to
#                      validate against the running service's installation
#                      when it is given none
# Exit status: 0 done (status: running), 1 a problem, 3 status: not running.
set -euo pipefail
script="$(cd "$(dirname "$0")" && pwd)/$(basename "$0")"
cd "$(dirname "$script")/.."

build="${OVANZA_BUILD_DIR:-build}"
binary="${OVANZA_SERVICE_BINARY:-$build/ovanza-accelerator}"
state="${OVANZA_STATE_DIR:-${XDG_RUNTIME_DIR:-/tmp}/ovanza-service-$(id -u)}"
log="$state/service.log"

port_open() { (exec 3<>/dev/tcp/127.0.0.1/1978) 2>/dev/null; }
pid_of() { local pid=""; [ -r "$state/$1.pid" ] && read -r pid < "$state/$1.pid"; echo "$pid"; }
absolute() { case "$1" in /*) echo "$1" ;; *) echo "$(pwd)/$1" ;; esac; }

# What a recorded process's command line holds, so that a process id that
# the system has since given to another program is never taken for ours.
marker_of() {
  case "$1" in
    supervisor) echo "service.sh _supervise" ;;
    service) cat "$state/install" 2>/dev/null ;;
    xvfb) echo "Xvfb" ;;
    trayer) echo "trayer" ;;
  esac
}

# True while process $1 runs and its command line holds $2. A process that
# has ended but that its parent has not collected yet (a zombie, state Z)
# does not run.
runs() {
  local pid="$1" stat="" arguments=()
  [ -n "$pid" ] && [ -n "$2" ] || return 1
  { read -r stat < "/proc/$pid/stat"; } 2>/dev/null || return 1
  stat="${stat##*) }"
  case "${stat%% *}" in Z | X | x) return 1 ;; esac
  { mapfile -d '' -t arguments < "/proc/$pid/cmdline"; } 2>/dev/null || return 1
  [[ "${arguments[*]}" == *"$2"* ]]
}

# True while the recorded process $1 (service, supervisor, xvfb, trayer) runs.
recorded_runs() { runs "$(pid_of "$1")" "$(marker_of "$1")"; }

# Waits up to $2 tenths of a second for the recorded process $1 to end.
wait_for_end() {
  local tenths="$2"
  while [ "$tenths" -gt 0 ] && recorded_runs "$1"; do
    sleep 0.1
    tenths=$((tenths - 1))
  done
  ! recorded_runs "$1"
}

# Ends the recorded processes that still run, the service first, and
# forgets them. The supervisor ends the display and the tray host itself
# once the service has ended; they are ended here only when it could not.
end_recorded() {
  local name pid
  for name in service supervisor trayer xvfb; do
    pid="$(pid_of "$name")"
    if recorded_runs "$name"; then
      [ "$name" = supervisor ] && wait_for_end supervisor 20 && continue
      kill "$pid" 2>/dev/null || true
      wait_for_end "$name" 50 || kill -9 "$pid" 2>/dev/null || true
    fi
  done
  rm -f "$state"/{service,supervisor,trayer,xvfb}.pid
}

make_demo_install() {
  local install="$1"
  mkdir -p "$install/assets/data"
  sqlite3 "$install/assets/data/ovanza.db3" < demo/schema.sql
  sqlite3 "$install/assets/data/ovanza.db3" < demo/catalogue.sql
  echo "service: created the demo installation $install"
}

# The supervisor: runs in a session of its own, as the parent of the
# display, the tray host and the service, and ends the first two when the
# service ends (or when it is itself told to end).
supervise() {
  local install="$1"
  # Global: the exit trap runs after this function has returned.
  xvfb="" tray="" service=""
  echo $$ > "$state/supervisor.pid"
  finish() {
    local pid
    for pid in $service $tray $xvfb; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -f "$state"/{service,supervisor,trayer,xvfb}.pid
  }
  trap finish EXIT
  trap 'exit 143' TERM INT HUP

  local number=120
  while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
  local display=":$number"
  Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 < /dev/null &
  xvfb=$!
  echo "$xvfb" > "$state/xvfb.pid"
  for _ in $(seq 1 100); do [ -e "/tmp/.X11-unix/X$number" ] && break; sleep 0.1; done
  DISPLAY="$display" trayer --edge bottom --align right --widthtype pixel --width 200 --height 24 \
    >/dev/null 2>&1 < /dev/null &
  tray=$!
  echo "$tray" > "$state/trayer.pid"
  for _ in $(seq 1 100); do
    DISPLAY="$display" xdotool search --classname trayer >/dev/null 2>&1 && break
    sleep 0.1
  done

  DISPLAY="$display" QT_QPA_PLATFORM=xcb "$binary" "$install" >> "$log" 2>&1 < /dev/null &
  service=$!
  echo "$service" > "$state/service.pid"
  wait "$service" || true
  service=""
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
  if recorded_runs service; then
    echo "service: already running (pid $(pid_of service)); its log: $log"
    return 0
  fi
  if port_open; then
    echo "service: another program listens on 127.0.0.1:1978; stop it first" >&2
    return 1
  fi
  end_recorded
  mkdir -p "$state"
  : > "$log"
  echo "$install" > "$state/install"

  # A start that does not come to an end (a failure, Ctrl-C) takes down
  # what it started.
  trap end_recorded EXIT
  setsid bash "$script" _supervise "$install" < /dev/null > /dev/null 2>&1 &
  local listening=false
  for _ in $(seq 1 300); do
    if port_open && recorded_runs service; then
      listening=true
      break
    fi
    # The supervisor records itself first; once it has, it must keep running.
    [ -e "$state/supervisor.pid" ] && ! recorded_runs supervisor && break
    sleep 0.1
  done
  if ! $listening; then
    echo "service: the service did not start listening; the end of its log ($log):" >&2
    tail -n 20 "$log" >&2 || true
    return 1
  fi
  trap - EXIT
  echo "service: OvanzaAccelerator is listening on 127.0.0.1:1978 (pid $(pid_of service), installation $install)"
  echo "service: its log: $log"
  echo "service: stop it with: bash scripts/service.sh stop"
}

stop() {
  if ! recorded_runs service; then
    end_recorded
    echo "service: not running"
    return 0
  fi
  # Command 170 lets the service end as the client application ends it;
  # running validations roll back first.
  if port_open; then
    (exec 3<>/dev/tcp/127.0.0.1/1978 && printf '170' >&3 && timeout 5 cat <&3 >/dev/null) 2>/dev/null || true
  fi
  wait_for_end service 350 || true
  end_recorded
  echo "service: stopped; its log stays at $log"
}

status() {
  if recorded_runs service && port_open; then
    echo "service: running (pid $(pid_of service), installation $(cat "$state/install" 2>/dev/null)), listening on 127.0.0.1:1978; its log: $log"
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
  _supervise) supervise "$2" ;;
  *)
    echo "usage: bash scripts/service.sh start [INSTALL_DIR] | stop | status" >&2
    exit 1
    ;;
esac
