#!/usr/bin/env bash
# CPU, memory and start-up of a real game session, felohop against the genre's
# Debian game circuslinux (an SDL 1.2 arcade game of the same size and frame
# rate), side by side under one Xvfb + openbox with no GPU.
#
#   bench/peer_compare.sh [FELOHOP] [--seconds N] [--rounds N] [--screen WxH]
#                         [--only felohop|peer] [--cases "LIST"] [--rows FILE]
#
# FELOHOP is the game to measure (default build-release/felohop, the release
# preset's, else build/felohop);
# its assets must lie beside it. Each round measures every case for N seconds
# (default 20) and prints one line per case:
#   PROGRAM CASE client=TICKS xserver=TICKS hwm_kB=PEAK_RSS
# ticks being 1/100 s of CPU of the game process (all its threads) and of the
# X server over the N seconds, read from /proc; then the start-up lines
#   PROGRAM startup first_frame_ms=MS
# After the rounds (default 3) it prints the medians and the ratios
# felohop/peer the issue's table asks for. The cases (--cases picks some):
#   play      windowed 640x480, felohop with --autoplay (Alt+Enter from full
#             screen), the peer in a one-player game with a scripted mouse
#   full      felohop in play full screen, the picture filling --screen
#             (sharp bilinear unless the screen is a whole multiple of
#             640 x 480; FELOHOP_SCALE=whole in the environment for whole numbers)
#   title     the title screen, windowed, nobody playing
#   inactive  windowed and minimised (felohop shows " [Pause]")
#   unfocused windowed, another window (xmessage) has the focus: inactive too
#   startup   exec to first frame on the screen (bench/first_frame.py)
#   floor     (only when asked) felohop_present_floor from FELOHOP's folder: an
#             SDL window presenting one small rectangle a tick with sound open,
#             the least a game of this kind costs
# After the first round's felohop play it prints where felohop's memory is
# (resident kB of its mappings, by kind), as
#   felohop memory libraries=KB program=KB heap=KB window=KB other=KB
# Needs xvfb, openbox, xdotool, x11-utils and circuslinux; the script installs what is
# missing with apt-get (as root or through sudo). The machine's load average
# is printed with every round: CPU per process is what counts, but a busy
# machine still slows every program down (shared caches).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)

exe=""
secs=20
rounds=3
screen=1024x768
only=""
cases="play full title inactive unfocused startup"
rows_file=""
while [ $# -gt 0 ]; do
  case $1 in
    --seconds) secs=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    --screen) screen=$2; shift 2 ;;
    --only) only=$2; shift 2 ;;
    --cases) cases=$2; shift 2 ;;
    --rows) rows_file=$2; shift 2 ;;
    -h | --help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    -*) echo "peer_compare: unknown option $1" >&2; exit 2 ;;
    *) exe=$1; shift ;;
  esac
done
if [ -z "$exe" ]; then
  for candidate in "$root/build-release/felohop" "$root/build/felohop"; do
    if [ -x "$candidate" ]; then exe=$candidate; break; fi
  done
fi
if [ -z "$exe" ] || [ ! -x "$exe" ]; then
  echo "peer_compare: no felohop program (build it first)" >&2
  exit 2
fi
exe=$(readlink -f "$exe")
peer=/usr/games/circuslinux

# The tools of the measurement only; the build does not need them.
missing=()
command -v Xvfb >/dev/null || missing+=(xvfb)
command -v openbox >/dev/null || missing+=(openbox)
command -v xdotool >/dev/null || missing+=(xdotool)
command -v xmessage >/dev/null || missing+=(x11-utils)
[ -x "$peer" ] || missing+=(circuslinux)
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

work=$(mktemp -d)
xvfb=""
wm=""
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# One virtual screen with a black root window for every measurement.
fifo=$work/displayfd
mkfifo "$fifo"
Xvfb -displayfd 3 -br -screen 0 "${screen}x24" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
read -r -t 10 num <"$fifo" || true
if [ -z "${num:-}" ] || ! kill -0 "$xvfb" 2>/dev/null; then
  echo "peer_compare: Xvfb did not start" >&2
  exit 2
