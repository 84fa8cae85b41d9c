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

# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"
failure_details() { if [ -f "$work/game.log" ]; then cat "$work/game.log"; fi; }

start_window_manager

# The best-score file goes beside the program, so run a copy in a folder of our own.
cp "$program" "$work/felohop"
"$work/felohop" --assets-dir "$assets" --present "$present" >"$work/game.log" 2>&1 &
game=$!
wait_for "the game's window" find_window

check_title_pause_and_click "$window" "$assets/mainform/title.bmp"

xdotool key --clearmodifiers Escape
status=0
wait "$game" || status=$?
game=""
[ "$status" -eq 0 ] || fail "the game ended with status $status"
grep -q "presenting through the $([ "$present" = gpu ] && echo renderer || echo window surface)" \
  "$work/game.log" || fail "the game did not present as asked ($present)"
echo "window_pause_test ($present): passed"
