#!/usr/bin/env bash
# Makes the screenshots of the real window that docs/screens.md shows: full
# screen on screens of 1024 x 768, 1366 x 768 and 1920 x 1080, and a
# maximised window on 1366 x 768, each on a virtual X screen with openbox,
# the game playing itself from a fixed seed for a few seconds. Saved as PNG
# into docs/screenshots/. Builds nothing.
#
# usage: scripts/window_screenshots.sh [BUILD_FOLDER]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
program="$build/felohop"
[ -x "$program" ] || { echo "window_screenshots: no program at $program; build first" >&2; exit 1; }
out=docs/screenshots
mkdir -p "$out"

work=$(mktemp -d)
xvfb=""
wm=""
game=""
stop_session() {
  for pid in "$game" "$wm" "$xvfb"; do
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  done
  wait 2>/dev/null || true
  game="" wm="" xvfb=""
}
trap 'stop_session; rm -rf "$work"' EXIT

# shot SCREEN FILE [window]: the game on a new virtual screen of SCREEN
# (WxH), full screen or, with "window", in a maximised window.
shot() {
  local screen=$1 file=$2 mode=${3:-full} num window
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  read -r num <"$work/display"
  export DISPLAY=:$num
  openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  sleep 1
  SDL_AUDIODRIVER=dummy "$program" --fullscreen --autoplay --seed 2024 --ini "$work/felohop.INI" \
    >"$work/game.log" 2>&1 &
  game=$!
  sleep 3
  if [ "$mode" = window ]; then
    window=$(xdotool search --onlyvisible --name '^felohop' | head -n 1)
    xdotool windowactivate --sync "$window"
    xdotool key --clearmodifiers alt+Return
    sleep 1
    wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
  fi
  sleep 9
  import -window root "$file"
  stop_session
  echo "window_screenshots: $file"
}

shot 1024x768 "$out/full-1024x768.png"
shot 1366x768 "$out/full-1366x768.png"
shot 1920x1080 "$out/full-1920x1080.png"
shot 1366x768 "$out/window-maximised-1366x768.png" window
