# Sourced by the scripts that open the browser build's page in chromium
# (tests/web/page_test.sh, scripts/web-tick-rate.sh):
#
#   . scripts/web-serve.sh
#   web_serve SITE WORK   # serves SITE on 127.0.0.1 (scripts/web-serve.py);
#                         # sets web_url, and web_server to the server's pid
#   web_serve_stop        # in the caller's cleanup
#
# WORK is the caller's temporary folder: the server writes its address and
# its log there.
# shellcheck shell=bash

web_server=""
web_url=""

web_serve() {
  local site=$1 work=$2 here
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  "$here/web-serve.py" "$site" >"$work/address" 2>"$work/server.log" &
  web_server=$!
  for _ in $(seq 100); do
    [ -s "$work/address" ] && break
    kill -0 "$web_server" 2>/dev/null || { cat "$work/server.log" >&2; return 1; }
    sleep 0.1
  done
  web_url=$(head -n1 "$work/address")
  [ -n "$web_url" ] || { echo "the page's server did not start" >&2; return 1; }
}

web_serve_stop() {
  if [ -n "$web_server" ]; then kill "$web_server" 2>/dev/null || true; fi
}
