#!/usr/bin/env bash
# Configures and builds Velmora into build/ (shared by the run and test commands).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_WERROR=ON "$@"
cmake --build build -j "$jobs"
