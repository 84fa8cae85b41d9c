#!/usr/bin/env bash
# The game's window from its start to its first click, on a virtual X screen
# with a window manager, seen through screenshots (screen_checks.sh): the
# title is on the screen with no click or key; paused by another window, the
# window shows the last frame again after being covered; the click that
# brings the game back to the front does not start a game, the next does.
#
# usage: window_pause_test.sh FELOHOP_PROGRAM ASSET_FOLDER [software|gpu]
set -euo pipefail

program=$1
assets=$2
present=${3:-software}

if [ -z "${FELOHOP_IN_XVFB:-}" ]; then
  exec env FELOHOP_IN_XVFB=1 xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

export SDL_AUDIODRIVER=dummy
# As in window_test.sh: the X and GL libraries' own leaks are not checked here.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

work=$(mktemp -d)
wm=""
game=""
other_pid=""
cleanup() {
  for pid in "$game" "$other_pid" "$wm"; do
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  if [ -f "$work/game.log" ]; then cat "$work/game.log" >&2; fi
  exit 1
}

here=$(dirname "$0")
# shellcheck source=screen_checks.sh
source "$here/screen_checks.sh"

openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
poll 20 "the window manager" wm_ready

# The best-score file goes beside the program, so run a copy in a folder of our own.
cp "$program" "$work/felohop"
"$work/felohop" --assets-dir "$assets" --present "$present" >"$work/game.log" 2>&1 &
game=$!
find_window() { window=$(xdotool search --onlyvisible --name '^felohop' 2>/dev/null | head -n 1) && [ -n "$window" ]; }
poll 20 "the game's window" find_window

check_title_pause_and_click "$window" "$assets/mainform/title.bmp"

xdotool key --clearmodifiers Escape
status=0
wait "$game" || status=$?
game=""
[ "$status" -eq 0 ] || fail "the game ended with status $status"
grep -q "presenting through the $([ "$present" = gpu ] && echo renderer || echo window surface)" \
  "$work/game.log" || fail "the game did not present as asked ($present)"
echo "window_pause_test ($present): passed"
