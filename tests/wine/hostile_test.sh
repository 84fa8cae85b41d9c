#!/usr/bin/env bash
# What the user's own links, an edited record and a script may make the
# installer do under Windows' rules: the real setup.exe and zeradiz2.exe
# under Wine, with a small disc of its own in C:\disc and one product per
# case.
#   1. Links made on the Linux side of the prefix (Wine's mklink makes none)
#      inside the install: the configuration file, the shortcut and the
#      record each a link to a file elsewhere, a REMOVE folder a link to an
#      empty folder elsewhere. Under Wine a link to a file looks like a plain
#      file and deleting it deletes what it points at: the uninstall deletes
#      none of those, says so and ends with a failure.
#   2. Lines added to the record naming two registry trees, a file outside
#      and a share: refused, all stay, the share is logged as a share.
#   3. A read-only record: the uninstall fails and keeps the uninstall
#      entry; once the record may be written, the same command finishes.
#   4. A configuration file in the Windows folder: refused where it would
#      replace win.ini; where the install wrote it, the uninstall removes it.
#
#   tests/wine/hostile_test.sh SETUP_EXE
set -euo pipefail
setup_exe=$(realpath "$1")
here=$(dirname "$0")
# shellcheck source=wine_env.sh
source "$here/wine_env.sh"
trap 'wine_stop; rm -rf "$work"' EXIT
wine_start

disc=$(win_path 'C:\disc')
mkdir -p "$disc/data"
cp "$setup_exe" "$disc/setup.exe"
printf 'MZ not a game' >"$disc/game.exe"
printf 'a' >"$disc/data/a.bmp"
canary=$(win_path 'C:\canary')
mkdir -p "$canary/empty"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'

# script TITLE [LINE...]: the disc's setup.ini for the product TITLE, which
# installs into C:\Games\TITLE; the lines are added at the end.
script() {
  local title=$1 line
  shift
  {
    printf '[SETUP]\r\nTITLE=%s\r\nGROUP=Hostile\r\nDIR=C:\\Games\\%s\r\nUNINSTALL=UNINST.INI\r\n' \
      "$title" "$title"
    printf 'COPY1=game.exe,$\r\nCOPY2=data\\*.*,$\\data\r\nSTART1=game.exe,%s\r\n' "$title"
    printf 'REMOVE1=$\\data\r\nREMOVE2=$\r\n'
    for line in "$@"; do printf '%s\r\n' "$line"; done
  } >"$disc/setup.ini"
}

# run PROGRAM [ARGUMENT...]: runs it unattended; its exit status in $rc,
# its log in $work/said.
log=$(win_path 'C:\log.txt')
run() {
  rm -f "$log"
  set +e
  "$wine" "$@" '--log=C:\log.txt' /S
  rc=$?
  set -e
  "$wineserver" -w
  cp "$log" "$work/said" 2>/dev/null || : >"$work/said"
}
install() {
  script "$@"
  run 'C:\disc\setup.exe'
  [ $rc -eq 0 ] || { cat "$work/said" >&2; fail "installing $1 ended with $rc"; }
}
uninstall() { run 'C:\windows\zeradiz2.exe' "C:\\Games\\$1\\UNINST.INI"; }
has_key() { "$wine" reg query "$1" >/dev/null 2>&1; }
said() { grep -qF -- "$1" "$work/said" || { cat "$work/said" >&2; fail "the log does not say $1"; }; }

# --- 1. links inside the install ---
install Links 'CFGNAME=$\felohop.INI' 'CFG1=[FELOHOP]'
dest=$(win_path 'C:\Games\Links')
programs=$(find "$WINEPREFIX/drive_c/users" -type d -path '*Start Menu/Programs' | head -n1)
shortcut=$programs/Hostile/Links/Links.lnk
[ -f "$shortcut" ] || fail "no shortcut $shortcut"
printf 'canary score' >"$canary/score.ini"
printf 'canary shortcut' >"$canary/shortcut.lnk"
cp "$dest/UNINST.INI" "$canary/UNINST.INI"
ln -sf "$canary/score.ini" "$dest/felohop.INI"
ln -sf "$canary/shortcut.lnk" "$shortcut"
ln -sf "$canary/UNINST.INI" "$dest/UNINST.INI"
rm -r "$dest/data"
ln -s "$canary/empty" "$dest/data"
uninstall Links
[ $rc -ne 0 ] || { cat "$work/said" >&2; fail "an uninstall that met links ended with 0"; }
[ "$(cat "$canary/score.ini")" = 'canary score' ] || fail "the file the configuration link points at went"
[ "$(cat "$canary/shortcut.lnk")" = 'canary shortcut' ] || fail "the file the shortcut link points at went"
[ -s "$canary/UNINST.INI" ] || fail "the file the record link points at went"
[ -d "$canary/empty" ] || fail "the folder the REMOVE link points at went"
[ ! -e "$dest/game.exe" ] || fail "the product's own file stayed"
said 'left alone'
echo "links: nothing they point at went (exit $rc)"

