#!/usr/bin/env bash
# The fault-injection sweep of the installer: the real `setup` and `zeradiz2`
# on a temporary home, stopped at every system call that changes the disk in
# turn (strace's signal=KILL injection), and separately with every write,
# rename, mkdir and unlink (and the *at, sendfile and fsync calls the Linux
# layer makes) failing with ENOSPC and with EACCES in turn. For install,
# install over an install, and uninstall; after each point:
#   - a run that ended with 0 left a whole install (or, for the uninstall,
#     nothing of the product);
#   - the same command run again ends with 0 and a whole install (then an
#     uninstall ends with 0 and removes everything), or for the uninstall
#     nothing is left (a run stopped after the record went can only say so);
#   - nothing in the home folder outside the install folder, the product's
#     menu folder, the registry store and the uninstaller's folder changed
#     (a canary tree beside them is compared byte for byte);
#   - another product installed earlier still uninstalls with the shared
#     uninstaller.
#
#   scripts/installer-sweep.sh [--sample N] [--seed S] [--kinds install,reinstall,uninstall]
#                              [--modes kill,ENOSPC,EACCES] [--disc DISC] [SETUP]
#
# SETUP is the built program (build/disc/setup). The disc is a small one made
# around it (installer/tests/interruption_env.sh), or DISC (a built disc
# folder such as build/disc, with every asset: many more points). --sample N
# tries N points drawn with the seed S (1) instead of all of them; CI runs
# such a sample (ctest InstallerSweepSample). FELOHOP_JOBS points run at once.
# Prints each point that failed, then the points tried, those that ended well,
# those that left only an empty install folder, and the time; the status is
# 0 only when no point failed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=../installer/tests/interruption_env.sh
source "$root/installer/tests/interruption_env.sh"

sample=0 seed=1 kinds=install,reinstall,uninstall modes=kill,ENOSPC,EACCES disc_arg=""
while [ $# -gt 0 ]; do
  case $1 in
    --sample) sample=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --kinds) kinds=$2; shift 2 ;;
    --modes) modes=$2; shift 2 ;;
    --disc) disc_arg=$(realpath "$2"); shift 2 ;;
    -*) echo "installer-sweep: unknown option $1" >&2; exit 2 ;;
    *) break ;;
  esac
done
setup=$(realpath "${1:-$root/build/disc/setup}")
[ -x "$setup" ] || { echo "installer-sweep: no program $setup (build the felohop_disc target)" >&2; exit 2; }
command -v strace >/dev/null || { echo "installer-sweep: strace is missing (scripts/bootstrap.sh)" >&2; exit 2; }
jobs=${FELOHOP_JOBS:-$(nproc 2>/dev/null || echo 2)}
# A sanitizer build's leak check cannot run under a tracer; its other checks
# still do, and a report fails the point.
traced_asan_options="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
start=$(date +%s)

work=$(mktemp -d "${TMPDIR:-/tmp}/felohop-sweep.XXXXXX")
trap 'rm -rf "$work"' EXIT
if [ -n "$disc_arg" ]; then
  disc=$disc_arg
else
  disc=$work/disc
  make_disc "$disc" "$setup"
fi
make_other_disc "$work/other" "$setup"

# prepare_home KIND HOME: the home a point starts from: the other product
# installed and, but for a first install, this product too. Made anew for
# each point, since the records hold the home's own paths.
prepare_home() {
  make_home "$2" "$work/other" || return 1
  [ "$1" = install ] || "$disc/setup" --silent 2>/dev/null
}

# The calls that change the disk, and those that may fail for want of space or rights.
kill_calls=(write pwrite64 writev sendfile copy_file_range fsync fdatasync ftruncate rename renameat
  renameat2 mkdir mkdirat unlink unlinkat rmdir fchmod fchmodat chmod symlink symlinkat link linkat)
error_calls=(write pwrite64 writev sendfile copy_file_range fsync rename renameat renameat2 mkdir
  mkdirat unlink unlinkat rmdir)

# command_of KIND: the command the point runs, in the current $HOME.
command_of() {
  if [ "$1" = uninstall ]; then
    printf '%s\0' "$uninstaller" --silent "$record"
  else
    printf '%s\0' "$disc/setup" --silent
  fi
}

