#!/usr/bin/env bash
# Installs the game from its disc image as a player does: the image mounted
# read-only, `setup` started from the mount.
#   disc_image_test.sh IMAGE kernel|fuse|any [SHOT_DIR]
# "kernel" mounts it with the kernel's iso9660 driver on a loop device (what
# GNOME's disk image mounter does; needs root); "fuse" with fuseiso (what a
# user without root, or a kernel without that driver, has). Where the kind
# cannot be mounted here the test says why and is skipped (exit 77); "any"
# takes the first of the two that works.
#
# From the mounted disc: the disc is read-only, `setup` keeps its run bit
# (Rock Ridge), the disc is refused as a destination; `setup --silent`
# installs files the user can write; the installed game plays 300 ticks and
# writes its best score beside itself; a second install goes over the first;
# the uninstall leaves nothing. Then the same install through the dialogs on
# a virtual display (with SHOT_DIR, a screenshot of the first dialog goes
# there), and its uninstall.
set -euo pipefail
image=$(realpath "$1")
kind=$2
shots=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
fail() {
  echo "FAIL: $*" >&2
  [ -f "${work:-}/stderr" ] && cat "$work/stderr" >&2
  exit 1
}
skip() {
  echo "SKIP: $*"
  exit 77
}
[ -f "$image" ] || fail "no disc image $image (build the felohop_iso target)"

work=$(mktemp -d /tmp/felohop-disc-image-test.XXXXXX)
cdrom=$work/cdrom
mkdir -p "$cdrom"
# shellcheck source=disc_mount.sh
source "$here/disc_mount.sh"
finish() {
  unmount_disc "$cdrom" || true
  mountpoint -q "$cdrom" || rm -rf "$work"
}
trap finish EXIT
case $kind in
  kernel | fuse | any) mount_disc "$image" "$cdrom" "$kind" || skip "$mount_failure" ;;
  *) fail "mount kind $kind: kernel, fuse or any" ;;
esac
echo "disc image mounted read-only ($mounted_kind) at $cdrom: $(grep -F " $cdrom " /proc/self/mountinfo | sed 's/.* - //')"

export HOME=$work/home XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
mkdir -p "$HOME"
dest=$HOME/Games/Felohop
record=$dest/UNINST.INI
uninstaller=$XDG_DATA_HOME/setup-uninstall/zeradiz2
linux=$cdrom/linux

# --- the disc as the mount shows it ---
{ [ -L "$cdrom/setup" ] && [ -x "$cdrom/setup" ]; } || fail "the top of the disc has no link setup to run"
for f in setup felohop; do
  [ -x "$linux/$f" ] || fail "linux/$f lost its run bit on the disc"
done
[ -f "$linux/setup.ini" ] || fail "no linux/setup.ini"
if touch "$cdrom/x" 2>/dev/null || touch "$linux/setup.ini" 2>/dev/null; then
  fail "the mounted disc takes writes"
fi
# Read-only files owned by root, as a CD writer stores them.
[ "$(stat -c '%A %u' "$linux/felohop")" = "-r-xr-xr-x 0" ] || fail "felohop on the disc: $(stat -c '%A %u' "$linux/felohop")"
[ "$(stat -c '%A %u' "$linux/setup.ini")" = "-r--r--r-- 0" ] || fail "setup.ini on the disc: $(stat -c '%A %u' "$linux/setup.ini")"

# --- the disc refused as a destination ---
# A folder on it is "not a hard disk"; its top, a mount point, is a drive's top.
for target in "$linux" "$cdrom/Felohop"; do
  if "$cdrom/setup" --silent "--dir=$target" 2>"$work/stderr"; then
    fail "installing onto the disc ($target) succeeded"
  fi
  grep -q "ハードディスク以外のドライブにはインストールできません" "$work/stderr" ||
    fail "installing into $target was not refused as not a hard disk"
