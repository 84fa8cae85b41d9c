#!/usr/bin/env bash
# Installs the built disc with `setup --silent` into a temporary home, checks
# the files, the record, the registry store and the desktop entry, then
# uninstalls with the copied `zeradiz2 --silent RECORD` and checks what is left.
#   disc_roundtrip_test.sh DISC_DIR
set -euo pipefail

disc=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -x "$disc/setup" ] || fail "no setup in $disc (build the felohop_disc target)"
[ -f "$disc/setup.ini" ] || fail "no setup.ini in $disc"

work=$(mktemp -d /tmp/felohop-disc-test.XXXXXX)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home
export XDG_DATA_HOME=$work/data
export XDG_CONFIG_HOME=$work/config
mkdir -p "$HOME"
dest=$work/home/Games/Felohop
log=$work/setup.log

# The script's own values: decoded from code page 932.
script=$(iconv -f CP932 -t UTF-8 "$disc/setup.ini")
grep -q '^TITLE=フェロホップ' <<<"$script" || fail "setup.ini has no Japanese TITLE"

# A refused folder ends the unattended run with a failure and says why; the
# home folder spelt with "." or ".." is the home folder.
for home_dir in "$HOME" "$HOME/." "$HOME/x/.."; do
  if "$disc/setup" --silent "--dir=$home_dir" 2>"$work/stderr"; then
    fail "installing into C:\ as $home_dir succeeded"
  fi
  grep -q "ドライブの一番上のフォルダにはインストールはできません" "$work/stderr" ||
    fail "the refusal of $home_dir was not written to standard error"
  if [ -e "$dest" ] || [ -e "$HOME/x" ]; then fail "a refused run installed something"; fi
done

# Without a home folder (root from cron or a service) C: would be the
# filesystem's root: both programs refuse, and write nothing anywhere.
for home_value in unset "" relative/home; do
  if [ "$home_value" = unset ]; then run=(env -u HOME); else run=(env "HOME=$home_value"); fi
  if "${run[@]}" "$disc/setup" --silent "--dir=$work/nohome" 2>"$work/stderr"; then
    fail "setup ran with HOME $home_value"
  fi
  grep -q "ホームフォルダがありません" "$work/stderr" || fail "no message for HOME $home_value"
  if [ -e "$work/nohome" ] || [ -e "$XDG_DATA_HOME" ] || [ -e "$XDG_CONFIG_HOME" ]; then
    fail "setup wrote something with HOME $home_value"
  fi
done

"$disc/setup" --silent "--dir=$dest" "--log=$log" 2>"$work/stderr" ||
  { cat "$work/stderr" "$log" >&2; fail "setup --silent exited with $?"; }
grep -q '^finished$' "$log" || fail "the log does not end the run"

# Every file of the disc's product arrived, byte for byte.
if [ -e "$disc/felohop" ]; then
  cmp "$disc/felohop" "$dest/felohop" || fail "game differs"
  [ -x "$dest/felohop" ] || fail "game is not executable"
fi
if [ -d "$disc/assets" ]; then
  while IFS= read -r -d '' f; do
    rel=${f#"$disc/"}
    cmp -s "$f" "$dest/$rel" || fail "$rel was not installed"
  done < <(find "$disc/assets" -type f ! -name '.*' -print0)
fi
printf '[FELOHOP]\r\nHISCORE=0\r\n' | cmp - "$dest/felohop.INI" || fail "configuration file bytes"

# The record: code page 932, with the title, group, files and folders.
record=$dest/UNINST.INI
[ -f "$record" ] || fail "no record"
rec=$(iconv -f CP932 -t UTF-8 "$record") || fail "record is not code page 932"
grep -q "^TITLE=フェロホップ" <<<"$rec" || fail "record TITLE"
grep -q "^GROUP=フェロホップ" <<<"$rec" || fail "record GROUP"
grep -q "^COPY1=$dest/felohop" <<<"$rec" || fail "record COPY1"
grep -q "^REMOVE9=$dest" <<<"$rec" || fail "record REMOVE9"
installed=$(grep -c '^COPY[0-9]*=' <<<"$rec")
expected=$(( $(find "$disc/assets" -type f ! -name '.*' 2>/dev/null | wc -l) + 2 ))
[ "$installed" -eq "$expected" ] || fail "record lists $installed files, expected $expected"

# The registry store holds the uninstall entry.
reg=$XDG_CONFIG_HOME/setup-registry/HKEY_LOCAL_MACHINE.reg
uninstaller=$XDG_DATA_HOME/setup-uninstall/zeradiz2
grep -q '^\[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\フェロホップ\]' "$reg" ||
  fail "no uninstall key"
grep -qF "\"UninstallString\"=\"$uninstaller \\\"$record\\\"\"" "$reg" || fail "UninstallString"
cmp "$disc/setup" "$uninstaller" || fail "uninstaller is not a copy of setup"

# The desktop entry starts the game from the install folder.
entry=$XDG_DATA_HOME/applications/フェロホップ/フェロホップ/フェロホップ.desktop
[ -f "$entry" ] || fail "no desktop entry"
desktop-file-validate "$entry" || fail "desktop entry does not validate"
grep -qx "Exec=\"$dest/felohop\"" "$entry" || fail "Exec line"
grep -qx "Path=$dest" "$entry" || fail "Path line"

# The uninstaller refuses without a home folder too, and removes nothing.
if env -u HOME "$uninstaller" --silent "$record" 2>/dev/null; then fail "zeradiz2 ran without HOME"; fi
if [ ! -f "$record" ] || [ ! -f "$entry" ]; then fail "zeradiz2 without HOME removed something"; fi

# Uninstall with the copied uninstaller, as the entry's UninstallString says.
"$uninstaller" --silent "$record" "--log=$log" 2>"$work/stderr" ||
  { cat "$work/stderr" >&2; fail "zeradiz2 --silent exited with $?"; }
[ ! -s "$work/stderr" ] || { cat "$work/stderr" >&2; fail "uninstall printed messages"; }
[ ! -e "$dest" ] || { find "$dest" >&2; fail "install folder left behind"; }
[ -d "$HOME/Games" ] || fail "the parent of the install folder went too"
[ ! -e "$XDG_DATA_HOME/applications/フェロホップ" ] || fail "menu folder left behind"
[ -d "$XDG_DATA_HOME/applications" ] || fail "the applications folder went too"
! grep -q 'Uninstall\\フェロホップ' "$reg" || fail "uninstall key left behind"
[ -f "$uninstaller" ] || fail "the uninstaller itself is kept"
# Uninstalling again finds no record: a failure, and nothing more goes.
if "$uninstaller" --silent "$record" 2>"$work/stderr"; then fail "a second uninstall succeeded"; fi
grep -q "アンインストール情報が正しくありません" "$work/stderr" || fail "missing record not reported"
echo "disc round trip passed"
