# shellcheck shell=bash
# Sourced first by the Linux tests of the game's window (window_test.sh,
# window_pause_test.sh, record_test.sh): starts a virtual X screen of
# 1024 x 768 of its own, then gives the calling script what each of them
# needs:
#   $work                  a scratch folder, removed at the end
#   $game $wm $other_pid   process ids that are killed at the end if set
#   fail MESSAGE           ends the test; a script that defines
#                          failure_details adds what it knows
#   wait_for WHAT CMD...   polls CMD for up to $wait_seconds (20 unless the
#                          script sets it; the window manager and the game
#                          answer asynchronously)
#   start_window_manager   openbox, waited for
#   find_window            sets $window to the game's visible window
# and screen_checks.sh's screenshots and poll.
export SDL_AUDIODRIVER=dummy
# In a sanitizer build: the X and GL libraries that SDL loads keep a few
# allocations to the end and are unloaded before the leak check runs, so
# their reports cannot be told apart by library. The game's own code is
# leak-checked by the headless tests; here leaks are not checked.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

work=$(mktemp -d)
wm=""
game=""
other_pid=""
xvfb=""
window=""
wait_seconds=20
cleanup() {
  for pid in "$game" "$other_pid" "$wm" "$xvfb"; do
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  if declare -F failure_details >/dev/null; then failure_details >&2 || true; fi
  exit 1
}

# shellcheck source=screen_checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/screen_checks.sh"

wait_for() {
  local what=$1
  shift
  poll "$wait_seconds" "$what" "$@"
}

# Xvfb picks a display number no other server uses and writes it to the
# file: the window tests run side by side, and two of them choosing a free
# number at once (as xvfb-run -a does) could meet on one server.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
x_ready() {
  [ -s "$work/display" ] && DISPLAY=:$(head -n 1 "$work/display") && export DISPLAY &&
    xdpyinfo >/dev/null 2>&1
}
poll 60 "the virtual screen" x_ready

# shellcheck source=openbox.sh
source "$(dirname "${BASH_SOURCE[0]}")/openbox.sh"
# openbox, started again when it does not announce itself (openbox.sh).
start_window_manager() {
  start_openbox "$work/openbox.log" "$wait_seconds" ||
    fail "timed out waiting for: the window manager"
}

find_window() {
  window=$(xdotool search --onlyvisible --name '^felohop' 2>/dev/null | head -n 1) && [ -n "$window" ]
}
