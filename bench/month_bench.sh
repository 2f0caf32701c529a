#!/usr/bin/env bash
# A month of the eleven structures, LINES lines each, validated in one
# ovanza-client command against a service on a fresh demo installation:
# the command's wall time and peak memory. Each file repeats its demo
# sample's lines of document type 01 with a running document number.
# Run inside a private loopback:
#   unshare -rn bash -c 'ip link set lo up; bash bench/month_bench.sh [LINES] [RUNS]'
set -euo pipefail
cd "$(dirname "$0")/.."
lines="${1:-100000}"
runs="${2:-3}"
work="$(mktemp -d)"
trap 'bash scripts/service.sh stop >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
export OVANZA_STATE_DIR="$work/state" XDG_CONFIG_HOME="$work/config" LANG=C
mkdir -p "$work/month" "$OVANZA_STATE_DIR" "$XDG_CONFIG_HOME"
for sample in demo/samples/*.txt; do
  awk -F'|' -v OFS='|' -v lines="$lines" '
    $1 == "01" { kept[n++] = $0 }
    END { for (i = 0; i < lines; i++) { $0 = kept[i % n]; $2 = sprintf("%08d", 10000000 + i); print } }' \
    "$sample" >"$work/month/$(basename "$sample")"
done
bash scripts/service.sh start >/dev/null
for ((r = 1; r <= runs; r++)); do
  rm -rf "$work/out"
  /usr/bin/time -f "month of 11 x $lines lines: wall %e s, client peak %M KiB" -o "$work/time" \
    build/tools/ovanza-client validate "$work/month" --out "$work/out" >"$work/log" 2>&1 || true
  cat "$work/time"
done
