# shellcheck shell=bash disable=SC2154 # $work and fail come from the sourcing script
# Sourced by the tests of the game's window on a virtual X screen (Linux and
# Wine): screenshots, and what they must show from the start of the game to
# its first click. The game's 640 x 480 picture lies in the middle of the
# screen, enlarged by a whole number (window surface) or to fit (renderer),
# black around it.
#
# The caller provides: $work (a scratch folder), fail MESSAGE, and a window
# manager on $DISPLAY. Needs ImageMagick (import, convert), xdotool, xprop
# and xmessage. Every wait is a poll with a bound.

# shot FILE: the whole screen as the X server holds it.
shot() { import -window root "$1"; }

# wait_until SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds;
# false when it still fails after SECONDS.
wait_until() {
  local end=$((SECONDS + $1))
  shift
  while [ "$SECONDS" -lt "$end" ]; do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  "$@"
}

# poll SECONDS WHAT COMMAND...: wait_until, failing the test with WHAT.
poll() {
  local seconds=$1 what=$2
  shift 2
  wait_until "$seconds" "$@" || fail "timed out after ${seconds} s waiting for: $what"
}

# picture_box SHOT: "W H X Y", the part of the screen that is not black
# border, which is the game's picture when no other window is on the screen.
picture_box() {
  convert "$1" -bordercolor black -border 1 -fuzz 2% -trim -format '%w %h %X %Y' info: 2>/dev/null |
    awk '{ printf "%d %d %d %d\n", $1, $2, $3 - 1, $4 - 1 }'
}

# picture_in SHOT GEOMETRY: "W H X Y" of the part of the screen rectangle
# GEOMETRY (WxH+X+Y) that is not black border, X and Y from its corner.
picture_in() {
  convert "$1" -crop "$2" +repage -bordercolor black -border 1 -fuzz 2% -trim \
    -format '%w %h %X %Y' info: 2>/dev/null |
    awk '{ printf "%d %d %d %d\n", $1, $2, $3 - 1, $4 - 1 }'
}

# filled_picture W H: "W H X Y" of the picture that fills a W x H area: the
# largest of the game's 4:3 shape that fits, centred.
filled_picture() {
  local w=$1 h=$2 pw ph
  if [ $((w * 3)) -le $((h * 4)) ]; then pw=$w ph=$((w * 3 / 4)); else ph=$h pw=$((h * 4 / 3)); fi
  echo "$pw $ph $(((w - pw) / 2)) $(((h - ph) / 2))"
}

# shows_picture SHOT REFERENCE: the screen shows the 640 x 480 picture
# REFERENCE. Both shrunk to 64 x 48 differ by less than 10% (RMSE): 16-bit
# colour, scaling and the animated sprites stay far below that, a black
# screen or another picture far above.
shows_picture() {
  local w h x y rmse
  read -r w h x y < <(picture_box "$1") || return 1
  [ "${w:-0}" -ge 320 ] && [ "${h:-0}" -ge 240 ] || return 1
  rmse=$(convert "$1" -crop "${w}x${h}+${x}+${y}" +repage -resize '64x48!' \
    \( "$2" -resize '64x48!' \) -metric RMSE -compare -format '%[distortion]' info: 2>/dev/null) ||
    return 1
  awk -v e="$rmse" 'BEGIN { exit !(e < 0.1) }'
}

# same_region A B GEOMETRY: the two screenshots are equal, pixel for pixel,
# inside GEOMETRY (WxH+X+Y on the screen).
same_region() {
  local differing
  differing=$(convert "$1" "$2" -crop "$3" +repage -metric AE -compare -format '%[distortion]' \
    info: 2>/dev/null) || return 1
  [ "$differing" = 0 ]
}

# on_screen X Y W H: the screen rectangle over the picture's rectangle (in
# display pixels), from the box measured by measure_picture.
on_screen() {
  echo "$(($3 * box_w / 640))x$(($4 * box_h / 480))+$((box_x + $1 * box_w / 640))+$((box_y + $2 * box_h / 480))"
}

