#!/usr/bin/env bash
# The disc image under Wine as a Windows player meets it: felohop.iso mounted
# read-only and mapped as the CD-ROM drive D: (Wine's drive type "cdrom").
#
#   tests/wine/disc_test.sh IMAGE [SCREENSHOT_FOLDER]
#
# - What Windows reads of the image (Joliet): setup.exe, setup.ini,
#   AUTORUN.INF, DIRECTX\DXSETUP.EXE and a file for every COPY line of
#   setup.ini, matched without regard to case; no Linux files.
# - D: is a CD-ROM (GetDriveType through Wine's WMI) and is refused as a
#   destination with the installer's message.
# - D:\setup.exe /S installs with the default source "\" (the top of D:);
#   no installed file keeps the disc's read-only attribute.
# - The installed felohop.exe plays 300 ticks and writes its best score
#   beside itself; an install over it, then the uninstall through the
#   entry's UninstallString, leaves nothing of the product.
# - With no DDRAW.DLL (DirectX 0), the dialogs on a virtual display ask for
#   DirectX; Yes starts D:\DIRECTX\DXSETUP.EXE from the disc, and setup
#   ends without installing.
set -euo pipefail
image=$(realpath "$1")
shots=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=wine_env.sh
source "$here/wine_env.sh"
# shellcheck source=../../installer/tests/disc_mount.sh
source "$here/../../installer/tests/disc_mount.sh"
cdrom=$work/cdrom
mkdir -p "$cdrom"
xvfb="" wm=""
cleanup() {
  wine_stop
  # Only what this script started: "kill 0" would end its callers too.
  for pid in $wm $xvfb; do kill "$pid" 2>/dev/null || true; done
  unmount_disc "$cdrom" || true
  mountpoint -q "$cdrom" || rm -rf "$work"
}
trap cleanup EXIT

# --- what Windows reads: the Joliet tree ---
xorriso -no_rc -read_fs norock -indev "$image" -find / -type f -exec lsdl -- 2>/dev/null |
  sed -n "s/.* '\/\(.*\)'$/\1/p" >"$work/joliet"
for f in setup.exe setup.ini AUTORUN.INF DIRECTX/DXSETUP.EXE felohop.exe; do
  grep -qixF "$f" "$work/joliet" || { cat "$work/joliet" >&2; fail "Windows does not see $f on the disc"; }
done
! grep -qi '^linux/' "$work/joliet" || fail "the Linux files are in the Windows view of the disc"
xorriso -no_rc -read_fs norock -indev "$image" -osirrox on -extract /setup.ini "$work/setup.ini" \
  >/dev/null 2>&1 || fail "no setup.ini to read"
# Each COPY source as a pattern: "\" a folder, "*" and "?" wildcards, any case.
while IFS= read -r source; do
  pattern=$(sed 's/\\/\//g; s/[.]/[.]/g; s/[*]/[^\/]*/g; s/?/[^\/]/g' <<<"$source")
  grep -qiE "^$pattern\$" "$work/joliet" || fail "setup.ini copies $source, which Windows does not see"
done < <(tr -d '\r' <"$work/setup.ini" | sed -n 's/^COPY[0-9]*=\([^,]*\),.*/\1/p')

# --- the image as CD-ROM drive D: ---
mount_disc "$image" "$cdrom" any || fail "cannot mount the disc image: $mount_failure"
echo "disc image mounted read-only ($mounted_kind) at $cdrom"
wine_start
ln -s "$cdrom" "$WINEPREFIX/dosdevices/d:"
"$wine" reg add 'HKLM\Software\Wine\Drives' /v 'd:' /d cdrom /f >/dev/null
wine_stop
"$wine" wmic logicaldisk get DeviceID,DriveType 2>/dev/null | iconv -f UTF-16LE -t UTF-8 |
  tr -d '\r' >"$work/drives"
grep -qE '^D: +5 *$' "$work/drives" || { cat "$work/drives" >&2; fail "D: is not a CD-ROM (5)"; }

run_setup() {
  set +e
  "$wine" 'D:\setup.exe' '--log=C:\setup-log.txt' "$@"
  rc=$?
  set -e
  "$wineserver" -w
}
log=$(win_path 'C:\setup-log.txt')

# The disc refused as a destination.
run_setup /S '/D=D:\Felohop'
[ $rc -ne 0 ] || fail "installing onto the CD-ROM succeeded"
grep -q "ハードディスク以外のドライブにはインストールできません" "$log" ||
  { cat "$log" >&2; fail "the CD-ROM was not refused as not a hard disk"; }
rm -f "$log"

