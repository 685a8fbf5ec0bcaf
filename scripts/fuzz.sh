#!/usr/bin/env bash
# Builds the libFuzzer targets with clang-14, ASan and UBSan into build-fuzz/ and runs each from
# its committed seeds for a fixed time with a fixed seed (VELMORA_FUZZ_SECONDS, 60 by default),
# as many at once as there are cores. New inputs go to a scratch folder, never into the corpus.
# Fails when a target reports a crash, a leak or undefined behaviour.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${VELMORA_FUZZ_SECONDS:-60}
jobs=$(nproc)

CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_FUZZ=ON >/dev/null
cmake --build build-fuzz -j "$jobs" --target velmora_fuzzers

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
targets=()
for exe in build-fuzz/tests/fuzz/fuzz_*; do
  [[ -f "$exe" && -x "$exe" ]] && targets+=("$(basename "$exe")")
done
echo "fuzzing ${#targets[@]} targets for ${seconds} s each"

run_one() {
  local target=$1 name=${1#fuzz_}
  mkdir -p "$scratch/$name"
  export QT_QPA_PLATFORM=offscreen
  if build-fuzz/tests/fuzz/"$target" "$scratch/$name" "tests/fuzz/corpus/$name" \
      -seed=1 -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
      -artifact_prefix="$scratch/$name-" >"$scratch/$name.log" 2>&1; then
    echo "ok    $target ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$scratch/$name.log" | grep -o '[0-9]*$') runs)"
  else
    echo "FAIL  $target"; tail -60 "$scratch/$name.log"; return 1
  fi
}
export -f run_one
export scratch seconds
printf '%s\n' "${targets[@]}" | xargs -r -P "$jobs" -I{} bash -c 'run_one {}'
