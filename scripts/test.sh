#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: first the normal
# build, then the same tests built with AddressSanitizer and
# UndefinedBehaviorSanitizer, then a short run of each fuzz target (about
# 2 minutes on two cores, build included), then the Windows checks. Any
# failure or sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh

jobs=$(nproc 2>/dev/null || echo 2)
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

werror=OFF
if [ "${CI:-}" = "true" ]; then werror=ON; fi

echo "== normal build"
scripts/build.sh build -DFELOHOP_WERROR=$werror
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== sanitizer build"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:halt_on_error=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
scripts/build.sh build-asan -DFELOHOP_WERROR=$werror -DFELOHOP_SANITIZE=ON \
  -DFELOHOP_BENCHMARKS=OFF -DFELOHOP_PREBUILT_ASSETS="$PWD/build/assets"
ctest --test-dir build-asan --output-on-failure -j "$jobs"

# The installer's readers and the best-score file under libFuzzer (clang, a
# tree of its own): a fixed number of runs of each target on its seeds.
echo "== fuzz targets"
scripts/fuzz.sh

# The Windows build (mingw-w64) and its checks under Wine: installs its own
# packages, cross-builds SDL into a cache outside the tree, reuses the normal
# build's assets and Linux game for the replay comparison.
echo "== Windows build under Wine"
scripts/windows-test.sh
