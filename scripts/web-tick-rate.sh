#!/usr/bin/env bash
# Measures the ticks the browser build's page runs in 10 s in headless
# chromium (tests/web/tick_rate.js), from the built page (scripts/web-build.sh):
#
#   scripts/web-tick-rate.sh [SECONDS]     (10)
#
# Prints the count against the 300 of the game's 33 ms tick.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-10}
site=$root/build-web/site
[ -f "$site/felohop.js" ] || { echo "web-tick-rate: no page in $site; run scripts/web-build.sh" >&2; exit 1; }

# shellcheck source=scripts/web-serve.sh
. "$root/scripts/web-serve.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/felohop-tick-rate.XXXXXX")
trap 'web_serve_stop; rm -rf "$work"' EXIT
web_serve "$site" "$work" || exit 1
node "$root/tests/web/tick_rate.js" "$web_url" "$seconds" | grep '^tick_rate:'
