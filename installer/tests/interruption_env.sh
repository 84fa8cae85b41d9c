# shellcheck shell=bash
# Sourced by the checks that stop or starve the real `setup` and `zeradiz2`
# (installer/tests/full_disk_test.sh, scripts/installer-sweep.sh): a small
# disc around a built `setup`, a home folder with another product installed
# and a canary tree, and the tests of what a run left behind.
#
# Every function works on the home folder $HOME it is given; nothing here
# touches the caller's own home.

# The product of the fixture disc, as its script names it.
product=フェロホップ

# make_disc DISC SETUP: a disc folder with a copy of SETUP, a game, assets in
# two folders, registry lines, a shortcut, a configuration file and folders
# to remove. The bytes are fixed, so that every run makes the same calls.
make_disc() {
  local disc=$1 setup=$2
  mkdir -p "$disc/assets/bg"
  cp "$setup" "$disc/setup"
  head -c 65536 /dev/zero | tr '\0' 'g' >"$disc/felohop"
  chmod 755 "$disc/felohop"
  printf 'wave' >"$disc/assets/a.wav"
  head -c 5000 /dev/zero | tr '\0' 'p' >"$disc/assets/b.png"
  printf 'bg' >"$disc/assets/bg/c.png"
  iconv -f UTF-8 -t CP932 >"$disc/setup.ini" <<EOF
[SETUP]
TITLE=$product
GROUP=$product
DIR=C:\\Games\\Felohop
UNINSTALL=UNINST.INI
COPY1=felohop,\$
COPY2=assets\\*.*,\$\\assets
COPY3=assets\\bg\\*.*,\$\\assets\\bg
REG1=open,HKEY_CURRENT_USER\\Software\\Felohop
REG2=string,Folder,\$
REG3=long,Runs,0
START1=felohop,$product
CFGNAME=\$\\felohop.INI
CFG1=[FELOHOP]
CFG2=HISCORE=0
REMOVE1=\$\\assets\\bg
REMOVE2=\$\\assets
REMOVE3=\$
EOF
}

# make_other_disc DISC SETUP: another product that shares the uninstaller.
make_other_disc() {
  local disc=$1 setup=$2
  mkdir -p "$disc"
  cp "$setup" "$disc/setup"
  printf 'other' >"$disc/other.txt"
  printf '[SETUP]\r\nTITLE=Other\r\nGROUP=Other\r\nDIR=C:\\Games\\Other\r\nUNINSTALL=UNINST.INI\r\nCOPY1=other.txt,$\r\nREG1=open,HKEY_CURRENT_USER\\Software\\Other\r\nSTART1=other.txt,Other\r\nREMOVE1=$\r\n' \
    >"$disc/setup.ini"
}

# use_home HOME: points HOME and the XDG folders at HOME.
use_home() {
  export HOME=$1
  export XDG_DATA_HOME=$HOME/.local/share
  export XDG_CONFIG_HOME=$HOME/.config
  dest=$HOME/Games/Felohop
  record=$dest/UNINST.INI
  uninstaller=$XDG_DATA_HOME/setup-uninstall/zeradiz2
  store=$XDG_CONFIG_HOME/setup-registry
  menu=$XDG_DATA_HOME/applications/$product
}

# make_home HOME OTHER_DISC: a home folder with the canary tree and the
# other product installed.
make_home() {
  use_home "$1"
  mkdir -p "$HOME/Documents" "$HOME/Games" "$XDG_DATA_HOME/applications" "$XDG_CONFIG_HOME"
  printf 'mine' >"$HOME/Documents/letter.txt"
  printf 'mine' >"$HOME/Games/keep.txt"
  printf 'another menu entry' >"$XDG_DATA_HOME/applications/keep.desktop"
  printf 'mine' >"$XDG_DATA_HOME/keep.txt"
  printf 'mine' >"$XDG_CONFIG_HOME/keep.conf"
  ln -s ../Documents "$HOME/Games/documents"
  "$2/setup" --silent 2>/dev/null || { echo "the other product did not install" >&2; return 1; }
}

# canary: one line per entry of $HOME outside what the installer may change
# (the install folder, the product's menu folder, the registry store and the
# uninstaller's folder), with its kind and bytes.
canary() {
  (cd "$HOME" && find . \( -path ./Games/Felohop -o -path "./.local/share/applications/$product" \
    -o -path ./.config/setup-registry -o -path ./.local/share/setup-uninstall \) -prune \
    -o -printf '%p %y %m %l\n' | LC_ALL=C sort)
  (cd "$HOME" && find . \( -path ./Games/Felohop -o -path "./.local/share/applications/$product" \
    -o -path ./.config/setup-registry -o -path ./.local/share/setup-uninstall \) -prune \
    -o -type f -print0 | LC_ALL=C sort -z | xargs -0 -r sha256sum)
}

# store_text: both registry files as one text (empty when there are none).
store_text() { cat "$store"/HKEY_*.reg 2>/dev/null || true; }

# installed DISC: prints why the product is not completely installed from
# DISC (nothing when it is).
installed() {
  local disc=$1 f rel
  while IFS= read -r -d '' f; do
    rel=${f#"$disc/"}
    case $rel in setup | setup.ini) continue ;; esac
    cmp -s "$f" "$dest/$rel" || { echo "$rel not installed"; return; }
  done < <(find "$disc" -type f -print0)
  printf '[FELOHOP]\r\nHISCORE=0\r\n' | cmp -s - "$dest/felohop.INI" || { echo "configuration"; return; }
  [ -f "$record" ] || { echo "no record"; return; }
  local listed expected
  listed=$(iconv -f CP932 -t UTF-8 "$record" 2>/dev/null | grep -c '^COPY[0-9]*=' || true)
  expected=$(( $(find "$disc" -type f | wc -l) - 1 ))  # less setup and setup.ini, plus felohop.INI
  [ "$listed" -eq "$expected" ] || { echo "record lists $listed files, not $expected"; return; }
  if ! cmp -s "$disc/setup" "$uninstaller" || [ ! -x "$uninstaller" ]; then echo "uninstaller"; return; fi
  store_text | grep -qF "Uninstall\\$product]" || { echo "no uninstall entry"; return; }
  store_text | grep -qF "\"UninstallString\"=\"$uninstaller \\\"$record\\\"\"" ||
    { echo "no UninstallString"; return; }
  [ -f "$menu/$product/$product.desktop" ] || { echo "no menu entry"; return; }
}

# removed: prints what is left of the product (nothing when it is gone). An
# empty install folder alone is reported as "empty folder".
removed() {
  [ ! -e "$menu" ] || { echo "menu folder left"; return; }
  ! store_text | grep -qF "Uninstall\\$product]" || { echo "uninstall entry left"; return; }
  ! store_text | grep -qi 'Software\\Felohop]' || { echo "registry key left"; return; }
  if [ -e "$dest" ]; then
    if [ -z "$(ls -A "$dest")" ]; then echo "empty folder"; else echo "files left in $dest"; fi
  fi
}

# other_uninstalls: the other product's uninstall still works with the shared uninstaller.
other_uninstalls() {
  "$uninstaller" --silent "$HOME/Games/Other/UNINST.INI" 2>/dev/null &&
    [ ! -e "$HOME/Games/Other" ] && ! store_text | grep -qF 'Uninstall\Other]'
}
