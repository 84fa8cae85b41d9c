#!/usr/bin/env bash
# The files a later run depends on, starved and stopped in the real programs
# with strace: the uninstall record of a product installed again, the shared
# uninstaller, and the registry store. A write that fails on a full disk, or
# a stop in the middle of it, leaves the old file whole: the product and
# every product installed before it can still be removed, and the message
# names the full disk.
#   full_disk_test.sh SETUP
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=interruption_env.sh
source "$here/interruption_env.sh"
setup=$(realpath "$1")
command -v strace >/dev/null || { echo "FAIL: strace is missing (scripts/bootstrap.sh installs it)" >&2; exit 1; }

work=$(mktemp -d /tmp/felohop-full-disk-test.XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
make_disc "$work/disc" "$setup"
make_other_disc "$work/other" "$setup"

# starve HOW PATH... -- COMMAND: runs COMMAND with every write, copy,
# rename and flush of the named files failing with ENOSPC (HOW=full) or
# stopped at the first of them (HOW=kill). The files' temporary siblings
# count as the files. Prints the exit status; standard error goes to $work/said.
starve() {
  local how=$1 paths=()
  shift
  while [ "$1" != "--" ]; do paths+=(-P "$1" -P "$1.setup-new" -P "$1.new"); shift; done
  shift
  local calls=write,pwrite64,writev,sendfile,copy_file_range,fsync,rename,renameat,renameat2
  local inject=$calls:error=ENOSPC
  [ "$how" = kill ] && inject=$calls:signal=KILL:when=1
  set +e
  # A sanitizer build's leak check cannot run under a tracer.
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    strace -f -qq -o /dev/null "${paths[@]}" -e trace="$calls" -e inject="$inject" "$@" 2>"$work/said"
  echo $?
  set -e
  ! grep -qE 'ERROR: AddressSanitizer|runtime error:' "$work/said" || { cat "$work/said" >&2; fail "sanitizer report"; }
}

for how in full kill; do
  # --- the record of a product installed again ---
  rm -rf "${work:?}/home"
  make_home "$work/home" "$work/other"
  "$work/disc/setup" --silent 2>/dev/null || fail "first install"
  cp "$record" "$work/record.before"
  rc=$(starve "$how" "$record" -- "$work/disc/setup" --silent)
  [ "$rc" -ne 0 ] || fail "$how: an install whose record was not written ended with 0"
  cmp -s "$record" "$work/record.before" || fail "$how: the record of the first install was changed"
  "$uninstaller" --silent "$record" 2>"$work/said" || { cat "$work/said" >&2; fail "$how: uninstall after a re-install that stopped at its record"; }
  [ -z "$(removed)" ] || fail "$how: after the uninstall: $(removed)"
  other_uninstalls || fail "$how: the other product's uninstall"

  # --- the shared uninstaller, while another product relies on it ---
  rm -rf "${work:?}/home"
  make_home "$work/home" "$work/other"
  rc=$(starve "$how" "$uninstaller" -- "$work/disc/setup" --silent)
  [ "$rc" -ne 0 ] || fail "$how: an install whose uninstaller was not written ended with 0"
  cmp -s "$setup" "$uninstaller" || fail "$how: the shared uninstaller was damaged"
  other_uninstalls || fail "$how: the other product's uninstall after a broken install"

  # --- the registry store ---
  rm -rf "${work:?}/home"
  make_home "$work/home" "$work/other"
  cp "$store/HKEY_LOCAL_MACHINE.reg" "$work/store.before"
  rc=$(starve "$how" "$store/HKEY_LOCAL_MACHINE.reg" "$store/HKEY_CURRENT_USER.reg" -- \
    "$work/disc/setup" --silent)
  [ "$rc" -ne 0 ] || fail "$how: an install whose registry was not written ended with 0"
  cmp -s "$store/HKEY_LOCAL_MACHINE.reg" "$work/store.before" || fail "$how: the store was changed"
  if [ "$how" = full ]; then
    grep -q 'ディスクの空き容量が足りません' "$work/said" || { cat "$work/said" >&2; fail "the message does not name the full disk"; }
    ! grep -q 'WindowsNT' "$work/said" || fail "a Linux user is told about WindowsNT"
  fi
  other_uninstalls || fail "$how: the other product's uninstall after a failed registry write"
  "$work/disc/setup" --silent 2>/dev/null || fail "$how: installing again after the failure"
  [ -z "$(installed "$work/disc")" ] || fail "$how: installing again: $(installed "$work/disc")"
done
echo "full disk test passed"
