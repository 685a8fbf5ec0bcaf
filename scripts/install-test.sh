#!/usr/bin/env bash
# Installs the built program into a temporary prefix, moves the prefix elsewhere and renames this
# clone, so neither the source nor the build folder can be reached; then starts the installed
# program offscreen on a fresh home and checks that it seeded the sample area and the help
# documents from beside itself. The clone gets its name back however the test ends.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
pid=
moved_root="${root}.moved-by-install-test"
cleanup() {
  [[ -n "$pid" ]] && kill "$pid" 2>/dev/null || true
  [[ -d "$moved_root" && ! -e "$root" ]] && mv "$moved_root" "$root"
  rm -rf "$work"
}
trap cleanup EXIT

cmake --install "$root/build" --prefix "$work/prefix" >/dev/null
desktop-file-validate "$work/prefix/share/applications/velmora.desktop"
test -s "$work/prefix/share/icons/hicolor/scalable/apps/velmora.svg"
test -x "$work/prefix/bin/velmora-jet-reader"

mv "$work/prefix" "$work/elsewhere"
cd "$work"
mv "$root" "$moved_root"

home="$work/home"
mkdir -p "$home"
HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
  QT_QPA_PLATFORM=offscreen "$work/elsewhere/bin/velmora" >"$work/velmora.log" 2>&1 &
pid=$!

program="$home/.local/share/velmora"
expected=("Charts/9999-1.l55" "Charts/Sample Chart.l35" "PDF/Velmora.pdf" "PDF/Overview.pdf"
          "PDF/Mouse Screen and Keyboard.pdf" "PDF/Toolbar.pdf" "PDF/Waypoints.pdf" "PDF/Operation With GPS.pdf")
for _ in $(seq 1 300); do
  missing=0
  for f in "${expected[@]}"; do [[ -s "$program/$f" ]] || missing=1; done
  ((missing == 0)) && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null || { echo "the installed program ended early:"; cat "$work/velmora.log"; exit 1; }
kill "$pid"; wait "$pid" 2>/dev/null || true; pid=
for f in "${expected[@]}"; do
  [[ -s "$program/$f" ]] || { echo "install test: the installed program did not seed $f"; cat "$work/velmora.log"; exit 1; }
done
echo "install test: the installed program, moved away from its clone, seeded its sample area and help documents"
