#!/usr/bin/env bash
# Makes the README's screenshots with the replay runner of an existing build:
# the title screen, a stage in play and a stage-clear screen, saved as PNG
# into docs/screenshots/. Builds nothing; the game plays itself (--autoplay)
# from a fixed seed, so the pictures come out the same every time. Then the
# installer started from the build's disc image, mounted read-only
# (setup-from-disc.png, taken by installer/tests/disc_image_test.sh).
#
# usage: scripts/screenshots.sh [BUILD_FOLDER]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
program="$build/felohop"
[ -x "$program" ] || { echo "screenshots: no program at $program; build first" >&2; exit 1; }

seed=${FELOHOP_SHOT_SEED:-2024}
frames=${FELOHOP_SHOT_FRAMES:-9000}
out=docs/screenshots
mkdir -p "$out"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '2 click\n' >"$work/input.txt"

# Each run starts from no best score, so that both passes play the same game.
run() {
  rm -f "$work/felohop.INI"
  "$program" --headless --seed "$seed" --autoplay --input "$work/input.txt" \
    --ini "$work/felohop.INI" "$@"
}

# First pass: find the moments to show. Line T of the dump is tick T.
run --frames "$frames" --dump "$work/dump.jsonl"
first_tick_of() { grep -n -m 1 "$1" "$work/dump.jsonl" | cut -d: -f1; }
play_start=$(first_tick_of '"GameState":2,')
clear_start=$(first_tick_of '"GameState":3,')
[ -n "$play_start" ] || { echo "screenshots: the game never started" >&2; exit 1; }
[ -n "$clear_start" ] || { echo "screenshots: no stage was cleared in $frames ticks" >&2; exit 1; }

# A stage in play: a few seconds in, when the cat is up among the balloons,
# but never past the clear.
play_tick=$((play_start + 300))
[ "$play_tick" -lt "$clear_start" ] || play_tick=$(((play_start + clear_start) / 2))
# Stage clear: while the time bonus is being counted.
clear_tick=$((clear_start + 70))
title_tick=$((play_start - 1))
[ "$title_tick" -ge 1 ] || title_tick=1

run --frames "$clear_tick" \
  --shot "$title_tick:$out/title.png" \
  --shot "$play_tick:$out/stage.png" \
  --shot "$clear_tick:$out/clear.png"
echo "screenshots: $out/title.png (tick $title_tick), $out/stage.png (tick $play_tick)," \
  "$out/clear.png (tick $clear_tick)"

if [ -f "$build/felohop.iso" ]; then
  installer/tests/disc_image_test.sh "$build/felohop.iso" any "$out" >/dev/null
  echo "screenshots: $out/setup-from-disc.png"
fi
