#!/usr/bin/env bash
# Plays the same headless replay (seed, input, frames) with the Linux
# felohop and with felohop.exe under Wine, and checks that the two dumps, one
# line of game state per tick, and the two best-score files the runs leave
# behind are the same byte for byte.
#
#   tests/wine/replay_test.sh WINDOWS_DISC_FOLDER LINUX_FELOHOP [FRAMES]
set -euo pipefail
disc=$(realpath "$1")
linux_game=$(realpath "$2")
frames=${3:-1800}
here=$(dirname "$0")
# shellcheck source=wine_env.sh
source "$here/wine_env.sh"
trap 'wine_stop; rm -rf "$work"' EXIT
seed=20261217

# Steering by hand for a while, a click to start, then the game plays itself.
cat >"$work/input.txt" <<'INPUT'
2 click
40 move 120 400
80 move 520 400
120 move 320 400
200 click
INPUT

"$linux_game" --headless --seed "$seed" --frames "$frames" --autoplay \
  --input "$work/input.txt" --dump "$work/linux.jsonl" --ini "$work/linux.INI" \
  --assets-dir "$disc/assets"

wine_start
cp "$work/input.txt" "$WINEPREFIX/drive_c/input.txt"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
set +e
"$wine" "Z:${disc//\//\\}\\felohop.exe" --headless --seed "$seed" --frames "$frames" --autoplay \
  --input 'C:\input.txt' --dump 'C:\windows.jsonl' --ini 'C:\windows.INI'
rc=$?
set -e
"$wineserver" -w
[ $rc -eq 0 ] || fail "felohop.exe ended with $rc"
windows_dump="$WINEPREFIX/drive_c/windows.jsonl"
[ -s "$windows_dump" ] || fail "felohop.exe wrote no dump"

lines=$(wc -l <"$work/linux.jsonl")
[ "$lines" -eq "$frames" ] || fail "the Linux dump has $lines lines for $frames frames"
if ! cmp "$work/linux.jsonl" "$windows_dump"; then
  diff <(head -c 200000 "$work/linux.jsonl") <(head -c 200000 "$windows_dump") | head -n 6 >&2
  fail "the dumps differ"
fi
grep -q '"GameState":2' "$work/linux.jsonl" || fail "the replay never reached play"
cmp "$work/linux.INI" "$WINEPREFIX/drive_c/windows.INI" || fail "the best-score files differ"
echo "replay_test: $frames ticks, dumps equal ($(wc -c <"$windows_dump") bytes)," \
  "sha256 $(sha256sum <"$windows_dump" | cut -c1-16)"
