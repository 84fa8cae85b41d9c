#!/usr/bin/env bash
# Draws the plot of docs/performance.md from the rows that
# bench/peer_compare.sh writes (--rows FILE): CPU of the game process and of
# the game with the X server for each case, and peak memory, felohop beside
# circuslinux (medians of the rounds).
#
#   bench/plot_peer.sh ROWS_FILE OUTPUT.png
#
# Needs gnuplot (gnuplot-nox); installed with apt-get when missing. A
# documentation step, not part of the tests.
set -euo pipefail
rows=${1:?usage: plot_peer.sh ROWS_FILE OUTPUT.png}
out=${2:?usage: plot_peer.sh ROWS_FILE OUTPUT.png}
if ! command -v gnuplot >/dev/null; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get install -y --no-install-recommends gnuplot-nox
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Two data files: per case the percentages of a core, and the peak memory.
python3 - "$rows" "$work" <<'EOF'
import re, statistics, sys
lines = open(sys.argv[1]).read().splitlines()
rows = [l.split() for l in lines
        if l.strip() and not l.startswith("#") and l.split()[1] != "memory"]
work = sys.argv[2]
secs = 20.0
for l in lines:
    m = re.match(r"# seconds=(\d+(\.\d+)?)", l)
    if m:
        secs = float(m.group(1))
def med(program, case, key):
    v = []
    for r in rows:
        if r[0] == program and r[1] == case:
            fields = dict(f.split("=") for f in r[2:])
            if key in fields:
                v.append(float(fields[key]))
    return statistics.median(v) if v else float("nan")
pct = lambda t: t / secs  # ticks of 1/100 s over secs seconds, as % of one core
with open(work + "/cpu.dat", "w") as f:
    for case, label in (("play", "play,\\nwindowed"), ("full", "play, full\\nscreen"),
                        ("title", "title,\\nwindowed"), ("inactive", "minimised"),
                        ("unfocused", "unfocused")):
        fc, fx = med("felohop", case, "client"), med("felohop", case, "xserver")
        pc, px = med("circuslinux", case, "client"), med("circuslinux", case, "xserver")
        f.write('"%s" %s %s %s %s\n' % (label, pct(fc), pct(fc + fx), pct(pc), pct(pc + px)))
with open(work + "/rss.dat", "w") as f:
    f.write('"VmHWM" %s %s\n' % (med("felohop", "play", "hwm_kB") / 1024,
                                med("circuslinux", "play", "hwm_kB") / 1024))
EOF
# The peer is not measured full screen: its bars there are left out (NaN).
gnuplot <<GP
set terminal pngcairo size 960,400 font "DejaVu Sans,10"
set output "$out"
set multiplot title "felohop against circuslinux under Xvfb + openbox (no GPU), medians of the rounds"
set style data histograms
set style histogram clustered gap 1
set style fill solid 0.85 border -1
set grid ytics
set bmargin 4
set yrange [0:*]
set offsets 0, 0, 0.6, 0
set origin 0,0
set size 0.74,0.93
set key top right
set ylabel "% of one core"
plot "$work/cpu.dat" using 2:xtic(1) title "felohop" lc rgb "#3182bd", \
     '' using 3 title "felohop + X server" lc rgb "#9ecae1", \
     '' using 4 title "circuslinux" lc rgb "#e6550d", \
     '' using 5 title "circuslinux + X server" lc rgb "#fdae6b"
set origin 0.74,0
set size 0.26,0.93
set ylabel "MB, peak RSS after 25 s of play"
set yrange [0:40]
set offsets 0, 0, 0, 0
plot "$work/rss.dat" using 2:xtic(1) title "felohop" lc rgb "#3182bd", \
     '' using 3 title "circuslinux" lc rgb "#e6550d"
unset multiplot
GP
echo "plot_peer: wrote $out"
