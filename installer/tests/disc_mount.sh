# shellcheck shell=bash
# Sourced by the disc image tests: mounts a disc image read-only as a player's
# desktop does, and unmounts it again.
#
# mount_disc IMAGE FOLDER KIND: KIND "kernel" is the kernel's iso9660 driver
# on a loop device (GNOME's disk image mounter; needs root), "fuse" is fuseiso
# (a user without root, a kernel without that driver), "any" the first of the
# two that works. Returns 1 with the reason in $mount_failure when it cannot;
# $mounted_kind says which one mounted.
mount_disc() {
  local image=$1 folder=$2 kind=$3 err
  mount_failure=""
  mounted_kind=""
  if [ "$kind" = kernel ] || [ "$kind" = any ]; then
    if [ "$(id -u)" -ne 0 ]; then
      mount_failure="a loop mount needs root"
    elif err=$(mount -t iso9660 -o loop,ro "$image" "$folder" 2>&1); then
      mounted_kind=kernel
      return 0
    else
      mount_failure="the kernel cannot mount the image: $err"
    fi
    [ "$kind" = any ] || return 1
  fi
  if ! command -v fuseiso >/dev/null; then
    mount_failure+="${mount_failure:+; }no fuseiso (scripts/bootstrap.sh installs it)"
  elif [ ! -c /dev/fuse ]; then
    mount_failure+="${mount_failure:+; }no /dev/fuse"
  # -n: no ~/.mtab.fuseiso; ro: writes fail as on a disc (EROFS).
  elif err=$(fuseiso -n "$image" "$folder" -o ro 2>&1); then
    mounted_kind=fuse
    return 0
  else
    mount_failure+="${mount_failure:+; }fuseiso cannot mount the image: $err"
  fi
  return 1
}

# unmount_disc FOLDER: unmounts it when something is mounted there.
unmount_disc() {
  mountpoint -q "$1" || return 0
  if [ "$mounted_kind" = fuse ]; then fusermount -u "$1" 2>/dev/null || umount "$1"; else umount "$1"; fi
}
