#!/usr/bin/env bash
# How loud the game's sound is and whether it clips: an autoplayed game in
# the real window (on a virtual X screen with openbox) for N seconds, its
# mix captured by SDL's disk audio driver, then measured with sox: the
# samples at full scale once the mix is in 16 bits as a sound card gets it,
# the peak and the RMS level over the whole capture.
#
#   bench/sound_levels.sh [FELOHOP] [--seconds N] [--seed S] [--keep FILE]
#
# FELOHOP defaults to build-release/felohop, else build/felohop; its assets must
# lie beside it. N defaults to 120. --keep copies the 16-bit capture (raw,
# stereo, the device's rate) to FILE. Prints one line:
#   sound seconds=N format=F full_scale=COUNT peak_dBFS=P rms_dBFS=R
# Needs xvfb, openbox, xdotool and sox; installs what is missing with
# apt-get (as root or through sudo). Not part of CI: it takes N seconds.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)

exe=""
secs=120
seed=2024
keep=""
while [ $# -gt 0 ]; do
  case $1 in
    --seconds) secs=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --keep) keep=$2; shift 2 ;;
    -h | --help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    -*) echo "sound_levels: unknown option $1" >&2; exit 2 ;;
    *) exe=$1; shift ;;
  esac
done
if [ -z "$exe" ]; then
  for candidate in "$root/build-release/felohop" "$root/build/felohop"; do
    if [ -x "$candidate" ]; then exe=$candidate; break; fi
  done
fi
if [ -z "$exe" ] || [ ! -x "$exe" ]; then
  echo "sound_levels: no felohop program (build it first)" >&2
  exit 2
fi

missing=()
command -v Xvfb >/dev/null || missing+=(xvfb)
command -v openbox >/dev/null || missing+=(openbox)
command -v xdotool >/dev/null || missing+=(xdotool)
command -v sox >/dev/null || missing+=(sox)
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

work=$(mktemp -d)
xvfb=""
wm=""
game=""
cleanup() {
  for pid in "$game" "$wm" "$xvfb"; do
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fifo=$work/displayfd
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
read -r -t 10 num <"$fifo" || true
[ -n "${num:-}" ] || { echo "sound_levels: Xvfb did not start" >&2; exit 2; }
export DISPLAY=:$num
openbox >/dev/null 2>&1 &
wm=$!
sleep 1

# The disk driver writes the mix in the device's own format, at the pace of
# a sound card.
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$work/mix.raw HOME=$work \
  "$exe" --autoplay --seed "$seed" --ini "$work/felohop.INI" >"$work/game.log" 2>&1 &
game=$!
sleep "$secs"
xdotool key Escape
status=0
wait "$game" || status=$?
game=""
[ "$status" -eq 0 ] || { cat "$work/game.log" >&2; echo "sound_levels: the game failed" >&2; exit 1; }

# The game logs the device it opened: "sound: RATE Hz, CHANNELS channels, FORMAT".
read -r rate channels format < <(sed -n 's/.*sound: \([0-9]*\) Hz, \([0-9]*\) channels, \([A-Za-z0-9]*\).*/\1 \2 \3/p' "$work/game.log") || true
if [ -z "${rate:-}" ]; then
  # Builds before the line was logged opened 22050 Hz stereo, 16-bit.
  rate=22050 channels=2 format=S16
fi
case $format in
  S16) encoding=(-e signed -b 16) ;;
  F32) encoding=(-e floating-point -b 32) ;;
  *) echo "sound_levels: unknown format $format" >&2; exit 1 ;;
esac
raw=(-t raw -r "$rate" -c "$channels")
# Into 16 bits as a sound card gets it: float beyond full scale is clipped there.
sox -V1 "${raw[@]}" "${encoding[@]}" "$work/mix.raw" "${raw[@]}" -e signed -b 16 "$work/mix16.raw"
[ -z "$keep" ] || cp "$work/mix16.raw" "$keep"
stats=$(sox "${raw[@]}" -e signed -b 16 "$work/mix16.raw" -n stats 2>&1)
peak=$(awk '/^Pk lev dB/ { print $4 }' <<<"$stats")
rms=$(awk '/^RMS lev dB/ { print $4 }' <<<"$stats")
seconds=$(awk '/^Length s/ { print $3 }' <<<"$stats")
full=$(python3 - "$work/mix16.raw" <<'PY'
import array, sys
samples = array.array("h")
with open(sys.argv[1], "rb") as f:
    samples.frombytes(f.read())
print(sum(1 for s in samples if s >= 32767 or s <= -32768))
PY
)
echo "sound seconds=$seconds format=$format full_scale=$full peak_dBFS=$peak rms_dBFS=$rms"
