#!/usr/bin/env bash
# The Windows stage of CI, in one script: installs what it needs, builds
# setup.exe, felohop.exe and the Windows disc with mingw-w64 (SDL from the
# cache when present), and runs the checks under Wine (tests/wine/):
#   1. the installer's Win32 layer and core tests (ctest --preset mingw), and
#      the engine's and the game's tests built for Windows;
#   2. an unattended install of the disc into a fresh Wine prefix, checked
#      with wine reg export, Wine's uninstaller list, the Start menu and its
#      Linux menu entry, then the uninstall through its UninstallString;
#   3. links inside an install, an edited record, a read-only record and a
#      configuration file in the Windows folder (tests/wine/hostile_test.sh);
#   4. the disc image felohop.iso mounted read-only as CD-ROM drive D:
#      (tests/wine/disc_test.sh): install, play, install again, uninstall, the
#      DirectX offer; then the same image's Linux half from a Linux mount;
#   5. the same headless replay on Linux and on Windows, dumps compared;
#   6. one interactive run of the dialogs under Xvfb with openbox in a
#      Japanese locale, from the disc image mounted as D:, with screenshots
#      in build-win/screenshots;
#   7. felohop.exe started under Xvfb with openbox: its title on the screen
#      with no click or key, the paused window repainted, the click that
#      brings it to the front not starting a game;
#   6. clang-tidy on the Windows-only sources, with the mingw build's
#      compile commands (scripts/lint.sh --windows).
# Every Wine prefix lives in a temporary folder, never in $HOME.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
win_build=$root/build-win
jobs=${FELOHOP_JOBS:-$(( $(nproc) < 4 ? $(nproc) : 4 ))}
start=$(date +%s)

werror=OFF
if [ "${CI:-}" = "true" ]; then werror=ON; fi
"$root/scripts/windows-build.sh" -DFELOHOP_WERROR=$werror

# The Linux game to compare with: the normal build's, else one built in the
# cross build's native tree.
linux_game=$root/build/felohop
if [ ! -x "$linux_game" ]; then
  cmake -S "$root" -B "$win_build/host" -DFELOHOP_BENCHMARKS=OFF >/dev/null
  cmake --build "$win_build/host" --target felohop -j "$jobs"
  linux_game=$win_build/host/felohop
fi

echo "== Windows unit tests under Wine"
WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/felohop-wine-ctest.XXXXXX")
export WINEPREFIX
trap '/usr/lib/wine/wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX" "$WINEPREFIX.lock"' EXIT
# Each test starts Wine anew: one server kept alive for all of them spares a
# start per test and the race of a test meeting the last one's server as it quits.
/usr/lib/wine/wineserver -p || true
"$root/scripts/wine-run.sh" cmd /c "exit 0" >/dev/null 2>&1 || true
# A Wine process now and then dies at start-up, before the program runs, when
# many start at once (seen on a fresh machine: a test gone in 30 ms with no
# output). A second try tells that apart from a real failure, which fails again.
(cd "$root" && ctest --preset mingw -j "$jobs" --repeat until-pass:2)
# The game's and the sprite engine's own tests, built for Windows, in one go each.
deps=$(sed -n 's/^FELOHOP_WIN_DEPS:[A-Z]*=//p' "$win_build/CMakeCache.txt")
for t in felohop_engine_tests felohop_game_tests; do
  echo "-- $t.exe"
  "$root/scripts/wine-run.sh" --dlls "$deps/bin" "$win_build/$t.exe" --gtest_brief=1
done
/usr/lib/wine/wineserver -k 2>/dev/null || true

echo "== unattended install and uninstall under Wine"
"$root/tests/wine/install_test.sh" "$win_build/disc-win"

echo "== links, an edited record and the Windows folder under Wine"
"$root/tests/wine/hostile_test.sh" "$win_build/disc-win/setup.exe"

echo "== the disc image as CD-ROM drive D:"
"$root/tests/wine/disc_test.sh" "$win_build/felohop.iso" "$win_build/screenshots"
if xorriso -no_rc -indev "$win_build/felohop.iso" -find /linux/setup 2>/dev/null | grep -q linux/setup; then
  echo "== the same disc image on Linux"
  "$root/installer/tests/disc_image_test.sh" "$win_build/felohop.iso" any
fi

echo "== the same replay on Linux and Windows"
"$root/tests/wine/replay_test.sh" "$win_build/disc-win" "$linux_game"

echo "== the dialogs under Xvfb"
"$root/tests/wine/dialogs_test.sh" "$win_build/felohop.iso" "$win_build/screenshots"

echo "== the game's window under Xvfb"
"$root/tests/wine/title_test.sh" "$win_build/disc-win" "$win_build/screenshots"

echo "== clang-tidy on the Windows-only sources"
FELOHOP_JOBS=$jobs "$root/scripts/lint.sh" --windows "$win_build"

echo "windows-test: all Windows checks passed in $(( $(date +%s) - start )) s"
