#!/usr/bin/env bash
# A game played in the real window under a virtual X display is recorded
# with --record and played again by the replay runner and by --replay in the
# window: the three dumps are the same bytes, tick for tick. The window is driven with
# xdotool: the built-in player starts the game and keeps the cat up, and the
# keys Right and A are held for a while during play, Left tapped and the game
# paused and resumed with P, so the recording holds key events among the
# player's own; the test waits by counting the ticks in
# the window's dump, never by the clock.
#
# usage: record_test.sh FELOHOP_PROGRAM ASSET_FOLDER
set -euo pipefail

program=$1
assets=$2

# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"
# A loaded machine runs fewer ticks a second.
wait_seconds=60

start_window_manager

"$program" --assets-dir "$assets" --ini "$work/felohop.INI" --seed 4242 --autoplay \
  --record "$work/game.input" --dump "$work/window.jsonl" >"$work/game.log" 2>&1 &
game=$!

wait_for "the game's window" find_window

ticks() { if [ -f "$work/window.jsonl" ]; then wc -l <"$work/window.jsonl"; else echo 0; fi; }
failure_details() { echo "$(ticks) ticks in the dump"; }
# The last complete line shows the carriers walking in play.
steerable() {
  tail -n 2 "$work/window.jsonl" 2>/dev/null | head -n 1 |
    grep -q '"GameState":2,.*"class":"TLeftOyaSprite"[^}]*"State":1,'
}
ticks_past() { [ "$(ticks)" -ge "$1" ]; }
hold() {
  local key=$1 count=$2 from
  xdotool windowactivate --sync "$window"
  xdotool keydown "$key"
  from=$(ticks)
  wait_for "$count ticks with $key held" ticks_past $((from + count))
  xdotool keyup "$key"
}

wait_for "the carriers in play" steerable
hold Right 12
hold a 8
# A tap (down and up within a tick, as xdotool sends them), then the pause
# key: the slots in which the game stood still are in the dump, and the
# recording holds them.
xdotool key Left
wait_for "ticks after a tap" ticks_past $(($(ticks) + 3))
paused_last() { tail -n 1 "$work/window.jsonl" | grep -q '"paused":true}$'; }
xdotool key p
wait_for "a paused slot after P" paused_last
xdotool key p
wait_for "play again after P" ticks_past $(($(ticks) + 5))
# In a window the pointer is the system's: the player's moves and the game's
# own placing of the pointer come back as mouse moves, recorded too.
xdotool key --clearmodifiers alt+Return
wait_for "play in a window" ticks_past $(($(ticks) + 10))
xdotool mousemove --window "$window" 200 300
wait_for "a move" ticks_past $(($(ticks) + 5))
xdotool mousemove --window "$window" 400 300
scored() { tail -n 2 "$work/window.jsonl" | head -n 1 | grep -q '"Score":[1-9]'; }
wait_for "a balloon popped" scored
xdotool windowactivate --sync "$window"
xdotool key Escape
status=0
wait "$game" || status=$?
game=""
[ "$status" -eq 0 ] || { cat "$work/game.log" >&2; fail "the game ended with status $status"; }

grep -qx 'seed 4242' "$work/game.input" || fail "the recording does not name the seed"
grep -q ' down right$' "$work/game.input" || fail "the recording lacks the key Right"
grep -q ' up a$' "$work/game.input" || fail "the recording lacks the key A"
grep -q ' down p$' "$work/game.input" || fail "the recording lacks the pause key"
grep -q ' move ' "$work/game.input" || fail "the recording lacks mouse moves"
frames=$(($(ticks) + 1)) # the last slot is the one Esc closed
"$program" --headless --frames "$frames" --assets-dir "$assets" --ini "$work/replay.INI" \
  --autoplay --input "$work/game.input" --dump "$work/replay.jsonl"
cmp "$work/window.jsonl" "$work/replay.jsonl" || fail "the replay went another way than the game"
score=$(tail -n 1 "$work/replay.jsonl" | grep -o '"Score":[0-9]*')
echo "ok: $(ticks) ticks recorded and replayed alike, final $score"

# --replay plays it in the window, at the game's pace; the recorded Esc ends it.
"$program" --assets-dir "$assets" --ini "$work/shown.INI" --autoplay \
  --replay "$work/game.input" --dump "$work/shown.jsonl" >"$work/shown.log" 2>&1 ||
  { cat "$work/shown.log" >&2; fail "--replay ended with an error"; }
cmp "$work/window.jsonl" "$work/shown.jsonl" || fail "--replay showed another game"
[ ! -e "$work/shown.INI" ] || fail "--replay wrote the best score"
echo "ok: --replay shows the same game in the window"