# The points: each kind run once under strace counts its calls.
all_calls=$(printf '%s,' "${kill_calls[@]}")
: >"$work/points"
for kind in ${kinds//,/ }; do
  rm -rf "$work/count"
  prepare_home "$kind" "$work/count" || { echo "installer-sweep: the disc does not install" >&2; exit 1; }
  [ "$kind" = install ] || [ -z "$(installed "$disc")" ] ||
    { echo "installer-sweep: the disc installs badly: $(installed "$disc")" >&2; exit 1; }
  mapfile -d '' cmd < <(command_of "$kind")
  ASAN_OPTIONS=$traced_asan_options strace -f -qq -o "$work/trace" -e trace="${all_calls%,}" \
    "${cmd[@]}" >/dev/null 2>&1 ||
    { echo "installer-sweep: $kind fails without any fault" >&2; exit 1; }
  sed -E 's/^[0-9]+ +//; s/\(.*//' "$work/trace" | sort | uniq -c >"$work/counts-$kind"
  for mode in ${modes//,/ }; do
    if [ "$mode" = kill ]; then calls=("${kill_calls[@]}"); else calls=("${error_calls[@]}"); fi
    for call in "${calls[@]}"; do
      n=$(awk -v c="$call" '$2 == c {print $1}' "$work/counts-$kind")
      for ((i = 1; i <= ${n:-0}; i++)); do echo "$kind $mode $call $i" >>"$work/points"; done
    done
  done
done
if [ "$sample" -gt 0 ]; then
  awk -v seed="$seed" 'BEGIN {srand(seed)} {print rand() "\t" $0}' "$work/points" | sort -n |
    awk -v n="$sample" 'NR <= n' | cut -f2- >"$work/chosen"
else
  cp "$work/points" "$work/chosen"
fi

# run_point KIND MODE CALL N: prints "ok", "empty" (only an empty install
# folder left), "runtime" (the fault met a sanitizer runtime's own call) or
# "FAIL reason", after the point's description.
run_point() {
  local kind=$1 mode=$2 call=$3 n=$4 point="$1 $2 $3 $4"
  local w=$work/p/${kind}-${mode}-${call}-${n}
  mkdir -p "$w"
  prepare_home "$kind" "$w/home" || { echo "$point FAIL the home could not be made"; return; }
  canary >"$w/canary"
  local cmd inject rc=0 again=0 left
  mapfile -d '' cmd < <(command_of "$kind")
  inject="$call:error=$mode:when=$n"
  [ "$mode" = kill ] && inject="$call:signal=KILL:when=$n"
  # The subshell takes the shell's report of a killed strace with it.
  (
    ASAN_OPTIONS=$traced_asan_options strace -f -qq -o /dev/null -e trace="$call" \
      -e inject="$inject" "${cmd[@]}" >/dev/null 2>"$w/said"
    exit $?
  ) 2>/dev/null || rc=$?
  local verdict=ok
  # In a sanitizer build the runtime probes memory with writes of its own;
  # one made to fail stops it before the installer runs on.
  if grep -q 'SanitizerTool: CHECK failed' "$w/said"; then
    echo "$point runtime"
    rm -rf "$w"
    return
  fi
  if grep -qE 'ERROR: AddressSanitizer|runtime error:' "$w/said"; then
    echo "$point FAIL sanitizer report: $(grep -m1 -E 'ERROR: AddressSanitizer|runtime error:' "$w/said")"
    return
  fi
  if [ "$kind" = uninstall ]; then
    if [ $rc -eq 0 ] && [ -n "$(removed)" ]; then verdict="FAIL ended with 0 but left: $(removed)"; fi
    local record_there=0
    [ -f "$record" ] && record_there=1
    "${cmd[@]}" >/dev/null 2>&1 || again=$?
    left=$(removed)
    if [ $again -ne 0 ] && [ $record_there -eq 1 ]; then verdict="FAIL uninstall again ended with $again"; fi
    if [ "$left" = "empty folder" ]; then [ "$verdict" = ok ] && verdict=empty
    elif [ -n "$left" ]; then verdict="FAIL left after uninstalling again: $left"; fi
  else
    if [ $rc -eq 0 ] && [ -n "$(installed "$disc")" ]; then
      verdict="FAIL ended with 0 but: $(installed "$disc")"
    fi
    "${cmd[@]}" >/dev/null 2>&1 || again=$?
    if [ $again -ne 0 ]; then verdict="FAIL install again ended with $again"
    elif [ -n "$(installed "$disc")" ]; then verdict="FAIL install again: $(installed "$disc")"
    elif ! "$uninstaller" --silent "$record" >/dev/null 2>&1; then verdict="FAIL uninstall after it"
    elif [ -n "$(removed)" ]; then verdict="FAIL left after the uninstall: $(removed)"
    fi
  fi
  if ! canary | cmp -s - "$w/canary"; then
    verdict="FAIL changed outside: $(canary | diff "$w/canary" - | head -n 3 | tr '\n' ' ')"
  fi
  other_uninstalls || verdict="FAIL the other product's uninstall"
  echo "$point $verdict"
  rm -rf "$w"
}
export -f run_point prepare_home command_of use_home make_home canary store_text installed removed \
  other_uninstalls
export work disc product traced_asan_options

xargs -P "$jobs" -L 1 bash -c 'run_point "$@"' _ <"$work/chosen" >"$work/results"
grep ' FAIL ' "$work/results" || true
sed -n 's/ empty$//p' "$work/results" | sed 's/^/only an empty install folder left: /'
tried=$(wc -l <"$work/results")
ok=$(grep -c ' ok$' "$work/results" || true)
empty=$(grep -c ' empty$' "$work/results" || true)
runtime=$(grep -c ' runtime$' "$work/results" || true)
failed=$(grep -c ' FAIL ' "$work/results" || true)
echo "installer-sweep: $(wc -l <"$work/points") points in all; tried $tried$( [ "$sample" -gt 0 ] && echo " (sample, seed $seed)"):" \
  "$ok ended well, $empty left an empty install folder, $failed failed$( [ "$runtime" -gt 0 ] &&
    echo ", $runtime met the sanitizer runtime's own calls"); $(( $(date +%s) - start )) s"
for kind in ${kinds//,/ }; do
  for mode in ${modes//,/ }; do
    echo "  $kind $mode: $(grep -c "^$kind $mode " "$work/results" || true) tried," \
      "$(grep "^$kind $mode " "$work/results" | grep -cE ' (ok|empty)$' || true) converged"
  done
done
[ "$failed" -eq 0 ]
