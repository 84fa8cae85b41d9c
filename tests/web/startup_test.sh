#!/usr/bin/env bash
# The browser build's program under node, at its start: it finds its
# pictures and sounds in its package as the native program finds its own
# (the music there as Ogg Vorbis of the same shape and length), says so when
# it cannot, and says that it writes no PNG pictures.
#
#   tests/web/startup_test.sh FELOHOP_JS NATIVE_FELOHOP
set -euo pipefail
site=$(dirname "$(realpath "$1")")
native=$(realpath "$2")
node_run=$(dirname "$0")/../../scripts/node-run.sh
work=$(mktemp -d "${TMPDIR:-/tmp}/felohop-web-start.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
  echo "startup_test: $*" >&2
  exit 1
}

# Every list as the native program lists its own.
"$native" --assets >"$work/native-assets" || fail "the native --assets ended with $?"
"$node_run" "$site/felohop.js" --assets >"$work/assets" || fail "--assets ended with $?"
diff "$work/native-assets" "$work/assets" >&2 || fail "--assets lists other items than the native program"

# Without its package beside it the program cannot start, and says so.
cp "$site/felohop.js" "$site/felohop.wasm" "$work/"
status=0
"$node_run" "$work/felohop.js" --headless --frames 10 >/dev/null 2>"$work/error" || status=$?
[ "$status" -ne 0 ] || fail "the program without its package ended with status 0"
grep -q "could not be read" "$work/error" || fail "no reason given: $(cat "$work/error")"

# --shot: no PNG writer in this build.
status=0
"$node_run" "$site/felohop.js" --headless --frames 3 --shot "2:$work/shot.png" \
  >/dev/null 2>"$work/error" || status=$?
[ "$status" -eq 1 ] || fail "--shot ended with status $status"
grep -q "writes no PNG pictures" "$work/error" || fail "--shot said: $(cat "$work/error")"
echo "startup_test: the package's lists load as the native ones, a missing package and --shot fail with their reason"
