#!/usr/bin/env bash
# felohop.exe started under Wine on a virtual X screen with openbox, as a
# player starts it: with no click or key its title is on the screen and the
# game has the focus; paused by another window it shows its last frame again
# after being covered; the click that brings it back to the front does not
# start a game, the next one does (the checks of ../screen_checks.sh).
# A screenshot of the title goes to SCREENSHOT_FOLDER.
#
#   tests/wine/title_test.sh WINDOWS_DISC_FOLDER SCREENSHOT_FOLDER
set -euo pipefail
disc=$(realpath "$1")
shots=$2
here=$(dirname "$0")
mkdir -p "$shots"
shots=$(realpath "$shots")
# shellcheck source=wine_env.sh
source "$here/wine_env.sh"
# shellcheck source=../screen_checks.sh
source "$here/../screen_checks.sh"

# Xvfb picks a display number no other server uses (other checks may run
# their own at the same time) and writes it to the file.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
wm=""
other_pid=""
cleanup() {
  wine_stop
  for pid in "$other_pid" "$wm" "$xvfb"; do
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  done
  rm -rf "$work"
}
trap cleanup EXIT
x_ready() {
  [ -s "$work/display" ] && DISPLAY=:$(head -n1 "$work/display") && export DISPLAY &&
    xdpyinfo >/dev/null 2>&1
}
poll 20 "the virtual screen" x_ready
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
poll 20 "the window manager" wm_ready

wine_start
export SDL_AUDIODRIVER=dummy
# The best-score file goes beside the program: a copy of the disc's game.
cp -r "$disc/felohop.exe" "$disc"/*.dll "$disc/assets" "$work/"
"$wine" "Z:${work//\//\\}\\felohop.exe" >"$work/game.log" 2>&1 &
game=$!
find_window() { window=$(xdotool search --onlyvisible --name '^felohop' 2>/dev/null | head -n 1) && [ -n "$window" ]; }
poll 60 "the game's window" find_window

check_title_pause_and_click "$window" "$disc/assets/mainform/title.bmp"
cp "$work/start.png" "$shots/felohop-title.png"
echo "screenshot $shots/felohop-title.png"

xdotool key --clearmodifiers Escape
status=0
wait "$game" || status=$?
[ "$status" -eq 0 ] || fail "felohop.exe ended with $status: $(cat "$work/game.log")"
[ -f "$work/felohop.INI" ] || fail "felohop.exe wrote no best-score file at its end"
echo "title_test: $(grep -o 'presenting through .*' "$work/game.log" || echo 'no presenter logged')"
