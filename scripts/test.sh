#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test (unit and
# end-to-end) on a private virtual display with a tray host. The benchmarks
# are built too, so that a change that breaks them is seen here; they are not
# run (bench/README.md says how).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh bench
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOVANZA_BUILD_BENCH=ON >/dev/null
cmake --build build -j"$(nproc)"
bash scripts/with-display.sh ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 600
