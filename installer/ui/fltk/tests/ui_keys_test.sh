#!/usr/bin/env bash
# Keys and clicks in the installer's dialogs, on a virtual display of its own:
#   ui_keys_test.sh path/to/felohop_fltk_ui_demo
# Each case starts one demo scene, waits for its window, presses keys or
# clicks, and expects a line that the demo prints.
set -euo pipefail
demo=$1
source "$(dirname "$0")/x_session.sh"
work=$(mktemp -d)
trap 'cleanup; rm -rf "$work"' EXIT

# scene | window class | actions | expected line
# Actions: xdotool key names ("alt+F4" is openbox's close), "type:TEXT",
# "click:X,Y" (inside the window).
cases=(
  "warning|FelohopSetupBox|Return|answer yes"
  "warning|FelohopSetupBox|Escape|answer no"
  "warning|FelohopSetupBox|n|answer no"
  "warning|FelohopSetupBox|alt+y|answer yes"
  "warning|FelohopSetupBox|Tab Return|answer no"
  "confirm|FelohopSetupBox|y|answer yes"
  "error|FelohopSetupBox|Escape|answer ok"
  "ok-box|FelohopSetupBox|Return|answer ok"
  "show|FelohopSetupMessage|Escape|closed"
  "show|FelohopSetupMessage|Return|closed"
  "show|FelohopSetupMessage|click:113,60|closed"
  "main|FelohopSetupMain|Return|OkButtonClick C:\\FELOHOP"
  "main|FelohopSetupMain|Escape Return|OkButtonClick C:\\FELOHOP"
  "main|FelohopSetupMain|Tab Tab alt+f ctrl+a type:D:\\GAMES Return|OkButtonClick D:\\GAMES"
  "main|FelohopSetupMain|click:413,168|OkButtonClick C:\\FELOHOP"
  "main|FelohopSetupMain|click:497,168|CancelButtonClick"
  "main|FelohopSetupMain|alt+F4|CancelButtonClick"
  "copy|FelohopSetupCopy|click:401,140|CopyCancelButtonClick"
  "copy|FelohopSetupCopy|alt+F4|FormCloseQuery"
)

failures=0
run_case() {
  local scene=$1 class=$2 actions=$3 expected=$4
  local out="$work/out.txt"
  : >"$out"
  "$demo" "$scene" >"$out" 2>&1 &
  local pid=$!
  local w
  if ! w=$(wait_active_window "$class"); then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    return 1
  fi
  local action
  for action in $actions; do
    case "$action" in
      type:*) xdotool type --delay 20 "${action#type:}" ;;
      click:*)
        local xy=${action#click:}
        xdotool mousemove --window "$w" "${xy%,*}" "${xy#*,}" click 1
        ;;
      *) xdotool key "$action" ;;
    esac
  done
  local ok=0
  wait_until has_line "$out" "$expected" || ok=1
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if sanitizer_report "$out"; then ok=1; fi
  if [ $ok -ne 0 ]; then
    echo "printed:" >&2
    cat "$out" >&2
  fi
  return $ok
}

for c in "${cases[@]}"; do
  IFS='|' read -r scene class actions expected <<<"$c"
  if run_case "$scene" "$class" "$actions" "$expected"; then
    echo "ok   $scene: $actions -> $expected"
  else
    echo "FAIL $scene: $actions -> expected '$expected'"
    failures=$((failures + 1))
  fi
done

# True when window $1 lies above window $2 in the window manager's stacking
# order (_NET_CLIENT_LIST_STACKING lists the windows from the bottom up).
stacked_above() {
  local order upper lower
  order=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //' | tr ',' '\n' | tr -d ' ')
  upper=$(grep -nx "$(printf '0x%x' "$1")" <<<"$order" | cut -d: -f1)
  lower=$(grep -nx "$(printf '0x%x' "$2")" <<<"$order" | cut -d: -f1)
  [ -n "$upper" ] && [ -n "$lower" ] && [ "$upper" -gt "$lower" ]
}

# A click on the backdrop brings the dialog in use back to the front, in the
# stacking order and as the active window: the main dialog before the
# install run, the copy dialog during it.
backdrop_case() {
  local scene=$1 class=$2
  local out="$work/out.txt"
  : >"$out"
  "$demo" "$scene" >"$out" 2>&1 &
  local pid=$! w back ok=0
  w=$(wait_active_window "$class") || ok=1
  back=$(find_window FelohopSetupBackdrop) || ok=1
  if [ $ok -eq 0 ]; then
    local before
    before=$(line_count "$out" BackdropActivated)
    xdotool mousemove --window "$back" 900 600 click 1
    wait_until has_lines "$out" BackdropActivated $((before + 1)) || ok=1
    wait_until is_active "$w" || ok=1
    wait_until stacked_above "$w" "$back" || { echo "dialog below the backdrop" >&2; ok=1; }
  fi
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  return $ok
}
for c in "main FelohopSetupMain" "copy FelohopSetupCopy"; do
  read -r scene class <<<"$c"
  if backdrop_case "$scene" "$class"; then
    echo "ok   ${c%% *}: a click on the backdrop brings the dialog back"
  else
    echo "FAIL ${c%% *}: a click on the backdrop did not bring the dialog back"
    failures=$((failures + 1))
  fi
done

# The dialogs ask for a frame with nothing but the move function and no
# title-bar buttons (Motif hints flags 3, functions 4, decorations 10), and
# being of fixed size they are offered no maximising.
frame_case() {
  local out="$work/out.txt" pid w ok=0
  "$demo" main >"$out" 2>&1 &
  pid=$!
  w=$(wait_active_window FelohopSetupMain) || ok=1
  if [ $ok -eq 0 ]; then
    xprop -id "$w" _MOTIF_WM_HINTS | grep -q '= 0x3, 0x4, 0xa,' || ok=1
    if xprop -id "$w" _NET_WM_ALLOWED_ACTIONS | grep -q MAXIMIZE; then ok=1; fi
  fi
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  return $ok
}
if frame_case; then
  echo "ok   main: no title-bar buttons asked for, no maximising offered"
else
  echo "FAIL main: the frame asks for buttons or offers maximising"
  failures=$((failures + 1))
fi

[ $failures -eq 0 ]
