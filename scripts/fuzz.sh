#!/usr/bin/env bash
# Builds the libFuzzer targets with clang-14, ASan and UBSan into build-fuzz/ and runs each from
# its committed seeds, as many at once as there are cores. A run is repeatable: a fixed seed and a
# fixed number of executions per target, about a minute's worth each on an idle 8-core machine
# (VELMORA_FUZZ_PERCENT scales them), so what passes here passes on another machine;
# VELMORA_FUZZ_SECONDS only caps a target's time: a target stopped by it before its count is
# reported as capped, never as ok, and the last line counts the capped targets. New inputs go to a
# scratch folder, never into the corpus. Fails when a target reports a crash, a leak or undefined
# behaviour.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${VELMORA_FUZZ_SECONDS:-600}
percent=${VELMORA_FUZZ_PERCENT:-100}
jobs=$(nproc)

# Line tables are all the debug information the sanitizers' stacks need.
CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -gline-tables-only -DNDEBUG" -DVELMORA_FUZZ=ON >/dev/null
cmake --build build-fuzz -j "$jobs" --target velmora_fuzzers

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
targets=()
for exe in build-fuzz/tests/fuzz/fuzz_*; do
  [[ -f "$exe" && -x "$exe" ]] && targets+=("$(basename "$exe")")
done
echo "fuzzing ${#targets[@]} targets (${percent} % of their runs)"

run_one() {
  local target=$1 name=${1#fuzz_} count=60000
  case $name in
    tide_window) count=400 ;; # a whole window per input
    instruments) count=1800 ;;
    area_database) count=11000 ;;
    user_sites) count=25000 ;;
    gpx_file) count=70000 ;;
    stream_grid) count=75000 ;;
    ais_dispatch) count=240000 ;;
    tab_import) count=600000 ;;
    grib_file) count=900000 ;;
  esac
  count=$((count * percent / 100))
  mkdir -p "$scratch/$name"
  export QT_QPA_PLATFORM=offscreen QT_HASH_SEED=0
  if build-fuzz/tests/fuzz/"$target" "$scratch/$name" "tests/fuzz/corpus/$name" \
      -seed=1 -runs="$count" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
      -artifact_prefix="$scratch/$name-" >"$scratch/$name.log" 2>&1; then
    # libFuzzer ends without an error at the time cap too: only the count of runs tells.
    local runs took
    runs=$(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$scratch/$name.log" | grep -o '[0-9]*$' || true)
    took=$(grep -m1 -o 'Done [0-9]* runs in [0-9]* second' "$scratch/$name.log" | grep -o '[0-9]* second' | grep -o '[0-9]*' || true)
    if ((${runs:-0} < count)); then
      echo "CAPPED $target (capped after ${runs:-0} of $count runs at the ${seconds} s cap)"
      echo capped >"$scratch/$name.result"
    else
      echo "ok     $target ($runs runs in ${took:-?} s)"
      echo ok >"$scratch/$name.result"
    fi
  else
    echo "FAIL   $target"
    echo failed >"$scratch/$name.result"
    # The report from its first line: the top of the stack is what names the fault.
    grep -m1 -A50 -E '^==[0-9]+==ERROR|runtime error|ERROR: libFuzzer' "$scratch/$name.log" || tail -60 "$scratch/$name.log"
    return 1
  fi
}
export -f run_one
export scratch seconds percent
status=0
printf '%s\n' "${targets[@]}" | xargs -r -P "$jobs" -I{} bash -c 'run_one {}' || status=1
count_of() { cat "$scratch"/*.result 2>/dev/null | grep -c "^$1\$" || true; }
# A target that left no result (killed from outside) counts as failed.
failed=$((${#targets[@]} - $(count_of ok) - $(count_of capped)))
echo "fuzzed ${#targets[@]} targets: $(count_of ok) ok, $(count_of capped) capped at ${seconds} s, $failed failed"
((failed == 0)) || status=1
exit "$status"
