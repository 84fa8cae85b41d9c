#!/usr/bin/env bash
# The Windows cross build, in one command:
#
#   scripts/windows-build.sh [extra cmake -D options...]
#
# 1. scripts/windows-deps.sh: packages, and SDL2, SDL2_mixer and GoogleTest
#    cross-built into the cache (only the first time).
# 2. A host build (build-winhost) of the build-time tools that Windows cannot
#    run here: the copy dialog's clip and, unless another build already has
#    them, the game's assets.
# 3. The cross build (build-win) of setup.exe, felohop.exe and the tests, and
#    the Windows disc in build-win/disc-win.
#
# FELOHOP_WIN_BUILD and FELOHOP_WINHOST_BUILD override the two build folders;
# FELOHOP_WIN_ASSETS names a folder of ready assets (default: build/assets
# when it is complete, else the host build's).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
win_build=${FELOHOP_WIN_BUILD:-$root/build-win}
host_build=${FELOHOP_WINHOST_BUILD:-$root/build-winhost}
jobs=${FELOHOP_JOBS:-$(( $(nproc) < 4 ? $(nproc) : 4 ))}

deps=$("$root/scripts/windows-deps.sh" | tail -n1)
echo "windows-build: dependencies in $deps"

# --- host tools ---
# A normal build of the tree (build/) already has the clip and the assets;
# it is only read, never built in. Otherwise the host build makes them.
clip=$root/build/installer/clip/resavi.avi
assets=${FELOHOP_WIN_ASSETS:-}
if [ -z "$assets" ] && [ -d "$root/build/assets/music" ] && [ -d "$root/build/assets/mainform" ]; then
  assets=$root/build/assets
fi
host_targets=()
if [ ! -f "$clip" ]; then
  host_targets+=(felohop_resavi)
  clip=$host_build/installer/clip/resavi.avi
fi
if [ -z "$assets" ]; then
  host_targets+=(felohop_assets)
  assets=$host_build/assets
fi
if [ ${#host_targets[@]} -gt 0 ]; then
  cmake -S "$root" -B "$host_build" -DFELOHOP_BENCHMARKS=OFF >/dev/null
  cmake --build "$host_build" --target "${host_targets[@]}" -j "$jobs"
fi
echo "windows-build: clip $clip, assets $assets"

# --- cross build ---
cmake -S "$root" -B "$win_build" \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
  -DFELOHOP_WIN_DEPS="$deps" \
  -DCMAKE_PROJECT_felohop_INCLUDE="$root/win/cross-project.cmake" \
  -DCMAKE_MODULE_PATH="$root/win/cmake-shims" \
  -DFELOHOP_BENCHMARKS=OFF \
  -DFELOHOP_PREBUILT_ASSETS="$assets" \
  -DFELOHOP_RESAVI_AVI="$clip" \
  "$@" >/dev/null
# The tree's copy of prebuilt assets empties its own build folder before
# copying (assets/ builds in the folder the assets go to), which breaks that
# folder's build; put the assets in place ourselves so that the copy is
# already done.
# Only the asset folders: a build's asset folder also holds that build's files.
mkdir -p "$win_build/assets"
for d in "$assets"/*/; do
  if compgen -G "$d*.bmp" >/dev/null || compgen -G "$d*.wav" >/dev/null; then
    mkdir -p "$win_build/assets/$(basename "$d")"
    cp "$d"*.bmp "$d"*.wav "$win_build/assets/$(basename "$d")/" 2>/dev/null || true
  fi
done
touch "$win_build/assets/.prebuilt"

targets=(felohop_setup_win felohop_installer_win32_tests)
known=$(cmake --build "$win_build" --target help)
for t in felohop_installer_core_tests_win felohop felohop_win_disc felohop_engine_tests \
  felohop_game_tests; do
  if grep -q "\.\.\. $t\$" <<<"$known"; then targets+=("$t"); fi
done
cmake --build "$win_build" --target "${targets[@]}" -j "$jobs"
echo "windows-build: done in $win_build"
