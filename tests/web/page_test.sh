#!/usr/bin/env bash
# Serves the browser build's folder on 127.0.0.1 and opens its page in
# headless chromium (page_test.js): the title on the canvas, a click that
# starts a game with sound, a held key and a finger drag that walk the
# carriers, the best score kept across a reload and a new tab, no error.
#
#   tests/web/page_test.sh SITE_FOLDER TITLE_PICTURE SCREENSHOT_FOLDER DRIVER_MODULES
#
# DRIVER_MODULES is the node_modules folder that holds puppeteer-core
# (scripts/web-deps.sh installs it).
set -euo pipefail
site=$1
title=$2
shots=$3
modules=$4
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/felohop-page.XXXXXX")
server=""
cleanup() {
  if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

"$root/scripts/web-serve.py" "$site" >"$work/address" 2>"$work/server.log" &
server=$!
for _ in $(seq 100); do
  [ -s "$work/address" ] && break
  kill -0 "$server" 2>/dev/null || { cat "$work/server.log" >&2; exit 1; }
  sleep 0.1
done
url=$(head -n1 "$work/address")
[ -n "$url" ] || { echo "page_test: the server did not start" >&2; exit 1; }

NODE_PATH=$modules node "$here/page_test.js" "$url" "$title" "$shots"
