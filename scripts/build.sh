#!/usr/bin/env bash
# Configures and builds one build tree from its preset (CMakePresets.json):
#
#   scripts/build.sh [PRESET [cmake options...]]
#
# PRESET is default (build/, the default), asan (build-asan/), release
# (build-release/) or mingw (build-win/; scripts/windows-build.sh prepares
# what it needs). The folder names are taken for their presets too. FELOHOP_JOBS
# sets the parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
shift || true
case $preset in
  build) preset=default ;;
  build-asan) preset=asan ;;
  build-release) preset=release ;;
  build-win) preset=mingw ;;
esac
jobs=${FELOHOP_JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake --preset "$preset" "$@" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
