#!/usr/bin/env bash
# The Windows cross build, in one command:
#
#   scripts/windows-build.sh [extra cmake -D options...]
#
# 1. scripts/windows-deps.sh: packages, and SDL2, SDL2_mixer, SDL2_image and
#    GoogleTest cross-built into a cache outside the tree (only the first
#    time); it prints the cache's prefix.
# 2. The preset "mingw" (CMakePresets.json) in build-win/: setup.exe,
#    felohop.exe, their tests, the Windows disc build-win/disc-win and the
#    disc image build-win/felohop.iso, with the normal build's Linux disc
#    (build/disc) beside the Windows one when it is there
#    (FELOHOP_LINUX_DISC names another, or none when empty).
#
# The assets and the installer's clip are drawn by tools that run on this
# machine: they are the normal build's (build/, only read) when it has them;
# otherwise the cross build makes them itself in build-win/host.
# FELOHOP_WIN_ASSETS names another folder of ready assets.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${FELOHOP_JOBS:-$(( $(nproc) < 4 ? $(nproc) : 4 ))}

deps=$("$root/scripts/windows-deps.sh" | tail -n1)
echo "windows-build: dependencies in $deps"

# Empty values make the cross build draw its own (cmake/HostTools.cmake).
assets=${FELOHOP_WIN_ASSETS:-}
if [ -z "$assets" ] && [ -d "$root/build/assets/music" ] && [ -d "$root/build/assets/mainform" ]; then
  assets=$root/build/assets
fi
clip=$root/build/installer/clip/resavi.avi
[ -f "$clip" ] || clip=
echo "windows-build: clip ${clip:-made in build-win/host}, assets ${assets:-made in build-win/host}"
# The disc image holds the Linux disc too when the normal build has made one.
linux_disc=${FELOHOP_LINUX_DISC-}
if [ -z "${FELOHOP_LINUX_DISC+set}" ] && [ -x "$root/build/disc/setup" ]; then
  linux_disc=$root/build/disc
fi
echo "windows-build: disc image for Windows${linux_disc:+ and Linux ($linux_disc)}"

cd "$root"
cmake --preset mingw -DFELOHOP_WIN_DEPS="$deps" -DFELOHOP_PREBUILT_ASSETS="$assets" \
  -DFELOHOP_RESAVI_AVI="$clip" -DFELOHOP_LINUX_DISC="$linux_disc" "$@" >/dev/null
cmake --build --preset mingw -j "$jobs"
echo "windows-build: done in $root/build-win"