dest='C:\Games\Felohop'
dest_unix=$(win_path "$dest")
installed() {
  cmp -s "$cdrom/felohop.exe" "$dest_unix/felohop.exe" || fail "felohop.exe was not installed"
  local f n=0
  while IFS= read -r -d '' f; do
    cmp -s "$f" "$dest_unix/${f#"$cdrom/"}" || fail "${f#"$cdrom/"} was not installed"
    n=$((n + 1))
  done < <(find "$cdrom/assets" -type f -print0)
  [ "$n" -gt 0 ] || fail "the disc has no assets"
  # Wine shows a file without write bits as read-only.
  local locked
  locked=$(find "$dest_unix" ! -perm -u+w)
  [ -z "$locked" ] || fail "installed read-only: $locked"
}

run_setup /S "/D=$dest"
[ $rc -eq 0 ] || { cat "$log" >&2; fail "D:\\setup.exe /S ended with $rc"; }
installed

# The installed game from its folder: 300 ticks of a game that pops balloons
# in that time (seed 2024 does), then its best score beside it.
(
  cd "$dest_unix"
  export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
  "$wine" "$dest\\felohop.exe" --headless --frames 300 --autoplay --seed 2024
) || fail "the installed felohop.exe ended with $?"
"$wineserver" -w
hiscore=$(tr -d '\r' <"$dest_unix/felohop.INI" | sed -n 's/^HISCORE=\([0-9]*\)$/\1/p')
[ "${hiscore:-0}" -gt 0 ] || fail "the game wrote no best score beside itself"

run_setup /S "/D=$dest"
[ $rc -eq 0 ] || { cat "$log" >&2; fail "installing again over the install ended with $rc"; }
installed

# The uninstall, as Windows' list of programs starts it.
"$wine" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\フェロホップ' \
  /v UninstallString 2>/dev/null | iconv -f "$wine_console_charset" -t UTF-8 | tr -d '\r' >"$work/entry"
uninstall=$(sed -n 's/.*REG_SZ *//p' "$work/entry")
[ -n "$uninstall" ] || { cat "$work/entry" >&2; fail "no UninstallString"; }
record=${uninstall#* \"}
set +e
"$wine" "${uninstall%% \"*}" "${record%\"}" /S
rc=$?
set -e
"$wineserver" -w
[ $rc -eq 0 ] || fail "the uninstall ended with $rc"
[ ! -e "$dest_unix" ] || { find "$dest_unix" >&2; fail "the product's folder is still there"; }

# --- the DirectX offer, through the dialogs ---
# Without DDRAW.DLL the system's DirectX reads as 0, below the script's 7.
# Wine starts again on the virtual display.
wine_stop
rm -f "$WINEPREFIX/drive_c/windows/system32/ddraw.dll"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
x_ready() {
  [ -s "$work/display" ] && DISPLAY=:$(head -n1 "$work/display") && export DISPLAY &&
    xdpyinfo >/dev/null 2>&1
}
for _ in $(seq 200); do x_ready && break; sleep 0.1; done
x_ready || fail "Xvfb did not start"
openbox >/dev/null 2>&1 &
wm=$!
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
press() {
  xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
  xdotool key --clearmodifiers "$2"
}
"$wine" 'D:\setup.exe' '--log=C:\setup-log.txt' &
setup=$!
# gone ID: the window is no longer shown.
gone() { ! xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }
main=$(wait_window "フェロホップ セットアップ")
# The proposed folder; it is missing, so Enter brings the folder question first.
sleep 1
press "$main" Return
folder_question=$(wait_window "確認")
press "$folder_question" Return
for _ in $(seq 100); do gone "$folder_question" && break; sleep 0.1; done
question=$(wait_window "確認")
[ "$question" != "$folder_question" ] || fail "the folder question stayed"
sleep 0.5
[ -n "$shots" ] && mkdir -p "$shots" && import -window root "$shots/directx-question.png"
press "$question" Return
dxsetup=$(wait_window "DirectX セットアップ")
pid=$(xdotool getwindowpid "$dxsetup")
tr '\0' ' ' <"/proc/$pid/cmdline" | grep -qiF 'D:\DIRECTX\DXSETUP.EXE' ||
  fail "the DirectX setup did not start from the disc: $(tr '\0' ' ' <"/proc/$pid/cmdline")"
[ -n "$shots" ] && import -window root "$shots/directx-stand-in.png"
press "$dxsetup" Return
set +e
wait "$setup"
rc=$?
set -e
"$wineserver" -w
[ $rc -ne 0 ] || fail "setup reported an install after sending the player to DirectX"
[ ! -e "$dest_unix/felohop.exe" ] || fail "setup installed although DirectX was missing"
echo "disc_test: the disc image as CD-ROM D: ($mounted_kind mount) passed"
