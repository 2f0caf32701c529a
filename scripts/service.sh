#!/usr/bin/env bash
# Starts, stops and reports the OvanzaAccelerator service built in this
# checkout, for a person at a terminal: tools/ovanza-service (the command
# that the package installs) run on this build's program, always on a private
# virtual display (Xvfb with the trayer tray host), with the demo
# installation in the build folder.
#
#   bash scripts/service.sh start [INSTALL_DIR]
#        INSTALL_DIR defaults to <build>/demo-install, created from demo/ when missing
#   bash scripts/service.sh status
#   bash scripts/service.sh stop
#   bash scripts/service.sh log
#
# OVANZA_BUILD_DIR      build directory (default: build)
# OVANZA_SERVICE_BINARY the service program (default: <build>/ovanza-accelerator)
# OVANZA_STATE_DIR      where the process ids, the installation and the log are
#                       kept (default: ${XDG_RUNTIME_DIR:-/tmp}/ovanza-service-<uid>)
# Exit status: 0 done (status: running), 1 a problem, 3 status: not running.
set -euo pipefail
cd "$(dirname "$0")/.."

build="$(realpath -m "${OVANZA_BUILD_DIR:-build}")"
export OVANZA_SERVICE_BINARY="${OVANZA_SERVICE_BINARY:-$build/ovanza-accelerator}"
export OVANZA_DEMO_DIR="$PWD/demo"
export OVANZA_DEMO_INSTALL="$build/demo-install"
export OVANZA_SERVICE_DISPLAY=virtual
export OVANZA_SERVICE_NAME=service
export OVANZA_SERVICE_COMMAND="bash scripts/service.sh"

if [ "${1:-}" = start ] && [ $# -eq 1 ]; then
  set -- start --demo
fi
exec bash tools/ovanza-service "$@"
