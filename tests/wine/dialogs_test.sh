#!/usr/bin/env bash
# One interactive run of setup.exe's dialogs under Xvfb with openbox, in a
# Japanese locale, driven with xdotool; a screenshot of each step goes to
# SCREENSHOT_FOLDER for a person to look at. It checks what a script can:
# that each window appears with its Japanese caption, and that the install
# driven through the dialogs ends with the product installed.
#
#   tests/wine/dialogs_test.sh DISC SCREENSHOT_FOLDER
#
# DISC is the disc folder, or the disc image (felohop.iso), which is then
# mounted read-only as a player's CD-ROM is.
set -euo pipefail
disc=$(realpath "$1")
shots=$2
here=$(dirname "$0")
mkdir -p "$shots"
shots=$(realpath "$shots")
# shellcheck source=wine_env.sh
source "$here/wine_env.sh"

# Xvfb picks a display number no other server uses (other checks may run
# their own at the same time) and writes it to the file.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
# shellcheck source=../../installer/tests/disc_mount.sh
source "$here/../../installer/tests/disc_mount.sh"
cleanup() {
  wine_stop
  # Only what this script started: "kill 0" would end its callers too.
  for pid in $wm $xvfb; do kill "$pid" 2>/dev/null || true; done
  unmount_disc "$work/cdrom" || true
  mountpoint -q "$work/cdrom" || rm -rf "$work"
}
wm=""
trap cleanup EXIT
x_ready() {
  [ -s "$work/display" ] && DISPLAY=:$(head -n1 "$work/display") && export DISPLAY &&
    xdpyinfo >/dev/null 2>&1
}
for _ in $(seq 200); do x_ready && break; sleep 0.1; done
x_ready || { echo "dialogs_test: Xvfb did not start" >&2; exit 1; }
openbox >/dev/null 2>&1 &
wm=$!

if [ -f "$disc" ]; then
  mkdir -p "$work/cdrom"
  mount_disc "$disc" "$work/cdrom" any || fail "cannot mount the disc image: $mount_failure"
  disc=$work/cdrom
fi
wine_start
ln -s "$disc" "$WINEPREFIX/dosdevices/d:"
"$wine" reg add 'HKLM\Software\Wine\Drives' /v 'd:' /d cdrom /f >/dev/null
# The dialogs ask for "ＭＳ Ｐゴシック"; here the IPA font stands in for it.
"$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'ＭＳ Ｐゴシック' /d 'IPAPGothic' /f >/dev/null
"$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'MS Shell Dlg' /d 'IPAPGothic' /f >/dev/null
wine_stop

# wait_window NAME: the id of the visible window so named (waits up to 30 s).
wait_window() {
  local id
  for _ in $(seq 300); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 || true)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  fail "no window \"$1\""
}
# shot NAME: the whole screen, once the windows have painted.
shot() {
  sleep "${2:-1}"
  import -window root "$shots/$1.png"
  echo "screenshot $shots/$1.png"
}
press() {
  xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
  xdotool key --clearmodifiers "$2"
}

# width ID: the width of a window in pixels.
width() { xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p'; }

title=フェロホップ
"$wine" 'D:\setup.exe' '--log=C:\setup-log.txt' &
setup=$!

wait_window "$title セットアップ" >/dev/null
shot 1-main-dialog 3
# The main dialog and the backdrop share their caption; the backdrop fills the screen.
main="" backdrop=""
for id in $(xdotool search --onlyvisible --name "$title セットアップ"); do
  if [ "$(width "$id")" -ge 800 ]; then backdrop=$id; else main=$id; fi
done
if [ -z "$main" ] || [ -z "$backdrop" ]; then fail "no main dialog and backdrop"; fi

# stacked_above UPPER LOWER: UPPER lies above LOWER in the window manager's
# stacking order (_NET_CLIENT_LIST_STACKING lists the windows bottom up).
stacked_above() {
  local order
  order=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //' | tr ',' '\n' | tr -d ' ')
  [ "$(grep -nx "$(printf '0x%x' "$1")" <<<"$order" | cut -d: -f1)" -gt \
    "$(grep -nx "$(printf '0x%x' "$2")" <<<"$order" | cut -d: -f1)" ]
}

# A click on the backdrop puts the main dialog back on top and gives it the
# keyboard: the keys of the next step reach its folder box with no other
# activation, and a drive root is refused with the error box.
xdotool mousemove --window "$backdrop" 900 600 click 1
for _ in $(seq 50); do
  if stacked_above "$main" "$backdrop"; then break; fi
  sleep 0.1
done
stacked_above "$main" "$backdrop" || fail "a click on the backdrop left the main dialog below it"
xdotool key --clearmodifiers alt+f
xdotool key --clearmodifiers ctrl+a BackSpace
xdotool type --delay 20 "C:\\"
xdotool key Return
error=""
for _ in $(seq 100); do
  error=$(xdotool search --onlyvisible --name "ｴﾗｰ" 2>/dev/null | head -n1 || true)
  if [ -n "$error" ]; then break; fi
  sleep 0.1
done
[ -n "$error" ] || fail "after a click on the backdrop the keys did not reach the main dialog"
shot 2-error-box
press "$error" Return

# The folder browser of "参照...", cancelled.
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
xdotool key --clearmodifiers Tab
xdotool key --clearmodifiers alt+f Tab space
browser=$(wait_window "参照")
shot 3-folder-browser
press "$browser" Escape

# Enter starts the run; the missing folder is made after the question.
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
xdotool key --clearmodifiers alt+f
xdotool key --clearmodifiers ctrl+a BackSpace
xdotool type --delay 20 'C:\Games\Felohop'
xdotool key Return
confirm=$(wait_window "確認")
shot 4-confirm-box
press "$confirm" Return

# The copy is quick: catch the copy dialog while it is there, if it is seen.
for _ in $(seq 100); do
  if xdotool search --onlyvisible --name "ファイルのコピー" >/dev/null 2>&1; then
    shot 5-copy-dialog 0.3
    break
  fi
  sleep 0.02
done
done_box=$(wait_window "^インストール$")
shot 6-install-done
press "$done_box" Return

set +e
wait "$setup"
rc=$?
set -e
"$wineserver" -w
echo "--- log"; cat "$(win_path 'C:\setup-log.txt')" || true
[ $rc -eq 0 ] || fail "setup.exe ended with $rc"
[ -f "$(win_path 'C:\Games\Felohop\felohop.exe')" ] || fail "the game was not installed"
echo "dialogs_test: the install through the dialogs passed; screenshots in $shots"
