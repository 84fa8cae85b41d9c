# shellcheck shell=bash
# Sourced by the tests that need a window manager on their virtual X screen
# (tests/x_session.sh, installer/ui/fltk/tests/x_session.sh): starts openbox
# on $DISPLAY. openbox has been seen, rarely and only on a busy machine,
# never to announce itself: one that has died or stays silent for SECONDS
# is started again, twice at most, and what it said is shown.
#
#   start_openbox LOG SECONDS   sets $wm to openbox's process id; false when
#                               three attempts failed

openbox_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

start_openbox() {
  local log=$1 seconds=$2 attempt tries
  for attempt in 1 2 3; do
    openbox --sm-disable >"$log" 2>&1 &
    wm=$!
    # Ready, or no longer running, polled every 0.1 s.
    for ((tries = seconds * 10; tries > 0; tries--)); do
      if openbox_ready || ! kill -0 "$wm" 2>/dev/null; then break; fi
      sleep 0.1
    done
    if openbox_ready; then return 0; fi
    kill "$wm" 2>/dev/null || true
    echo "openbox, attempt $attempt, did not start; it said:" >&2
    cat "$log" >&2
  done
  return 1
}
