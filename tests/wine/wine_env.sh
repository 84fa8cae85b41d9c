# shellcheck shell=bash
# Sourced by the Wine checks: a throw-away Wine prefix and home below one
# temporary folder (never the user's $HOME), quiet Wine, a Japanese UTF-8
# locale so that Wine's console output and arguments are UTF-8.
#
# After sourcing: $wine, $WINEPREFIX, $work, wine_start (make the prefix),
# wine_stop (end its server), win_path (a Windows path to its Unix place).
wine=${FELOHOP_WINE:-/usr/lib/wine/wine64}
wineserver=${FELOHOP_WINESERVER:-/usr/lib/wine/wineserver64}
[ -x "$wineserver" ] || wineserver=/usr/lib/wine/wineserver
work=$(mktemp -d "${TMPDIR:-/tmp}/felohop-wine-check.XXXXXX")
export WINEPREFIX=$work/prefix
export WINEARCH=win64
export WINEDEBUG=-all
export HOME=$work/home
export XDG_DATA_HOME=$HOME/.local/share
export XDG_CONFIG_HOME=$HOME/.config
export XDG_CACHE_HOME=$HOME/.cache
mkdir -p "$HOME"
# wine_console_charset: the code page of Wine's console text, for the scripts
# that source this file.
# shellcheck disable=SC2034
if locale -a 2>/dev/null | grep -qi '^ja_JP.utf-\?8$'; then
  export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
  wine_console_charset=CP932
else
  export LANG=C.UTF-8 LC_ALL=C.UTF-8
  wine_console_charset=UTF-8
fi
# No Mono or Gecko prompts; the menu bridge (winemenubuilder) stays on.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

wine_start() {
  "$wine" wineboot -i >/dev/null 2>&1
  "$wineserver" -w
}

wine_stop() {
  "$wineserver" -k 2>/dev/null || true
  "$wineserver" -w 2>/dev/null || true
}

# "C:\Program Files\X" -> $WINEPREFIX/drive_c/Program Files/X
win_path() {
  local p=${1//\\//}
  local drive=${p:0:1}
  echo "$WINEPREFIX/dosdevices/${drive,,}:${p:2}"
}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
