#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Windows are driven headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh --tests
scripts/build.sh -DVELMORA_TESTS=ON
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j "$(nproc)"
scripts/install-test.sh
scripts/fuzz.sh
