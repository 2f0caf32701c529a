#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test (unit and
# end-to-end) on a private virtual display with a tray host.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
bash scripts/with-display.sh ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 600
