#!/usr/bin/env bash
# The pause, sound and window keys in the game's real window, on a virtual X
# screen with a window manager, and what the game remembers of them:
#  1. full screen on the title, P shows the caption PAUSE (the picture's
#     middle band changes, the title's balloons stand still); Pause resumes
#     (the band is the title's again, the balloons move on);
#  2. M and - twice, Alt+Enter and a window made 800 x 600, Esc: the
#     best-score file holds MUTE=1, VOLUME=80, FULLSCREEN=0, WIDTH=800,
#     HEIGHT=600;
#  3. started again without options the game opens that window; with
#     --fullscreen full screen, which is then remembered; with --window the
#     800 x 600 window again.
#
# usage: window_keys_test.sh FELOHOP_PROGRAM ASSET_FOLDER
set -euo pipefail

program=$1
assets=$2

# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"
failure_details() {
  if [ -f "$work/game.log" ]; then cat "$work/game.log"; fi
  if [ -f "$work/felohop.INI" ]; then cat "$work/felohop.INI"; fi
}

start_window_manager

# The best-score file (and the settings) go beside the program, so run a
# copy in a folder of our own.
cp "$program" "$work/felohop"
ini="$work/felohop.INI"

window_place() {
  local shell
  shell=$(xdotool getwindowgeometry --shell "$window" 2>/dev/null) || return 1
  WIDTH="" HEIGHT=""
  eval "$shell"
}
size_is() { { window_place || { find_window && window_place; }; } && [ "$WIDTH" = "$1" ] && [ "$HEIGHT" = "$2" ]; }
read -r screen_w screen_h < <(xdotool getdisplaygeometry)

# start [OPTION...]: the game, its window found.
start() {
  "$work/felohop" --assets-dir "$assets" "$@" >"$work/game.log" 2>&1 &
  game=$!
  window=""
  wait_for "the game's window" find_window
}
# quit: Esc, and the game ends well.
quit() {
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  xdotool key --clearmodifiers Escape
  local status=0
  wait "$game" || status=$?
  game=""
  [ "$status" -eq 0 ] || fail "the game ended with status $status"
}
has_line() { grep -qx "$1" "$ini" || fail "felohop.INI lacks $1: $(tr '\n' ' ' <"$ini")"; }

# 1. The pause key and its caption, full screen (the first start).
start
wait_for "full screen ${screen_w}x${screen_h}" size_is "$screen_w" "$screen_h"
title_picture="$assets/mainform/title.bmp"
poll 60 "the title on the screen" title_shown
read -r box_w box_h box_x box_y < <(picture_box "$work/start.png")
band=$(on_screen 200 120 240 60)      # where the caption goes: the sky of the title
balloons=$(on_screen 50 345 80 60)    # the left title balloon, animated every tick
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
caption_is "$window" felohop || fail "the game does not have the focus"

band_is_title() { shot "$work/now.png" && same_region "$work/now.png" "$work/start.png" "$band"; }
band_changed() { ! band_is_title; }
xdotool key --clearmodifiers p
poll 20 "the caption PAUSE after P" band_changed
cp "$work/now.png" "$work/paused.png"
# Paused, no tick runs: over the next screenshots (each takes a good part
# of a tick's 33 ms and more) the balloons stay where they were.
for _ in 1 2 3 4 5 6 7 8; do
  shot "$work/later.png"
  same_region "$work/later.png" "$work/paused.png" "$balloons" ||
    fail "the title's balloons moved while paused"
  same_region "$work/later.png" "$work/paused.png" "$band" || fail "the caption PAUSE went away"
done
echo "ok: P pauses, and the field shows PAUSE in full screen"

balloons_moved() {
  shot "$work/now.png" && ! same_region "$work/now.png" "$work/paused.png" "$balloons"
}
xdotool key --clearmodifiers Pause
poll 20 "the balloons to move on after Pause" balloons_moved
poll 20 "the caption PAUSE gone" band_is_title
echo "ok: Pause resumes, and the caption is gone"

# 2. Mute, the volume, a window of another size, all remembered.
xdotool key --clearmodifiers m minus minus
xdotool key --clearmodifiers alt+Return
wait_for "a 640 x 480 window after Alt+Enter" size_is 640 480
xdotool windowsize --sync "$window" 800 600
wait_for "the window at 800 x 600" size_is 800 600
quit
for line in MUTE=1 VOLUME=80 FULLSCREEN=0 WIDTH=800 HEIGHT=600; do has_line "$line"; done
echo "ok: mute, the volume, the window and its size are kept: $(tr '\n' ' ' <"$ini")"

# 3. The choice remembered, and the options that override it.
start
wait_for "the remembered 800 x 600 window" size_is 800 600
quit
echo "ok: started again, the game opens the window it ended in"
start --fullscreen
wait_for "full screen after --fullscreen" size_is "$screen_w" "$screen_h"
quit
has_line FULLSCREEN=1
has_line WIDTH=800
start --window
wait_for "the 800 x 600 window after --window" size_is 800 600
quit
has_line MUTE=1
echo "window_keys_test: passed"
