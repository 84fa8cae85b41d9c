#!/usr/bin/env bash
# The fuzz targets in fuzz/ (libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer), built with clang in a tree of their own:
#
#   scripts/fuzz.sh                        build, then run each target for a
#                                          fixed number of runs on its seeds (CI)
#   scripts/fuzz.sh --time SECONDS [NAME ...]
#                                          build, then run each target (or the
#                                          named ones: script record registry
#                                          clip score) for that long, at most
#                                          FELOHOP_FUZZ_PARALLEL (4) at a time
#
# FELOHOP_FUZZ_OPTIONS adds libFuzzer options (for example
# "-len_control=0 -max_len=4096" for long runs of the text targets).
# What the targets find goes to build-fuzz/corpus/NAME (the seeds in
# fuzz/corpus/NAME are only read); an input that fails is kept in
# build-fuzz/crashes/NAME/ and fails the script. Each run's log, with
# libFuzzer's final figures, is build-fuzz/logs/NAME.log.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FELOHOP_FUZZ_BUILD:-$root/build-fuzz}
jobs=${FELOHOP_JOBS:-$(nproc 2>/dev/null || echo 2)}
parallel=${FELOHOP_FUZZ_PARALLEL:-4}

seconds=""
if [ "${1:-}" = "--time" ]; then
  seconds=$2
  shift 2
fi
names=("$@")
if [ ${#names[@]} -eq 0 ]; then names=(script record registry clip score); fi

# Runs per target in the short check: about 20 s each on one core of a CI machine.
declare -A ci_runs=([script]=6000 [record]=20000 [registry]=60000 [clip]=60000 [score]=100000)

start=$(date +%s)
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DFELOHOP_FUZZ=ON -DFELOHOP_BENCHMARKS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target felohop_fuzzers -j "$jobs"
echo "fuzz: built in $(( $(date +%s) - start )) s"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

run_one() {
  local name=$1
  local corpus=$build/corpus/$name crashes=$build/crashes/$name/ log=$build/logs/$name.log
  mkdir -p "$corpus" "$crashes" "$build/logs"
  local limit=(-runs="${ci_runs[$name]}" -seed=1)
  if [ -n "$seconds" ]; then limit=(-max_total_time="$seconds"); fi
  local began extra=()
  read -r -a extra <<<"${FELOHOP_FUZZ_OPTIONS:-}"
  began=$(date +%s)
  if "$build/fuzz/felohop_fuzz_$name" "${limit[@]}" -max_len=16384 -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$crashes" \
      "${extra[@]}" "$corpus" "$root/fuzz/corpus/$name" >"$log" 2>&1; then
    echo "fuzz: $name passed in $(( $(date +%s) - began )) s:" \
      "$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n 1)"
  else
    echo "fuzz: $name FAILED (log $log, input in $crashes)"
    tail -n 40 "$log"
    return 1
  fi
}

failed=0
running=0
for name in "${names[@]}"; do
  if [ -z "${ci_runs[$name]:-}" ]; then
    echo "fuzz: no target $name" >&2
    exit 2
  fi
  if [ -z "$seconds" ]; then
    run_one "$name" || failed=1
    continue
  fi
  run_one "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
echo "fuzz: done in $(( $(date +%s) - start )) s"
exit $failed
