#!/usr/bin/env bash
# Installs every Debian and npm package the build, the server and the tests need. Idempotent.
set -euo pipefail
cd "$(dirname "$0")/.."

pkgs=(cmake ninja-build g++ make pkg-config
      libboost1.81-dev libboost-url1.81-dev libboost-json1.81-dev
      libcairo2-dev libpango1.0-dev libjpeg62-turbo-dev
      fonts-liberation2 fonts-dejavu-core fonts-wqy-microhei
      googletest libgtest-dev libbenchmark-dev
      poppler-utils
      clang libclang-rt-14-dev)
want_browser=${ORVIX_SETUP_BROWSER:-1}

missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Node.js may come from Debian or be on the machine already with its own npm.
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  missing+=(nodejs npm)
fi
if [ "$want_browser" = 1 ] && ! dpkg-query -W -f='${Status}' chromium 2>/dev/null | grep -q "install ok installed"; then
  browser_missing=1
else
  browser_missing=0
fi
if [ ${#missing[@]} -gt 0 ] || [ $browser_missing = 1 ]; then
  SUDO=""; [ "$(id -u)" = 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  if [ ${#missing[@]} -gt 0 ]; then
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
  fi
  if [ $browser_missing = 1 ]; then
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends chromium
  fi
fi

if [ "$want_browser" = 1 ] && [ ! -d tests/e2e/node_modules/playwright-core ]; then
  (cd tests/e2e && npm ci --no-audit --no-fund --silent)
fi