fi
export DISPLAY=:$num
openbox >/dev/null 2>&1 &
wm=$!
sleep 1
export HOME=$work SDL_AUDIODRIVER=dummy

ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo 0; }
hwm() { awk '/VmHWM/ {print $2}' "/proc/$1/status" 2>/dev/null || echo 0; }
# Prints "client=... xserver=... hwm_kB=..." for process $1 over $secs seconds.
measure() {
  local a x b y
  a=$(ticks "$1")
  x=$(ticks "$xvfb")
  sleep "$secs"
  b=$(ticks "$1")
  y=$(ticks "$xvfb")
  echo "client=$((b - a)) xserver=$((y - x)) hwm_kB=$(hwm "$1")"
}
stop() { kill "$@" 2>/dev/null || true; wait "$@" 2>/dev/null || true; }
window_of() { timeout 10 xdotool search --sync --onlyvisible --pid "$1" 2>/dev/null | head -n 1; }
# Takes the game out of the foreground as the case asks; prints the pid of
# a window that took the focus, if any.
leave() {
  local case=$1 game=$2 other
  case $case in
    inactive) xdotool windowminimize "$(window_of "$game")" ;;
    unfocused)
      xmessage -name peer_compare_focus -geometry +0+0 "focus elsewhere" >/dev/null 2>&1 &
      other=$!
      xdotool windowactivate "$(timeout 10 xdotool search --sync --onlyvisible \
        --classname peer_compare_focus 2>/dev/null | head -n 1)" 2>/dev/null || true
      echo "$other"
      ;;
  esac
}
# Resident memory of a process by kind of mapping, from /proc/PID/smaps.
memory() {
  awk -v program="$(readlink -f "/proc/$1/exe")" '
    /^[0-9a-f]+-[0-9a-f]+ / { name = $6; kind = "other"
      if (name == "" || name == "[heap]" || name == "[stack]") kind = "heap"
      else if (name == program) kind = "program"
      else if (name ~ /\.so/) kind = "libraries"
      else if (name ~ /^\/SYSV/) kind = "window" }
    /^Rss:/ { kb[kind] += $2 }
    END { printf "libraries=%d program=%d heap=%d window=%d other=%d\n",
          kb["libraries"], kb["program"], kb["heap"], kb["window"], kb["other"] }' "/proc/$1/smaps"
}

# felohop CASE: starts full screen (whatever the last case ended in);
# Alt+Enter gives the 640x480 window.
felohop_case() {
  local case=$1 round=$2 args=(--fullscreen --ini "$work/felohop.INI") game other
  [ "$case" = title ] || args+=(--autoplay)
  "$exe" "${args[@]}" >/dev/null 2>&1 &
  game=$!
  sleep 2
  [ "$case" = full ] || xdotool key alt+Return
  sleep 1
  other=$(leave "$case" "$game")
  sleep 2
  echo "felohop $case $(measure "$game")"
  [ "$case$round" != play1 ] || echo "felohop memory $(memory "$game")"
  stop "$game" ${other:+"$other"}
}

# The peer: a 640x480 window; a one-player game is started from its menu and
# played with the mouse moving and clicking along the bottom of the window.
peer_case() {
  local case=$1 game mover="" other
  "$peer" >/dev/null 2>&1 &
  game=$!
  sleep 2
  if [ "$case" = play ]; then
    xdotool mousemove 130 296 click 1
    sleep 1
    xdotool click 1
    (for i in $(seq 1 $((secs * 10 + 40))); do
      xdotool mousemove $((100 + (i * 37) % 440)) 400
      [ $((i % 10)) -ne 0 ] || xdotool click 1
      sleep 0.1
    done) &
    mover=$!
  fi
  other=$(leave "$case" "$game")
  sleep 2
  echo "circuslinux $case $(measure "$game")"
  [ -z "$mover" ] || stop "$mover"
  stop "$game" ${other:+"$other"}
}

startup() {
  local name=$1
  shift
  echo "$name startup $(python3 "$here/first_frame.py" --settle 0.3 -- "$@")"
}

