#!/usr/bin/env bash
# Runs a Windows program under Wine, quietly, in a prefix that is never in
# $HOME. CMake uses it as the cross-compiling emulator.
#
#   scripts/wine-run.sh [--dlls FOLDER]... program.exe [arguments...]
#
# WINEPREFIX defaults to ${TMPDIR:-/tmp}/felohop-wine-<uid>; it is made
# (wineboot -i) on first use, under a lock so that parallel tests share it.
# FOLDERs are added to WINEPATH so that programs find DLLs kept there.
set -euo pipefail

wine=${FELOHOP_WINE:-/usr/lib/wine/wine64}
paths=()
while [ $# -gt 0 ] && [ "$1" = "--dlls" ]; do
  folder=$(realpath -m "$2")
  paths+=("Z:${folder//\//\\}")
  shift 2
done

export WINEPREFIX=${WINEPREFIX:-${TMPDIR:-/tmp}/felohop-wine-$(id -u)}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-winemenubuilder.exe=d;mscoree,mshtml=}
export WINEARCH=win64
if [ ${#paths[@]} -gt 0 ]; then
  joined=$(IFS=';'; echo "${paths[*]}")
  export WINEPATH="${joined}${WINEPATH:+;$WINEPATH}"
fi

# The prefix is ready once wineboot has run in it (a marker: the registry
# files reach the disk only when the server saves them). Wine's services
# outlive wineboot, so they must not inherit the lock's descriptor.
if [ ! -f "$WINEPREFIX/.felohop-ready" ]; then
  mkdir -p "$WINEPREFIX"
  (
    flock 9
    if [ ! -f "$WINEPREFIX/.felohop-ready" ]; then
      "$wine" wineboot -i >/dev/null 2>&1 9>&- || true
      touch "$WINEPREFIX/.felohop-ready"
    fi
  ) 9>"$WINEPREFIX.lock"
fi

exec "$wine" "$@"
