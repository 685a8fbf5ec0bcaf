#!/usr/bin/env bash
# Installs what is missing, builds, and starts Velmora on its own per-user folders.
# Extra arguments go to the program (for example --home DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh
scripts/build.sh
exec build/bin/velmora "$@"
