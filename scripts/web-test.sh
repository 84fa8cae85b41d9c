#!/usr/bin/env bash
# The browser stage of CI: builds the game for the browser
# (scripts/web-build.sh, which installs what it needs) and runs its checks,
# ctest --preset web:
#   1. the fixed game of the checked-in digest under node;
#   2. 36,000 ticks of the built-in player under node, byte for byte the
#      native build's dump and best-score file;
#   3. the engine's and the game's own tests under node;
#   4. the page served from 127.0.0.1 in headless chromium: the title on the
#      canvas, a click that starts a game and the sound, a held key and a
#      finger drag that walk the carriers, the best score kept across a
#      reload and a new tab, nothing in the console's errors;
#   5. the download before the first frame within 4 MB (scripts/web-sizes.sh);
# and it prints the page's tick rate (scripts/web-tick-rate.sh), a
# measurement that does not fail the stage.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${FELOHOP_JOBS:-$(nproc 2>/dev/null || echo 2)}
start=$(date +%s)

werror=OFF
if [ "${CI:-}" = "true" ]; then werror=ON; fi
"$root/scripts/web-build.sh" -DFELOHOP_WERROR=$werror
(cd "$root" && ctest --preset web -j "$jobs")
"$root/scripts/web-sizes.sh"
"$root/scripts/web-tick-rate.sh" || echo "web-test: the tick rate could not be measured"
echo "web-test: all browser checks passed in $(($(date +%s) - start)) s"
