# shellcheck shell=bash
# Sourced by the dialog tests: starts a virtual display of its own (Xvfb
# picks a free display number and reports it, so parallel tests cannot take
# the same one) with openbox on it (for window frames, focus and maximising),
# and gives helpers that wait for windows with bounded loops instead of
# fixed sleeps.

session_dir=$(mktemp -d /tmp/felohop-x-session.XXXXXX)
children=()
cleanup() {
  local pid
  for pid in "${children[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$session_dir"
}
trap cleanup EXIT

# Waits up to 10 s (100 x 0.1 s) for a condition given as a command.
wait_until() {
  for _ in $(seq 100); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}

display_ready() { [ -s "$session_dir/display" ]; }
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$session_dir/display" 2>/dev/null &
children+=("$!")
wait_until display_ready || { echo "Xvfb did not start" >&2; exit 1; }
DISPLAY=":$(head -n 1 "$session_dir/display")"
export DISPLAY

# openbox, started again when it does not announce itself, as the game's
# window tests start it.
# shellcheck source=../../../../tests/openbox.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../../../tests/openbox.sh"
wm=""
start_openbox "$session_dir/openbox.log" 10 || { echo "openbox did not start" >&2; exit 1; }
children=("$wm" "${children[@]}")

# openbox announces itself before it handles map requests, and a window
# mapped in between may never be taken on. A probe window, tried again until
# the window manager frames it, shows that it is ready.
probe_framed() {
  local w
  w=$(xdotool search --classname felohop-wm-probe 2>/dev/null | head -n 1)
  [ -n "$w" ] && xprop -id "$w" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='
}
wm_ready=1
for _ in $(seq 10); do
  xmessage -name felohop-wm-probe probe >/dev/null 2>&1 &
  probe_pid=$!
  for _ in $(seq 20); do
    if probe_framed; then wm_ready=0; break; fi
    sleep 0.1
  done
  kill "$probe_pid" 2>/dev/null || true
  wait "$probe_pid" 2>/dev/null || true
  [ $wm_ready -eq 0 ] && break
done
[ $wm_ready -eq 0 ] || { echo "openbox does not frame windows" >&2; exit 1; }

# Prints the id of the first visible window of an X class, waiting for it.
# A search can fail outright when a window vanishes while it walks the tree
# (a program that just ended), so it is simply tried again.
visible_window() { xdotool search --onlyvisible --class "$1" 2>/dev/null | head -n 1; }
has_visible_window() { [ -n "$(visible_window "$1")" ]; }
find_window() {
  wait_until has_visible_window "$1" && visible_window "$1"
}

is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
is_not_active() { ! is_active "$1"; }

# Waits for the window of a class to be shown and to have the focus.
wait_active_window() {
  local w
  w=$(find_window "$1")
  if [ -z "$w" ]; then
    echo "no window of class $1" >&2
    return 1
  fi
  if ! wait_until is_active "$w"; then
    echo "window of class $1 never got the focus" >&2
    return 1
  fi
  echo "$w"
}

has_line() { grep -qxF -- "$2" "$1"; }
line_count() { grep -cxF -- "$2" "$1" || true; }
has_lines() { [ "$(line_count "$1" "$2")" -ge "$3" ]; }
process_gone() { ! kill -0 "$1" 2>/dev/null; }

# True when a program's output holds a sanitizer report.
sanitizer_report() { grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$1"; }
