#!/usr/bin/env bash
# The demo: sets up the machine, builds the service and the client, creates
# a fresh demo installation (its database built from demo/schema.sql and
# demo/catalogue.sql), starts the service on it inside a private virtual
# display with a tray host, validates the sample file of each of the eleven
# structures with ovanza-client, shows the reports and stops the service.
#
# The personal-data report (010400) is also written as an HTML page in the
# reports folder; its path is printed at the end.
#
# Findings in the samples are expected (they show what the service finds);
# the demo fails only when the service or the client does not work.
# OVANZA_BUILD_DIR chooses the build directory (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."

build="${OVANZA_BUILD_DIR:-build}"

if [ "${1:-}" != "--on-display" ]; then
  bash scripts/setup.sh
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" -j"$(nproc)" --target ovanza-accelerator ovanza-client
  exec bash scripts/with-display.sh bash scripts/demo.sh --on-display
fi

# Every structure with a demo definition (and sample).
structures=($(cd demo/definitions && ls *.json | sed "s/\.json$//"))
service="$build/ovanza-accelerator"
client="$build/tools/ovanza-client"
case "$build" in /*) install="$build/demo-install" ;; *) install="$(pwd)/$build/demo-install" ;; esac
database="$install/assets/data/ovanza.db3"
reports="$install/reports"
service_log="$install/service.log"

port_open() { (exec 3<>/dev/tcp/127.0.0.1/1978) 2>/dev/null; }

# A fresh installation every time.
rm -rf "$install"
mkdir -p "$install/assets/data" "$reports"
sqlite3 "$database" < demo/schema.sql
sqlite3 "$database" < demo/catalogue.sql
echo "demo: installation $install"

# Another service may still be ending on the fixed port: give it a minute.
for _ in $(seq 1 600); do port_open || break; sleep 0.1; done
if port_open; then
  echo "demo: port 1978 is in use by another program; stop it and run the demo again" >&2
  exit 1
fi

QT_QPA_PLATFORM=xcb "$service" "$install" >"$service_log" 2>&1 &
service_pid=$!
cleanup() {
  if kill -0 "$service_pid" 2>/dev/null; then
    kill "$service_pid" 2>/dev/null || true
    wait "$service_pid" 2>/dev/null || true
  fi
}
trap cleanup EXIT

for _ in $(seq 1 300); do
  port_open && break
  if ! kill -0 "$service_pid" 2>/dev/null; then
    echo "demo: the service ended during start-up; its log:" >&2
    cat "$service_log" >&2
    exit 1
  fi
  sleep 0.1
done
if ! port_open; then
  echo "demo: the service did not open port 1978" >&2
  exit 1
fi
echo "demo: service running (pid $service_pid)"

# One number of a structure's JSON export, such as "lines" (its keys are the
# same in every language, the report's words are not).
fact() { grep -o "\"$2\": *[0-9-]*" "$reports/$1.json" | head -1 | sed 's/.*: *//'; }

summary=()
failed=0
html_structure=010400
for code in "${structures[@]}"; do
  echo
  echo "=================== structure $code ==================="
  status=0  # with pipefail, the client's status (tee succeeds)
  html=()
  [ "$code" = "$html_structure" ] && html=(--html "$reports/$code.html")
  "$client" validate "demo/samples/$code.txt" --structure "$code" --install "$install" \
    --csv "$reports/$code.csv" --json "$reports/$code.json" "${html[@]}" | tee "$reports/$code.txt" || status=$?
  case "$status" in
    0) outcome="clean" ;;
    1) outcome="findings" ;;
    *) outcome="FAILED (exit $status)"; failed=1 ;;
  esac
  summary+=("$(printf '%-9s  %5s  %6s  %6s  %s' "$code" "$(fact "$code" lines)" \
    "$(fact "$code" errors)" "$(fact "$code" storedRecords)" "$outcome")")
done

echo
"$client" stop
wait "$service_pid" 2>/dev/null || true

echo
echo "Demo summary (reports and CSV/JSON exports in $reports):"
printf '%-9s  %5s  %6s  %6s  %s\n' structure lines errors stored outcome
printf '%s\n' "${summary[@]}"
echo
echo "HTML report of structure $html_structure (open it in a browser): $reports/$html_structure.html"
echo "The demo installation carries a sample catalogue, not the official one: validate real files with"
echo "--install set to your own installation (README: \"The demo installation carries a sample catalogue\")."
exit "$failed"
