#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Windows are driven headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh --tests
# Less debug information than a build for debugging (-g1: functions and line tables, no
# variables), which compiles a quarter faster; the optimisation, on which GCC's warnings depend,
# stays. The build folder keeps these flags until it is configured otherwise.
scripts/build.sh -DVELMORA_TESTS=ON -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j "$(nproc)"
scripts/install-test.sh
scripts/fuzz.sh
