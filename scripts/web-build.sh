#!/usr/bin/env bash
# The browser build, in one command:
#
#   scripts/web-build.sh [extra cmake -D options...]
#
# 1. scripts/web-deps.sh: packages, SDL2, SDL2_mixer and GoogleTest built
#    for WebAssembly into a cache outside the tree (only the first time),
#    and the page checks' browser driver; it prints the cache's prefix.
# 2. The preset "web" (CMakePresets.json) in build-web/: build-web/site, the
#    folder of static files that is the game in a browser, and the checks.
#
# The pictures and sounds, the music as Ogg Vorbis and the native game whose
# dumps the browser's must equal come from the normal build (build/) when it
# has its assets; otherwise the browser build makes them in build-web/host.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${FELOHOP_JOBS:-$(nproc 2>/dev/null || echo 2)}

deps=$("$root/scripts/web-deps.sh" | tail -n1)
echo "web-build: dependencies in $deps"

# Empty values make the browser build make its own (cmake/HostTools.cmake).
assets="" music="" native=""
if [ -d "$root/build/assets/music" ] && [ -d "$root/build/assets/mainform" ]; then
  cmake --build "$root/build" --target felohop_web_music felohop -j "$jobs" >/dev/null
  assets=$root/build/assets music=$root/build/web-music native=$root/build/felohop
fi
echo "web-build: assets, music and native game ${assets:+from $root/build}${assets:-made in build-web/host}"

cd "$root"
cmake --preset web -DFELOHOP_WEB_DEPS="$deps" -DFELOHOP_PREBUILT_ASSETS="$assets" \
  -DFELOHOP_WEB_MUSIC="$music" -DFELOHOP_NATIVE_GAME="$native" "$@" >/dev/null
cmake --build --preset web -j "$jobs"
echo "web-build: done; the page is in $root/build-web/site"
