#!/usr/bin/env bash
# The game's real window under a virtual X display with a window manager:
# it starts full screen on the title, its picture filling the screen,
# Alt+Enter gives a 640 x 480 window in which the game moves the system
# pointer, Alt+Enter twice puts the window back where it was, the window
# maximised or given another size shows the picture filling it with its
# 4:3 shape kept, losing the focus shows " [Pause]" in the caption, and Esc
# quits and writes the best-score file. The game presents through the window
# surface here (no graphics card); a second, short run asks for the
# accelerated renderer (OpenGL on the processor under Xvfb) and checks the
# picture's size the same way.
#
# usage: window_test.sh FELOHOP_PROGRAM ASSET_FOLDER
set -euo pipefail

program=$1
assets=$2

# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"

# The best-score file goes beside the program, so run a copy in a folder of our own.
cp "$program" "$work/felohop"

start_window_manager

"$work/felohop" --assets-dir "$assets" >"$work/game.log" 2>&1 &
game=$!

wait_for "the game's window" find_window

failure_details() {
  echo "window $(geometry 2>/dev/null), caption \"$(caption 2>/dev/null)\", pointer $(xdotool getmouselocation 2>/dev/null)"
}
caption() { xprop -id "$window" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'; }
geometry() { xdotool getwindowgeometry --shell "$window" | tr '\n' ' '; }
window_place() {
  local shell
  shell=$(xdotool getwindowgeometry --shell "$window" 2>/dev/null) || return 1
  X="" Y="" WIDTH="" HEIGHT=""
  eval "$shell"
}
size_is() { { window_place || { find_window && window_place; }; } && [ "$WIDTH" = "$1" ] && [ "$HEIGHT" = "$2" ]; }
window_grown() { window_place && [ "$WIDTH" -gt 640 ] && [ "$HEIGHT" -gt 480 ]; }
caption_is() { [ "$(caption)" = "$1" ]; }
# The client area as WxH+X+Y on the screen.
client_geometry() {
  xwininfo -id "$window" 2>/dev/null | awk '
    /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF }
    END { if (w) printf "%dx%d+%d+%d\n", w, h, x, y }'
}
# The picture in the client area is the one that fills it: the largest of
# the 4:3 shape that fits, centred, black around it.
picture_fills_window() {
  local geometry w h
  geometry=$(client_geometry) || return 1
  [ -n "$geometry" ] || return 1
  w=${geometry%%x*}
  h=${geometry#*x}
  h=${h%%+*}
  shot "$work/fill.png" || return 1
  measured=$(picture_in "$work/fill.png" "$geometry")
  expected=$(filled_picture "$w" "$h")
  [ "$measured" = "$expected" ]
}
check_fill() {
  measured="" expected=""
  wait_until "$wait_seconds" picture_fills_window ||
    fail "$1: the picture is \"$measured\" (W H X Y in the window), not \"$expected\""
  echo "ok: $1: the picture is $expected (W H X Y in the window)"
}

read -r screen_w screen_h < <(xdotool getdisplaygeometry)
wait_for "a full-screen window of ${screen_w}x${screen_h}" size_is "$screen_w" "$screen_h"
wait_for "the caption felohop" caption_is "felohop"
echo "ok: full screen ${screen_w}x${screen_h}, caption \"$(caption)\""
check_fill "full screen"

xdotool windowactivate --sync "$window"
xdotool key --clearmodifiers alt+Return
wait_for "a 640 x 480 window after Alt+Enter" size_is 640 480
echo "ok: Alt+Enter gives a 640 x 480 window"

# In a window the game moves the system pointer itself: a click starts a
# game, and once the carriers are ready the pointer is centred on the
# display's point (320, 240). The window manager and SDL may still be placing
# the new window, so wait until it stands still, and measure the centre from
# where the window is when the pointer is looked at.
last_place=""
settled=0
window_settled() {
  window_place || return 1
  if [ "$X $Y" = "$last_place" ]; then settled=$((settled + 1)); else settled=0; fi
  last_place="$X $Y"
  [ "$settled" -ge 5 ]
}
wait_for "the window to stand still" window_settled
xdotool mousemove --window "$window" 100 100
xdotool click 1
near() { local d=$(( $1 - $2 )); [ "${d#-}" -le 1 ]; }
# The client area's absolute place (xdotool's geometry may count the frame).
client_origin() {
  xwininfo -id "$window" 2>/dev/null |
    sed -n 's/^ *Absolute upper-left X: *\(-*[0-9]*\)/\1/p; s/^ *Absolute upper-left Y: *\(-*[0-9]*\)/\1/p' |
    tr '\n' ' '; echo
}
pointer_centred() {
  local ox oy px py
  read -r ox oy < <(client_origin) || return 1
  [ -n "$oy" ] || return 1
  read -r px py < <(xdotool getmouselocation | sed 's/^x:\([0-9]*\) y:\([0-9]*\).*/\1 \2/')
  near "$px" $((ox + 320)) && near "$py" $((oy + 240))
}
wait_for "the pointer centred in the window" pointer_centred
echo "ok: the game centres the pointer in the window"

xdotool windowmove --sync "$window" 123 97
window_place
placed_x=$X
placed_y=$Y
xdotool windowactivate --sync "$window"
xdotool key --clearmodifiers alt+Return
wait_for "full screen again" size_is "$screen_w" "$screen_h"
xdotool windowactivate --sync "$window"
xdotool key --clearmodifiers alt+Return
wait_for "the window again" size_is 640 480
at_place() { window_place && [ "$X" = "$placed_x" ] && [ "$Y" = "$placed_y" ]; }
wait_for "the window back at $placed_x,$placed_y" at_place
echo "ok: the window returns to its place"
check_fill "the 640 x 480 window"

# Maximised, the window takes the screen less the window manager's frame,
# and the picture fills it by the same rule as full screen.
wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
wait_for "a maximised window" window_grown
check_fill "the maximised window"
wmctrl -i -r "$window" -b remove,maximized_vert,maximized_horz
wait_for "the window back to 640 x 480" size_is 640 480
xdotool windowsize --sync "$window" 700 300
wait_for "the window at 700 x 300" size_is 700 300
check_fill "a window made wide"

xdotool windowminimize --sync "$window"
wait_for "the caption felohop [Pause]" caption_is "felohop [Pause]"
echo "ok: inactive caption \"$(caption)\""
xdotool windowactivate --sync "$window"
wait_for "the caption felohop again" caption_is "felohop"

[ ! -e "$work/felohop.INI" ] || fail "the best-score file exists before the end"
xdotool key --clearmodifiers Escape
status=0
wait "$game" || status=$?
game=""
[ "$status" -eq 0 ] || { cat "$work/game.log" >&2; fail "the game ended with status $status"; }
grep -qxE 'HISCORE=[0-9]+' "$work/felohop.INI" || fail "felohop.INI lacks HISCORE"
grep -qx '\[FELOHOP\]' "$work/felohop.INI" || fail "felohop.INI lacks [FELOHOP]"
echo "ok: Esc quits and writes felohop.INI"
grep -q "presenting through the window surface" "$work/game.log" ||
  fail "the game did not present through the window surface: $(cat "$work/game.log")"

grep -qx 'FULLSCREEN=0' "$work/felohop.INI" || fail "felohop.INI lacks FULLSCREEN=0"
{ grep -qx 'WIDTH=700' "$work/felohop.INI" && grep -qx 'HEIGHT=300' "$work/felohop.INI"; } ||
  fail "felohop.INI lacks the window's size 700 x 300"
echo "ok: the game ended in a window of 700 x 300, and felohop.INI says so"

# The game ended in a window: --fullscreen starts it full screen, and
# Alt+Enter gives the window the size it had.
"$work/felohop" --assets-dir "$assets" --present gpu --fullscreen >"$work/gpu.log" 2>&1 &
game=$!
wait_for "the game's window with the renderer" find_window
wait_for "a full-screen window of ${screen_w}x${screen_h} with the renderer" size_is "$screen_w" "$screen_h"
check_fill "full screen with the renderer"
xdotool windowactivate --sync "$window"
xdotool key --clearmodifiers alt+Return
wait_for "the remembered 700 x 300 window with the renderer" size_is 700 300
wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
wait_for "a maximised window with the renderer" window_grown
check_fill "the maximised window with the renderer"
xdotool key --clearmodifiers Escape
status=0
wait "$game" || status=$?
game=""
[ "$status" -eq 0 ] || { cat "$work/gpu.log" >&2; fail "the game with the renderer ended with status $status"; }
grep -q "presenting through the renderer" "$work/gpu.log" ||
  fail "--present gpu did not use the renderer: $(cat "$work/gpu.log")"
echo "ok: the accelerated renderer opens, switches to a window and quits"
