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
# OVANZA_BUILD_DIR chooses the build directory (default: build);
# OVANZA_DEMO_FOLDER the folder in which the demo installation is made
# afresh, everything in it removed first (default: <build>/demo-install).
# It speaks Spanish when the locale of messages is Spanish (the first set of
# LC_ALL, LC_MESSAGES and LANG is "es" or begins with "es_", "es-", "es." or
# "es@"), else English, as ovanza-client does.
set -euo pipefail
cd "$(dirname "$0")/.."

build="${OVANZA_BUILD_DIR:-build}"

spanish=false
for variable in LC_ALL LC_MESSAGES LANG; do
  if [ -n "${!variable:-}" ]; then
    case "${!variable}" in es | es_* | es-* | es.* | es@*) spanish=true ;; esac
    break
  fi
done
# The text in the user's language: t ENGLISH SPANISH.
t() { if $spanish; then printf '%s' "$2"; else printf '%s' "$1"; fi; }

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
install="${OVANZA_DEMO_FOLDER:-$build/demo-install}"
case "$install" in /*) ;; *) install="$(pwd)/$install" ;; esac
database="$install/assets/data/ovanza.db3"
reports="$install/reports"
service_log="$install/service.log"

port_open() { (exec 3<>/dev/tcp/127.0.0.1/1978) 2>/dev/null; }

# A fresh installation every time.
rm -rf "$install"
if ! mkdir -p "$install/assets/data" "$reports" 2>/dev/null; then
  echo "demo: $(t "cannot create the folder $install: check that you may write there, or name another with OVANZA_DEMO_FOLDER" \
    "no se puede crear la carpeta $install: compruebe que puede escribir ahí, o indique otra con OVANZA_DEMO_FOLDER")" >&2
  exit 1
fi
if ! cat demo/schema.sql demo/catalogue.sql | sqlite3 "$database"; then
  echo "demo: $(t "could not make the demo database $database (sqlite3's message above)" \
    "no se pudo crear la base de demostración $database (el mensaje de sqlite3 está arriba)")" >&2
  exit 1
fi
echo "demo: $(t "installation" "instalación") $install"

# Another service may still be ending on the fixed port: give it a minute.
for _ in $(seq 1 600); do port_open || break; sleep 0.1; done
if port_open; then
  echo "demo: $(t "port 1978 is in use by another program; stop it and run the demo again" \
    "otro programa usa el puerto 1978; deténgalo y ejecute la demostración de nuevo")" >&2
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
    echo "demo: $(t "the service ended during start-up; its log:" "el servicio terminó durante el inicio; su registro:")" >&2
    cat "$service_log" >&2
    exit 1
  fi
  sleep 0.1
done
if ! port_open; then
  echo "demo: $(t "the service did not open port 1978" "el servicio no abrió el puerto 1978")" >&2
  exit 1
fi
echo "demo: $(t "service running" "servicio en ejecución") (pid $service_pid)"

# One number of a structure's JSON export, such as "lines" (its keys are the
# same in every language, the report's words are not).
fact() { grep -o "\"$2\": *[0-9-]*" "$reports/$1.json" | head -1 | sed 's/.*: *//'; }

summary=()
row_format='%-10s  %6s  %9s  %9s  %s'
failed=0
html_structure=010400
for code in "${structures[@]}"; do
  echo
  echo "=================== $(t structure estructura) $code ==================="
  status=0  # with pipefail, the client's status (tee succeeds)
  html=()
  [ "$code" = "$html_structure" ] && html=(--html "$reports/$code.html")
  "$client" validate "demo/samples/$code.txt" --structure "$code" --install "$install" \
    --csv "$reports/$code.csv" --json "$reports/$code.json" "${html[@]}" | tee "$reports/$code.txt" || status=$?
  case "$status" in
    0) outcome="$(t clean "sin hallazgos")" ;;
    1) outcome="$(t findings "con hallazgos")" ;;
    *) outcome="$(t "FAILED (exit $status)" "FALLÓ (estado $status)")"; failed=1 ;;
  esac
  summary+=("$(printf "$row_format" "$code" "$(fact "$code" lines)" \
    "$(fact "$code" errors)" "$(fact "$code" storedRecords)" "$outcome")")
done

echo
"$client" stop
wait "$service_pid" 2>/dev/null || true

echo
t "Demo summary (reports and CSV/JSON exports in $reports):" \
  "Resumen de la demostración (informes y exportaciones CSV/JSON en $reports):"
echo
# The heading's words padded by hand: printf pads by bytes, not characters.
t "$(printf "$row_format" structure lines findings stored outcome)" \
  "estructura  líneas  hallazgos  guardados  resultado"
echo
printf '%s\n' "${summary[@]}"
echo
t "HTML report of structure $html_structure (open it in a browser): $reports/$html_structure.html" \
  "Informe HTML de la estructura $html_structure (ábralo en un navegador): $reports/$html_structure.html"
echo
t "The demo installation carries a sample catalogue, not the official one: validate real files with
--install set to your own installation (README: \"The demo installation carries a sample catalogue\")." \
  "La instalación de demostración lleva un catálogo de muestra, no el oficial: valide archivos reales con
--install apuntando a su propia instalación (README: \"The demo installation carries a sample catalogue\")."
echo
exit "$failed"
