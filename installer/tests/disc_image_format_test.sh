#!/usr/bin/env bash
# Checks what is written on the disc image, without mounting it:
#   disc_image_format_test.sh IMAGE LABEL -- CMAKE_P_ARGUMENTS...
# - xorriso finds Rock Ridge and Joliet on it, and the volume label;
# - the Rock Ridge tree has the run bits, the link /setup, and read-only files;
# - writing it from the same folders (the -D arguments of make_iso.cmake that
#   made it) and again with each disc folder replaced by a fresh copy (new
#   dates, new inodes, another order on disk) gives the same bytes. Both are
#   written here with one SOURCE_DATE_EPOCH: the build's image is dated by the
#   last commit, which moves when someone commits between the build and this
#   test.
set -euo pipefail
image=$1
label=$2
shift 3
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -f "$image" ] || fail "no disc image $image"
work=$(mktemp -d /tmp/felohop-disc-format-test.XXXXXX)
trap 'rm -rf "$work"' EXIT

xorriso -no_rc -indev "$image" -report_system_area plain -toc >"$work/toc" 2>&1 ||
  { cat "$work/toc" >&2; fail "xorriso cannot read the image"; }
grep -Eq '^ISO offers +: .*Rock_Ridge' "$work/toc" || { cat "$work/toc" >&2; fail "no Rock Ridge"; }
grep -Eq '^ISO offers +: .*Joliet' "$work/toc" || { cat "$work/toc" >&2; fail "no Joliet"; }
grep -Eq "^Volume id +: '$label'" "$work/toc" || { cat "$work/toc" >&2; fail "the volume label is not $label"; }

xorriso -no_rc -indev "$image" -find / -exec lsdl -- 2>/dev/null >"$work/list"
has() { grep -qE "$1" "$work/list" || { cat "$work/list" >&2; fail "$2"; }; }
has "^lr-xr-xr-x .* '/setup' -> 'linux/setup'$" "no link /setup to linux/setup"
has "^-r-xr-xr-x +1 0 +0 .* '/linux/setup'$" "linux/setup is not a read-only program of root's"
has "^-r--r--r-- +1 0 +0 .* '/linux/setup.ini'$" "linux/setup.ini is not a read-only file of root's"
if grep -E "^-[^ ]*w" "$work/list"; then fail "files above are writable on the disc"; fi

# One date for both writes: the environment's, or the last commit's now.
if ! [[ ${SOURCE_DATE_EPOCH:-} =~ ^[0-9]+$ ]]; then
  SOURCE_DATE_EPOCH=$(git -C "$(dirname "$0")" log -1 --format=%ct 2>/dev/null || echo 946684800)
fi
export SOURCE_DATE_EPOCH

# The image written from the build's folders, then from fresh copies of them.
first=()
for a in "$@"; do
  case $a in
    -DISO=*) a=-DISO=$work/first.iso ;;
  esac
  first+=("$a")
done
cmake "${first[@]}" || fail "make_iso.cmake failed"
args=()
for a in "$@"; do
  case $a in
    -DISO=*) a=-DISO=$work/again.iso ;;
    -DWINDOWS_DISC=?* | -DLINUX_DISC=?*)
      name=${a%%=*}
      folder=${a#*=}
      mkdir -p "$work/copy"
      cp -r "$folder" "$work/copy/${name#-D}"
      # Another order on disk: the files of each folder made again, last first.
      find "$work/copy/${name#-D}" -type f | sort -r | while IFS= read -r f; do
        cp -p "$f" "$f.new" && rm "$f" && mv "$f.new" "$f"
      done
      a=$name=$work/copy/${name#-D}
      ;;
  esac
  args+=("$a")
done
touch -d '2001-02-03 04:05:06' "$work/copy"/*/*
cmake "${args[@]}" || fail "make_iso.cmake failed"
cmp "$work/first.iso" "$work/again.iso" || fail "the same folders gave another image"
echo "disc image format passed: Rock Ridge, Joliet, label $label, the same bytes again"
