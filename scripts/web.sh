#!/usr/bin/env bash
# Builds the game for the browser (installing what it needs) and serves it
# on this machine for a player to open:
#
#   scripts/web.sh [PORT]          (8000; 0 lets the system choose)
#
# The page is build-web/site, a folder of static files that any web server
# can serve as it is; this one (scripts/web-serve.py) listens on 127.0.0.1
# only. Ctrl+C stops it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
port=${1:-8000}
"$root/scripts/bootstrap.sh"
"$root/scripts/build.sh" default
"$root/scripts/web-build.sh"
echo "web: open the address below in a browser"
exec "$root/scripts/web-serve.py" "$root/build-web/site" "$port"
