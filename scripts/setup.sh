#!/usr/bin/env bash
# Installs every Debian package that building, the demo and the tests need
# (chromium: the test that opens the client's HTML report in a browser;
# qt6-l10n-tools: lrelease and lupdate for the client's Spanish messages).
# Idempotent: when everything is installed it only asks dpkg and returns.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config
  qt6-base-dev libqt6sql6-sqlite qt6-l10n-tools
  libdb5.3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb trayer xdotool x11-utils
  sqlite3 libsqlite3-dev libpcre2-dev
  chromium
)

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