done
if "$cdrom/setup" --silent "--dir=$cdrom" 2>"$work/stderr"; then fail "installing into the disc's top succeeded"; fi
grep -q "ドライブの一番上のフォルダにはインストールはできません" "$work/stderr" ||
  fail "the disc's top was not refused as a drive's top"
[ ! -e "$HOME/Games" ] || fail "a refused install left something behind"

# --- install, play, install again ---
installed() {
  cmp -s "$linux/felohop" "$dest/felohop" || fail "felohop was not installed"
  local f n=0
  while IFS= read -r -d '' f; do
    cmp -s "$f" "$dest/${f#"$linux/"}" || fail "${f#"$linux/"} was not installed"
    n=$((n + 1))
  done < <(find "$linux/assets" -type f -print0)
  [ "$n" -gt 0 ] || fail "the disc has no assets"
  # Copied from a read-only disc, every file and folder is still the user's to write.
  local locked
  locked=$(find "$dest" ! -perm -u+w)
  [ -z "$locked" ] || fail "installed but not writable: $locked"
}
"$cdrom/setup" --silent 2>"$work/stderr" || fail "setup --silent from the disc exited with $?"
installed
[ -n "$(find "$uninstaller" -perm -u+wx)" ] || fail "the uninstaller is $(stat -c %A "$uninstaller")"

# The installed game, as the menu starts it, from its folder: 300 ticks of a
# game that pops balloons in that time (seed 2024 does), then its best
# score goes into felohop.INI beside it (the install made it).
grep -q '^HISCORE=0' "$dest/felohop.INI" || fail "the install wrote no felohop.INI"
(cd "$dest" && ./felohop --headless --frames 300 --autoplay --seed 2024) 2>"$work/stderr" ||
  fail "the installed game ended with $?"
hiscore=$(sed -n 's/^HISCORE=\([0-9]*\).*/\1/p' "$dest/felohop.INI")
[ "${hiscore:-0}" -gt 0 ] || fail "the game wrote no best score beside itself ($(cat "$dest/felohop.INI"))"

"$cdrom/setup" --silent 2>"$work/stderr" || fail "installing again over the install exited with $?"
installed

# --- uninstall: nothing of the product left ---
"$uninstaller" --silent "$record" 2>"$work/stderr" || fail "zeradiz2 --silent exited with $?"
[ ! -e "$dest" ] || { find "$dest" >&2; fail "the install folder was left behind"; }
[ ! -e "$XDG_DATA_HOME/applications/フェロホップ" ] || fail "the menu folder was left behind"
! grep -qs 'Uninstall\\フェロホップ' "$XDG_CONFIG_HOME/setup-registry/HKEY_LOCAL_MACHINE.reg" ||
  fail "the uninstall entry was left behind"

# --- the same through the dialogs ---
# shellcheck source=../ui/fltk/tests/x_session.sh
source "$here/../ui/fltk/tests/x_session.sh"
trap 'cleanup; finish' EXIT
"$cdrom/setup" 2>"$work/stderr" &
pid=$!
children+=("$pid")
wait_active_window FelohopSetupMain >/dev/null || fail "no main dialog"
if [ -n "$shots" ]; then
  mkdir -p "$shots"
  import -window root "$shots/setup-from-disc.png"
fi
# The proposed folder as it stands; it does not exist yet: "y" makes it.
xdotool key Return
wait_active_window FelohopSetupBox >/dev/null || fail "no question about the missing folder"
xdotool key y
wait_active_window FelohopSetupMessage >/dev/null || fail "no end-of-install message"
xdotool key Return
wait_until process_gone "$pid" || fail "setup did not end"
rc=0
wait "$pid" || rc=$?
[ "$rc" -eq 0 ] || fail "setup through the dialogs exited with $rc"
installed
"$uninstaller" --silent "$record" 2>"$work/stderr" || fail "zeradiz2 --silent exited with $?"
[ ! -e "$dest" ] || fail "the install folder was left behind"
echo "disc image ($mounted_kind mount): install, play, install again and uninstall passed"
