#!/usr/bin/env bash
# Installs, cancels and uninstalls through the dialogs, driven with xdotool
# on a virtual display of its own:
#   ui_install_click_test.sh path/to/setup [SHOT_DIR]
# With SHOT_DIR, a screenshot of every window is written there.
set -euo pipefail
setup=$1
shots=${2:-}
source "$(dirname "$0")/x_session.sh"

work=$(mktemp -d /tmp/felohop-click-test.XXXXXX)
trap 'cleanup; rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  [ -f "$work/setup.log" ] && cat "$work/setup.log" >&2
  [ -f "$work/stderr" ] && grep -v Gtk-WARNING "$work/stderr" >&2
  exit 1
}
shot() { if [ -n "$shots" ]; then mkdir -p "$shots" && import -window root "$shots/$1.png"; fi; }

# A temporary home and XDG folders: drive C: is $HOME.
export HOME=$work/home XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"

# A small disc: the installer, a product of a few files, and its script in
# code page 932 with CR LF line ends.
disc=$work/disc
mkdir -p "$disc/data"
cp "$setup" "$disc/setup"
printf 'game\n' >"$disc/felohop"
for n in 1 2 3; do head -c $((n * 1000)) /dev/zero >"$disc/data/part$n.bin"; done
iconv -f UTF-8 -t CP932 <<'INI' | sed 's/$/\r/' >"$disc/setup.ini"
[SETUP]
TITLE=フェロホップ
GROUP=フェロホップ
DIR=C:\Games\Felohop
UNINSTALL=UNINST.INI
SIZE=1
COPY1=felohop,$
COPY2=data\*.*,$\data
START1=felohop,フェロホップ
CFGNAME=$\felohop.INI
CFG1=[FELOHOP]
CFG2=HISCORE=0
REMOVE1=$\data
REMOVE2=$
INI

# Waits up to 10 s for the program to end and puts its exit status in $rc.
wait_exit() {
  wait_until process_gone "$1" || fail "the program did not end"
  rc=0
  wait "$1" || rc=$?
  if sanitizer_report "$work/stderr"; then fail "a sanitizer reported a fault"; fi
}
main_window() { wait_active_window FelohopSetupMain || fail "no main dialog"; }
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }
# The folder browser: FLTK's chooser, modal over the main dialog.
open_browser() {
  click "$1" 497 100  # 参照...
  wait_active_window FelohopSetupBrowser >/dev/null || fail "the folder browser did not open"
}
installed_in() {
  [ -f "$1/felohop" ] && [ -f "$1/data/part3.bin" ] && [ -f "$1/UNINST.INI" ] &&
    printf '[FELOHOP]\r\nHISCORE=0\r\n' | cmp -s - "$1/felohop.INI"
}

# 1. The proposed folder, the browser cancelled, a typed folder that does not
#    exist yet (Alt+F, then Enter for the start button), "y" to create it.
"$disc/setup" "--log=$work/setup.log" 2>>"$work/stderr" &
pid=$!
children+=("$pid")
main=$(main_window)
shot 1-main
open_browser "$main"
shot 2-folder-browser
xdotool key Escape
wait_until is_active "$main" || fail "the main dialog did not come back after the browser"
xdotool key Tab alt+f ctrl+a
xdotool type --delay 20 'C:\Games\Felohop2'
xdotool key Return
wait_active_window FelohopSetupBox >/dev/null || fail "no question about the missing folder"
shot 3-create-folder-question
xdotool key y
wait_active_window FelohopSetupMessage >/dev/null || fail "no end-of-install message"
shot 4-install-done
xdotool key Return
wait_exit "$pid"
[ "$rc" = 0 ] || fail "setup did not report a finished install (exit status $rc)"
dest=$HOME/Games/Felohop2
installed_in "$dest" || fail "the product is not in $dest"
[ ! -e "$HOME/Games/Felohop" ] || fail "the cancelled browser changed the folder"

# 2. A folder chosen in the browser replaces the box's text; it exists, so
#    the start button installs without a question.
picked=$HOME/Picked
mkdir -p "$picked"
"$disc/setup" "--log=$work/setup.log" 2>>"$work/stderr" &
pid=$!
children+=("$pid")
main=$(main_window)
open_browser "$main"
xdotool key ctrl+a
xdotool type --delay 20 "$picked"
xdotool key Return  # goes into the folder
xdotool key Return  # chooses it
wait_until is_active "$main" || fail "the main dialog did not come back after choosing"
click "$main" 413 168  # 開始
wait_active_window FelohopSetupMessage >/dev/null || fail "no end-of-install message"
xdotool key Return
wait_exit "$pid"
[ "$rc" = 0 ] || fail "setup into the chosen folder did not finish (exit status $rc)"
installed_in "$picked" || fail "the product is not in the chosen folder"

# 3. Cancel: Esc answers No and the dialog stays; "y" ends the program.
"$disc/setup" "--log=$work/setup.log" 2>>"$work/stderr" &
pid=$!
children+=("$pid")
main=$(main_window)
click "$main" 497 168  # 中止
wait_active_window FelohopSetupBox >/dev/null || fail "no question on cancel"
shot 5-cancel-question
xdotool key Escape
wait_until is_active "$main" || fail "the main dialog did not stay after No"
click "$main" 497 168
wait_active_window FelohopSetupBox >/dev/null || fail "no question on the second cancel"
xdotool key y
wait_exit "$pid"
[ "$rc" = 1 ] || fail "a cancelled setup reported success (exit status $rc)"

# 4. Uninstall with the copied uninstaller: its message, then nothing left.
record=$dest/UNINST.INI
uninstaller=$XDG_DATA_HOME/setup-uninstall/zeradiz2
[ -x "$uninstaller" ] || fail "no uninstaller"
"$uninstaller" "$record" "--log=$work/setup.log" 2>>"$work/stderr" &
pid=$!
children+=("$pid")
wait_active_window FelohopSetupMessage >/dev/null || fail "no end-of-uninstall message"
shot 6-uninstall-done
xdotool key Return
wait_exit "$pid"
[ "$rc" = 0 ] || fail "the uninstall did not finish (exit status $rc)"
[ ! -e "$dest" ] || fail "the install folder was left behind"
if sanitizer_report "$work/stderr"; then fail "a sanitizer reported a fault"; fi
echo "click-through install and uninstall passed"
