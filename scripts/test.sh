#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: first the source
# checks (scripts/lint.sh), then the normal build, then the same tests built
# with AddressSanitizer and UndefinedBehaviorSanitizer, then a short run of
# each fuzz target (about 2 minutes on two cores, build included), then the
# Windows build under Wine, then the browser build under node and chromium.
# Any failure or sanitizer report fails the run.
# The builds are the presets of CMakePresets.json.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh

jobs=${FELOHOP_JOBS:-$(nproc 2>/dev/null || echo 2)}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

werror=OFF
if [ "${CI:-}" = "true" ]; then werror=ON; fi

# clang-tidy reads the normal build's compile_commands.json: configuring is enough.
echo "== lint"
cmake --preset default -DFELOHOP_WERROR=$werror >/dev/null
FELOHOP_JOBS=$jobs scripts/lint.sh build

echo "== normal build"
FELOHOP_JOBS=$jobs scripts/build.sh default -DFELOHOP_WERROR=$werror
ctest --preset default -j "$jobs"

# Its assets are the normal build's (the preset names build/assets).
echo "== sanitizer build"
FELOHOP_JOBS=$jobs scripts/build.sh asan -DFELOHOP_WERROR=$werror
ctest --preset asan -j "$jobs"

# The installer's readers and the best-score file under libFuzzer (clang, a
# tree of its own): a fixed number of runs of each target on its seeds.
echo "== fuzz targets"
scripts/fuzz.sh

# The Windows build (mingw-w64) and its checks under Wine: installs its own
# packages, cross-builds SDL into a cache outside the tree, reuses the normal
# build's assets, clip and Linux game for the replay comparison.
echo "== Windows build under Wine"
scripts/windows-test.sh

# The browser build (Debian's emscripten) and its checks under node and
# headless chromium: installs its own packages, builds SDL for WebAssembly
# into a cache outside the tree, reuses the normal build's assets and game.
echo "== browser build under node and chromium"
scripts/web-test.sh