rows=$work/rows
echo "# seconds=$secs screen=$screen felohop=$exe" >"$rows"
for round in $(seq 1 "$rounds"); do
  echo "# round $round, load average $(cut -d' ' -f1-3 /proc/loadavg)"
  for case in $cases; do
    if [ "$case" = floor ]; then
      "$(dirname "$exe")/felohop_present_floor" >/dev/null 2>&1 &
      floor=$!
      sleep 3
      echo "floor play $(measure "$floor")"
      stop "$floor"
      continue
    fi
    if [ "$case" = startup ]; then
      [ "$only" = peer ] || startup felohop "$exe" --ini "$work/felohop.INI"
      [ "$only" = felohop ] || startup circuslinux "$peer"
      continue
    fi
    [ "$only" = peer ] || felohop_case "$case" "$round"
    # The peer is not measured full screen (it runs windowed).
    [ "$only" = felohop ] || [ "$case" = full ] || peer_case "$case"
  done
done | tee -a "$rows"
[ -z "$rows_file" ] || cp "$rows" "$rows_file"

python3 - "$rows" "$secs" <<'PY'
import statistics, sys
rows = [l.split() for l in open(sys.argv[1])
        if l.strip() and not l.startswith("#") and l.split()[1] != "memory"]
secs = float(sys.argv[2])
def values(program, case, key):
    out = []
    for r in rows:
        if r[0] == program and r[1] == case:
            fields = dict(f.split("=") for f in r[2:])
            if key in fields:
                out.append(float(fields[key]))
    return out
def med(program, case, key):
    v = values(program, case, key)
    return statistics.median(v) if v else None
def pct(t):
    return "%.2f%%" % (t / secs) if t is not None else "-"
print("\nmedians (CPU ticks per %g s; %% of one core):" % secs)
for program in ("felohop", "circuslinux", "floor"):
    for case in ("play", "full", "title", "inactive", "unfocused"):
        c, x, h = (med(program, case, k) for k in ("client", "xserver", "hwm_kB"))
        if c is None:
            continue
        print("  %-11s %-8s client %5g (%s)  +xserver %5g  VmHWM %6.1f MB" %
              (program, case, c, pct(c), c + x, h / 1024))
    s = med(program, "startup", "first_frame_ms")
    if s is not None:
        print("  %-11s startup  first frame %.0f ms (of %s)" %
              (program, s, ", ".join("%.0f" % v for v in values(program, "startup", "first_frame_ms"))))
def ratio(name, f, p, goal):
    if f is None or p is None:
        return
    r = f / max(p, 1e-9)
    print("ratio %-34s felohop/peer = %5.2f (%g vs %g; goal %s)" % (name, r, f, p, goal))
print()
F = lambda case, key: med("felohop", case, key)
P = lambda case, key: med("circuslinux", case, key)
ratio("client, windowed play", F("play", "client"), P("play", "client"), "<= 0.5")
if F("play", "client") is not None and P("play", "client") is not None:
    ratio("client+xserver, windowed play", F("play", "client") + F("play", "xserver"),
          P("play", "client") + P("play", "xserver"), "<= 0.8")
ratio("client, full screen vs peer windowed", F("full", "client"), P("play", "client"), "<= 1")
if F("full", "client") is not None and P("play", "client") is not None:
    ratio("client+xserver, full vs peer windowed", F("full", "client") + F("full", "xserver"),
          P("play", "client") + P("play", "xserver"), "<= 0.8")
ratio("VmHWM after play", F("play", "hwm_kB"), P("play", "hwm_kB"), "felohop <= 32 MB")
ratio("client, title", F("title", "client"), P("title", "client"), "<= felohop's play")
ratio("client, inactive (minimised)", F("inactive", "client"), P("inactive", "client"),
      "felohop <= 0.05%")
ratio("client, inactive (unfocused)", F("unfocused", "client"), P("unfocused", "client"),
      "felohop <= 0.05%")
ratio("first frame", F("startup", "first_frame_ms"), P("startup", "first_frame_ms"), "<= 1")
PY