# caption_of WINDOW: its caption (_NET_WM_NAME).
caption_of() {
  xprop -id "$1" _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'
}
caption_is() { [ "$(caption_of "$1")" = "$2" ]; }

# The conditions polled below; they read the globals that
# check_title_pause_and_click sets.
title_shown() { shot "$work/start.png" && shows_picture "$work/start.png" "$title_picture"; }
find_other() {
  other=$(xdotool search --onlyvisible --class Xmessage 2>/dev/null | head -n1) && [ -n "$other" ]
}
middle_is_paused_frame() {
  shot "$work/now.png" && same_region "$work/now.png" "$work/paused.png" "$middle"
}
middle_changed() { ! middle_is_paused_frame; }
# The balloons changed since the last screenshot that changed them, twice,
# and the title stayed.
balloons_moved_twice() {
  shot "$work/now.png" || return 1
  same_region "$work/now.png" "$work/paused.png" "$middle" ||
    fail "the click that only gave the game the focus started a game"
  if same_region "$work/now.png" "$work/last.png" "$balloons"; then return 1; fi
  changes=$((changes + 1))
  cp "$work/now.png" "$work/last.png"
  [ "$changes" -ge 2 ]
}

# check_title_pause_and_click WINDOW TITLE_PICTURE: from the start of the
# game (full screen, no click or key yet):
#  1. the title is on the screen and the game has the focus;
#  2. another window takes the focus: " [Pause]"; that window laid over the
#     picture and taken away again, the paused game shows its last frame
#     where it was covered;
#  3. the click that gives the game the focus back does not start a game,
#     though the game runs again (its title balloons move on);
#  4. the next click does.
check_title_pause_and_click() {
  : "${work:?}"
  local window=$1
  title_picture=$2
  poll 60 "the title on the screen with no click or key" title_shown
  read -r box_w box_h box_x box_y < <(picture_box "$work/start.png")
  poll 20 "the caption \"felohop\" (the game has the focus)" caption_is "$window" felohop
  echo "ok: the title is on the screen at start, and the game has the focus"

  middle=$(on_screen 220 190 200 100)  # the cat: no sprite moves there on the title
  balloons=$(on_screen 50 345 80 60)   # the left title balloon, animated every tick

  xmessage -geometry +0+0 "another window" >/dev/null 2>&1 &
  other_pid=$!
  poll 20 "the other window" find_other
  xdotool windowactivate --sync "$other" >/dev/null 2>&1 || true
  poll 20 "the caption \"felohop [Pause]\"" caption_is "$window" "felohop [Pause]"
  shot "$work/paused.png"

  xdotool windowmove --sync "$other" $((box_x + box_w / 2 - 40)) $((box_y + box_h / 2 - 20))
  poll 20 "the other window over the picture" middle_changed
  xdotool windowmove --sync "$other" 0 0
  poll 20 "the paused game to show its last frame where it was covered" middle_is_paused_frame
  same_region "$work/now.png" "$work/paused.png" "$balloons" ||
    fail "the paused game's picture changed (a tick ran while inactive)"
  echo "ok: paused, the window shows the last frame again after it was covered"

  # The click on the game's picture gives it the focus back. Then two
  # changes of the balloons, so that a tick ran between two screenshots: a
  # click that counted would have started a game at the first tick after it,
  # and the later screenshot would show the stage.
  xdotool mousemove $((box_x + box_w / 2)) $((box_y + box_h / 2)) click 1
  poll 20 "the caption \"felohop\" after the click" caption_is "$window" felohop
  cp "$work/paused.png" "$work/last.png"
  changes=0
  poll 20 "the title's balloons to move on twice after the click" balloons_moved_twice
  echo "ok: the click that gives the game the focus back does not start a game"

  xdotool click 1
  poll 20 "the next click to start a game" middle_changed
  echo "ok: the next click starts a game"
  kill "$other_pid" 2>/dev/null || true
}
