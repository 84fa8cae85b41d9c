#!/usr/bin/env bash
# The browser build's program under node plays the replays of the native
# build byte for byte:
#
#   tests/web/replay_test.sh golden FELOHOP_JS GOLDEN_FOLDER
#       the fixed game of the checked-in digest (tests/golden/README.md);
#   tests/web/replay_test.sh native FELOHOP_JS NATIVE_FELOHOP FRAMES
#       a long game of the built-in player from the title, compared with
#       the native program's dump and best-score file; the browser build's
#       dump goes through its standard output and a pipe.
set -euo pipefail
mode=$1
game=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
node_run=$here/../../scripts/node-run.sh
work=$(mktemp -d "${TMPDIR:-/tmp}/felohop-web-replay.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
  echo "replay_test: $*" >&2
  exit 1
}

case $mode in
  golden)
    golden=$(realpath "$3")
    "$node_run" "$game" --headless --frames 3000 --seed 2024 --autoplay \
      --input "$golden/replay-3000.input" --ini "$work/felohop.INI" --dump "$work/replay-3000.jsonl"
    lines=$(wc -l <"$work/replay-3000.jsonl")
    [ "$lines" -eq 3000 ] || fail "the dump has $lines lines for 3000 ticks"
    (cd "$work" && cmake -E sha256sum replay-3000.jsonl) >"$work/digest"
    if ! cmp -s "$work/digest" "$golden/replay-3000.sha256"; then
      fail "the digest is $(cut -c1-16 "$work/digest"), the checked-in one" \
        "$(cut -c1-16 "$golden/replay-3000.sha256")"
    fi
    echo "replay_test: the fixed game matches the checked-in digest"
    ;;
  native)
    native=$(realpath "$3")
    frames=$4
    seed=20261217
    run_web() {
      "$node_run" "$game" --headless --frames "$1" --seed "$seed" --autoplay \
        --ini "$work/web.INI" --dump "$2"
    }
    "$native" --headless --frames "$frames" --seed "$seed" --autoplay \
      --ini "$work/native.INI" --dump "$work/native.jsonl"
    # The browser build's dump through a pipe (its standard output under
    # node), compared as it comes: a long dump is not kept twice.
    if ! run_web "$frames" - | cmp - "$work/native.jsonl" >"$work/cmp" 2>&1; then
      cat "$work/cmp" >&2
      line=$(sed -n 's/.*line \([0-9]*\).*/\1/p' "$work/cmp" | head -n1)
      if [ -n "$line" ]; then
        run_web "$line" "$work/web.jsonl"
        diff <(sed -n "${line}p" "$work/native.jsonl" | tr ',' '\n') \
          <(sed -n "${line}p" "$work/web.jsonl" | tr ',' '\n') | head -n 8 >&2 || true
      fi
      fail "the dumps part${line:+ at tick $line}"
    fi
    cmp "$work/native.INI" "$work/web.INI" || fail "the best-score files differ"
    stages=$(grep -o '"Stage":[0-9]*' "$work/native.jsonl" | sort -u | wc -l)
    echo "replay_test: $frames ticks ($stages stages) equal to the native build's" \
      "($(wc -c <"$work/native.jsonl") bytes)"
    ;;
  *)
    fail "unknown mode $mode"
    ;;
esac
