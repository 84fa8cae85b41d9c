#!/usr/bin/env bash
# Installs the Windows disc unattended into a fresh Wine prefix, checks the
# files, the registry (wine reg export), Wine's list of installed programs and
# the Start-menu entry with its Linux menu entry made by Wine's bridge, then
# uninstalls through the entry's UninstallString and checks that everything
# the install made is gone: once from the disc as drive D:, once from a copy
# of it in a folder of C:.
#
#   tests/wine/install_test.sh DISC_FOLDER
set -euo pipefail
disc=$(realpath "$1")
here=$(dirname "$0")
# shellcheck source=wine_env.sh
source "$here/wine_env.sh"
trap 'wine_stop; rm -rf "$work"' EXIT

wine_start
# The disc is a CD-ROM in drive D:.
ln -s "$disc" "$WINEPREFIX/dosdevices/d:"
"$wine" reg add 'HKLM\Software\Wine\Drives' /v 'd:' /d cdrom /f >/dev/null
wine_stop

title=フェロホップ
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'

# Wine writes console text in the locale's code page: 932 for Japanese.
uninstaller_list() {
  "$wine" uninstaller --list 2>/dev/null | iconv -f "$wine_console_charset" -t UTF-8 || true
}

# install_and_uninstall SETUP DEST: installs with SETUP (a Windows path)
# into DEST, checks everything the install made, then uninstalls through the
# entry's UninstallString and checks that it all went.
install_and_uninstall() {
  local setup=$1 dest=$2 dest_unix rc
  dest_unix=$(win_path "$dest")
  echo "=== $setup into $dest"
  # --- the install: the Windows spellings /S and /D= (with spaces, last) ---
  rm -f "$(win_path 'C:\setup-log.txt')"
  set +e
  "$wine" "$setup" '--log=C:\setup-log.txt' /S "/D=$dest"
  rc=$?
  set -e
  "$wineserver" -w
  echo "--- install log"; cat "$(win_path 'C:\setup-log.txt')" || true
  [ $rc -eq 0 ] || fail "$setup /S ended with $rc"

  for f in felohop.exe SDL2.dll SDL2_mixer.dll SDL2_image.dll; do
    cmp -s "$disc/$f" "$dest_unix/$f" || fail "$f was not copied"
  done
  local d name n_disc n_dest
  for d in "$disc"/assets/*/; do
    name=$(basename "$d")
    n_disc=$(find "$d" -type f | wc -l)
    n_dest=$(find "$dest_unix/assets/$name" -type f | wc -l)
    [ "$n_disc" -eq "$n_dest" ] || fail "assets/$name: $n_dest files of $n_disc"
  done
  printf '[FELOHOP]\r\nHISCORE=0\r\n' | cmp -s - "$dest_unix/felohop.INI" ||
    fail "the configuration file differs"
  local record
  record=$(iconv -f CP932 -t UTF-8 "$dest_unix/UNINST.INI") || fail "no record in code page 932"
  grep -q "^TITLE=$title" <<<"$record" || fail "record without its title"
  grep -qF "COPY1=$dest\\felohop.exe" <<<"$record" || fail "record without files"
  cmp -s "$disc/setup.exe" "$WINEPREFIX/drive_c/windows/zeradiz2.exe" ||
    fail "the uninstaller is not a copy of setup.exe"

  # --- the registry ---
  "$wine" reg export "$uninstall_key" "C:\\uninstall.reg" /y >/dev/null
  local reg entry expected
  reg=$(iconv -f UTF-16LE -t UTF-8 "$(win_path 'C:\uninstall.reg')" | tr -d '\r')
  entry=$(awk -v key="[HKEY_LOCAL_MACHINE\\\\Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\$title]" \
    'tolower($0) == tolower(key) {on=1; next} /^\[/ {on=0} on' <<<"$reg")
  echo "--- uninstall entry"; echo "$entry"
  grep -qx "\"DisplayName\"=\"$title\"" <<<"$entry" || fail "no DisplayName"
  expected="\"UninstallString\"=\"C:\\\\windows\\\\zeradiz2.exe \\\"${dest//\\/\\\\}\\\\UNINST.INI\\\"\""
  grep -qxF "$expected" <<<"$entry" || fail "UninstallString differs"
  uninstaller_list >"$work/list.txt"
  echo "--- wine uninstaller --list"; cat "$work/list.txt"
  grep -q "$title" "$work/list.txt" || fail "the uninstaller list lacks $title"

  # --- the Start menu and its Linux menu entry ---
  local programs link desktop
  programs=$(find "$WINEPREFIX/drive_c/users" -type d -path '*Start Menu/Programs' | head -n1)
  link="$programs/$title/$title/$title.lnk"
  [ -f "$link" ] || fail "no shortcut $link"
  desktop=$(find "$XDG_DATA_HOME/applications" -name '*.desktop' 2>/dev/null | grep -F "$title" | head -n1 || true)
  [ -n "$desktop" ] || fail "Wine's menu bridge made no Linux menu entry"
  echo "--- Linux menu entry $desktop"; cat "$desktop"
  grep -q '^Exec=.*wine' "$desktop" || fail "the menu entry does not start Wine"

  # --- the uninstall, through the entry's UninstallString ---
  local uninstall program argument
  uninstall=$(sed -n 's/^"UninstallString"="\(.*\)"$/\1/p' <<<"$entry" | sed 's/\\\\/\\/g; s/\\"/"/g')
  program=${uninstall%% \"*}
  argument=${uninstall#* \"}
  argument=${argument%\"}
  set +e
  "$wine" "$program" "$argument" /S
  rc=$?
  set -e
  "$wineserver" -w
  [ $rc -eq 0 ] || fail "the uninstall ended with $rc"

  [ ! -e "$dest_unix" ] || { find "$dest_unix"; fail "the product's folder is still there"; }
  [ ! -e "$programs/$title" ] || fail "the Start-menu group is still there"
  if "$wine" reg query "$uninstall_key\\$title" >/dev/null 2>&1; then
    fail "the uninstall entry is still there"
  fi
  uninstaller_list >"$work/list.txt"
  ! grep -q "$title" "$work/list.txt" || fail "the uninstaller list still shows $title"
  [ -f "$WINEPREFIX/drive_c/windows/zeradiz2.exe" ] || fail "the uninstaller itself went"
}

# The disc in its drive: setup.exe at the top of D:.
install_and_uninstall 'D:\setup.exe' 'C:\Program Files\Felo Hop'
# The same disc copied into a folder, as an unzipped disc is: setup.exe is
# not at the top of its drive, and the script's "\" is setup.exe's folder.
cp -r "$disc" "$WINEPREFIX/drive_c/felohop-disc"
install_and_uninstall 'C:\felohop-disc\setup.exe' 'C:\Games\Felohop'
echo "install_test: install and uninstall under Wine, from a drive and from a folder, passed"
