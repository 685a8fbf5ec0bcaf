#!/usr/bin/env bash
# Installs the Debian 12 packages Velmora needs to build and run; with --tests also those its
# tests, benchmarks and independent oracles need. Safe to run again: apt skips what is present.
set -euo pipefail

build_packages=(
  cmake ninja-build g++ pkg-config ccache
  qt6-base-dev qt6-serialport-dev libqt6sql6-sqlite qt6-image-formats-plugins qt6-svg-dev qt6-pdf-dev
  mdbtools mdbtools-dev libglib2.0-dev libsqlite3-dev
  xvfb xauth socat poppler-utils fonts-liberation
)
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev locales-all python3
  geographiclib-tools python3-erfa python3-ephem sqlite3 libtcd-dev xtide-data
  gpsbabel libxml2-utils proj-bin libeccodes-tools gpsd-clients
  clang-14 libclang-rt-14-dev desktop-file-utils
)

packages=("${build_packages[@]}")
if [[ "${1:-}" == "--tests" ]]; then
  packages+=("${test_packages[@]}")
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [[ $(id -u) -ne 0 ]] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