# --- 2. an edited record ---
install Edited
"$wine" reg add 'HKCU\Software\Canary' /f >/dev/null
"$wine" reg add 'HKLM\Software\Canary2' /f >/dev/null
printf 'mine' >"$(win_path 'C:\canary\mine.txt')"
printf 'REG1=HKEY_CURRENT_USER\\Software\\Canary\r\nREG2=HKEY_LOCAL_MACHINE\\SOFTWARE\\Canary2,x\r\n' \
  >>"$(win_path 'C:\Games\Edited\UNINST.INI')"
printf 'COPY3=C:\\canary\\mine.txt\r\nCOPY4=\\\\localhost\\C$\\canary\\mine.txt\r\n' \
  >>"$(win_path 'C:\Games\Edited\UNINST.INI')"
uninstall Edited
[ $rc -ne 0 ] || fail "an edited record's uninstall ended with 0"
has_key 'HKCU\Software\Canary' || fail "an edited record deleted HKCU\\Software\\Canary"
has_key 'HKLM\Software\Canary2' || fail "an edited record deleted HKLM\\Software\\Canary2"
[ -f "$(win_path 'C:\canary\mine.txt')" ] || fail "an edited record deleted a file outside"
said 'アンインストール情報がインストール時のものと一致しません'
said 'left alone, outside the install folder: \\localhost\C$\canary\mine.txt'
echo "edited record: its registry lines and entries outside refused (exit $rc)"

# --- 3. a read-only record ---
install ReadOnly
record=$(win_path 'C:\Games\ReadOnly\UNINST.INI')
chmod a-w "$record"
uninstall ReadOnly
[ $rc -ne 0 ] || fail "an uninstall that could not delete its record ended with 0"
[ -f "$record" ] || fail "the read-only record went"
has_key "$uninstall_key\\ReadOnly" || fail "the uninstall entry went while its record stays"
chmod u+w "$record"
uninstall ReadOnly
[ $rc -eq 0 ] || { cat "$work/said" >&2; fail "the uninstall run again ended with $rc"; }
[ ! -e "$(win_path 'C:\Games\ReadOnly')" ] || fail "the product's folder stayed"
! has_key "$uninstall_key\\ReadOnly" || fail "the uninstall entry stayed"
echo "read-only record: the entry stayed until the uninstall could finish"

# --- 4. a configuration file in the Windows folder ---
win_ini=$(win_path 'C:\windows\win.ini')
cp "$win_ini" "$work/win.ini"
script WinIni 'CFGNAME=#:\windows\win.ini' 'CFG1=[FELOHOP]'
run 'C:\disc\setup.exe'
[ $rc -ne 0 ] || fail "a configuration file over win.ini was installed"
cmp -s "$win_ini" "$work/win.ini" || fail "win.ini was changed"
[ ! -e "$(win_path 'C:\Games\WinIni')" ] || fail "an install refused at its checks wrote files"
said '既にあるファイルは上書きできません'
install Config 'CFGNAME=#:\windows\felohop-config.ini' 'CFG1=[FELOHOP]'
[ -f "$(win_path 'C:\windows\felohop-config.ini')" ] || fail "no configuration file in the Windows folder"
uninstall Config
[ $rc -eq 0 ] || { cat "$work/said" >&2; fail "the uninstall ended with $rc"; }
[ ! -e "$(win_path 'C:\windows\felohop-config.ini')" ] || fail "the configuration file stayed"
cmp -s "$win_ini" "$work/win.ini" || fail "win.ini was changed"
echo "hostile_test: links, an edited record, a read-only record and the Windows folder under Wine passed"
