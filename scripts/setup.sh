#!/usr/bin/env bash
# Installs the Debian packages that building, the demo and the tests need.
#   bash scripts/setup.sh           everything the demo and the tests need
#   bash scripts/setup.sh package   only what building the Debian package needs
#   bash scripts/setup.sh bench     also Google Benchmark, for the benchmarks
# (chromium: the test that opens the client's HTML report in a browser;
# qt6-l10n-tools: lrelease and lupdate for the client's Spanish messages;
# dpkg-dev: dpkg-shlibdeps, the package's dependencies; lintian and man-db:
# the package's test.)
# Idempotent: when everything is installed it only asks dpkg and returns.
set -euo pipefail

BUILD_PACKAGES=(
  build-essential cmake pkg-config
  qt6-base-dev libqt6sql6-sqlite qt6-l10n-tools
  libdb5.3-dev
  sqlite3 libsqlite3-dev libpcre2-dev
  dpkg-dev
)
TEST_PACKAGES=(
  libgtest-dev libgmock-dev
  xvfb trayer xdotool x11-utils
  chromium
  lintian man-db
)

case "${1:-}" in
  package) PACKAGES=("${BUILD_PACKAGES[@]}") ;;
  bench) PACKAGES=("${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" libbenchmark-dev) ;;
  "") PACKAGES=("${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}") ;;
  *) echo "usage: bash scripts/setup.sh [package | bench]" >&2; exit 1 ;;
esac

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" != 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
