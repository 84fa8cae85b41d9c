#!/usr/bin/env bash
# The source checks that CI runs before it builds (scripts/test.sh):
#
#   scripts/lint.sh [--no-tidy] [--changed[=REF]] [BUILD_FOLDER]   (BUILD_FOLDER: build)
#   scripts/lint.sh --windows BUILD_WIN_FOLDER
#
#   1. clang-format --dry-run -Werror on every C++ file of the tree
#      (.clang-format); `clang-format -i FILE...` mends what it reports;
#   2. shellcheck on every shell script of the tree (.shellcheckrc);
#   3. every .cpp file named in a CMakeLists.txt (source lists are explicit:
#      a file left out would silently not be built), and the lists of
#      add_library and add_executable, one file a line, in alphabetical
#      order (generated files, named with ${...}, aside);
#   4. the layers (scripts/check-layers.sh);
#   5. clang-tidy (.clang-tidy) on every source file of
#      BUILD_FOLDER/compile_commands.json, FELOHOP_JOBS at a time (default:
#      every core). The folder only needs to be configured
#      (cmake --preset default). --no-tidy leaves this step out: the others
#      take a few seconds, this one minutes.
#
# --changed is the quick tier for the edit loop: steps 1, 2 and 5 look only
# at the files that differ from REF (default: where the branch left main),
# new files included, and step 5 also at the sources that include a changed
# header; steps 3 and 4 are quick and look at everything. CI runs the full
# checks.
#
# --windows runs step 5 alone on the Windows-only sources (platform/win32/,
# installer/win32/), which the normal build does not compile, with the
# compile commands of the mingw build in BUILD_WIN_FOLDER (scripts/windows-test.sh
# runs it once that build is configured).
#
# Every step runs; the script fails when any of them found something.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

tidy=1
changed=0
base=
windows=
while [ $# -gt 0 ]; do
  case $1 in
    --no-tidy) tidy=0 ;;
    --changed) changed=1 ;;
    --changed=*)
      changed=1
      base=${1#--changed=}
      ;;
    --windows)
      windows=${2:?--windows needs the mingw build folder}
      shift
      ;;
    -*)
      echo "lint: unknown option $1" >&2
      exit 2
      ;;
    *) break ;;
  esac
  shift
done
build=${1:-build}
jobs=${FELOHOP_JOBS:-$(nproc 2>/dev/null || echo 2)}

# The tree's own files (new ones too), without build folders.
tracked() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files --cached --others --exclude-standard "$@" | sort -u | while read -r f; do
      if [ -f "$f" ]; then echo "$f"; fi
    done
  else
    local patterns=()
    for p in "$@"; do patterns+=(-o -name "$p"); done
    find . -path './build*' -prune -o -type f \( -false "${patterns[@]}" \) -print | sed 's|^\./||'
  fi
}

# --changed: the files that differ from the base, new ones included.
changed_list=$(mktemp)
trap 'rm -f "$changed_list"' EXIT
if [ $changed -eq 1 ]; then
  if [ -z "$base" ]; then
    for candidate in main origin/main; do
      if base=$(git merge-base HEAD "$candidate" 2>/dev/null); then break; fi
      base=
    done
    base=${base:-HEAD}
  fi
  {
    git diff --name-only --diff-filter=ACMR "$base"
    git ls-files --others --exclude-standard
  } | sort -u >"$changed_list"
  echo "lint: the files changed since $(git rev-parse --short "$base"): $(wc -l <"$changed_list")"
fi
# Passes the file names read that the run looks at: all, or the changed ones.
looked_at() {
  if [ $changed -eq 1 ]; then grep -Fxf "$changed_list" || true; else cat; fi
}

failed=()
step() { echo "-- lint: $1"; }

# tidy_run BUILD REPORT_ONLY_REGEX FILE_REGEX... [-- EXTRA_ARGS...]: clang-tidy over
# the files of BUILD's compile database that match; findings in files that
# match REPORT_ONLY_REGEX (relative to the tree) are shown but pass.
tidy_run() {
  local db=$1 report_only=$2
  shift 2
  local files=() extra=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    files+=("$1")
    shift
  done
  if [ $# -gt 0 ]; then
    shift
    extra=("$@")
  fi
  step "clang-tidy ($jobs jobs, $db)"
  if [ ! -f "$db/compile_commands.json" ]; then
    echo "lint: no $db/compile_commands.json; configure first (cmake --preset ...)" >&2
    failed+=(clang-tidy)
    return
  fi
  local start log=$db/clang-tidy.log findings
  start=$(date +%s)
  # -Wno-error: GCC's warning options (and -Werror in CI) mean nothing to
  # clang here; only the checks of .clang-tidy decide. A library reaches the
  # tree's headers through its layer's include folder ($db/layers/TARGET,
  # links into the tree; cmake/Layers.cmake): the filter takes both paths,
  # and the report names the tree's.
  run-clang-tidy -quiet -j "$jobs" -p "$db" \
    -header-filter="^$root/(build[^/]*/layers/[^/]+/)?(app|assets|bench|engine|game|installer|platform|tests)/" \
    -extra-arg=-Wno-unknown-warning-option -extra-arg=-Wno-error "${extra[@]}" \
    "${files[@]}" >"$log" 2>&1 || true
  findings=$(sed -e 's/\x1b\[[0-9;]*m//g' -e "s#$root/build[^/]*/layers/[^/]*/#$root/#g" \
    -e "s#^$root/##" "$log" | grep -E '^[^ ].*:[0-9]+:[0-9]+: (warning|error):' | sort -u || true)
  if [ -n "$report_only" ] && grep -qE "$report_only" <<<"$findings"; then
    echo "lint: shown, not failing (see scripts/lint.sh):"
    grep -E "$report_only" <<<"$findings"
    findings=$(grep -vE "$report_only" <<<"$findings" || true)
  fi
  if [ -n "$findings" ]; then
    echo "$findings"
    failed+=(clang-tidy)
  elif grep -qE 'error while processing|Error while processing' "$log"; then
    cat "$log"
    failed+=(clang-tidy)
  fi
  echo "clang-tidy: $(($(date +%s) - start)) s, log in $log"
}

if [ -n "$windows" ]; then
  # Clang does not find the C++ library of Debian's mingw-w64 (its folder is
  # named 12-posix), so its folders are handed over as the compiler lists them.
  mingw_cxx=()
  while read -r dir; do mingw_cxx+=("-extra-arg=-isystem$dir"); done < <(
    x86_64-w64-mingw32-g++-posix -E -x c++ -v - </dev/null 2>&1 |
      sed -n '/#include <...> search starts here:/,/End of search list./p' | grep '/c++'
  )
  tidy_run "$windows" '' "^$root/(platform|installer)/win32/" -- "${mingw_cxx[@]}"
else
  step "clang-format"
  mapfile -t cxx < <(tracked '*.cpp' '*.h' | looked_at)
  if [ ${#cxx[@]} -gt 0 ] && ! clang-format --dry-run -Werror "${cxx[@]}"; then
    failed+=(clang-format)
  fi

  step "shellcheck"
  mapfile -t scripts < <(
    {
      tracked '*.sh'
      # Scripts without the extension, known by their first line.
      tracked | while read -r f; do
        case $f in *.sh) continue ;; esac
        if [ -f "$f" ] && head -n1 "$f" | grep -qE '^#!.*\b(ba)?sh\b'; then echo "$f"; fi
      done
    } | looked_at
  )
  if [ ${#scripts[@]} -gt 0 ] && ! shellcheck "${scripts[@]}"; then failed+=(shellcheck); fi

  step "source lists"
  unlisted=0
  while read -r f; do
    dir=$(dirname "$f")
    found=0
    # The CMakeLists.txt of the file's folder or of one above it names it by
    # its path from there (or from the top of the tree).
    while :; do
      if [ -f "$dir/CMakeLists.txt" ]; then
        rel=${f#"$dir"/}
        [ "$dir" = "." ] && rel=$f
        if grep -qE "(^|[[:space:](/])${rel//./\\.}([[:space:])]|$)" "$dir/CMakeLists.txt"; then
          found=1
          break
        fi
      fi
      [ "$dir" = "." ] && break
      dir=$(dirname "$dir")
    done
    if [ $found -eq 0 ]; then
      echo "$f: named in no CMakeLists.txt"
      unlisted=1
    fi
  done < <(tracked '*.cpp')
  # The files of one list, one a line, each no earlier than the one before.
  while read -r f; do
    LC_ALL=C awk -v file="$f" '
      /^[[:space:]]*add_(library|executable)\(/ { inlist = 1; prev = "" }
      inlist {
        line = $0
        gsub(/^[[:space:]]+/, "", line)
        last = line ~ /\)[[:space:]]*$/
        sub(/\)[[:space:]]*$/, "", line)
        if (line ~ /^[A-Za-z0-9_\/.-]+\.(cpp|rc)$/) {
          if (prev != "" && line < prev) {
            printf "%s:%d: %s comes before %s in alphabetical order\n", file, NR, line, prev
            bad = 1
          }
          prev = line
        }
        if (last) inlist = 0
      }
      END { exit bad }' "$f" || unlisted=1
  done < <(tracked 'CMakeLists.txt' '*/CMakeLists.txt')
  if [ $unlisted -ne 0 ]; then failed+=("source lists"); fi

  step "layers"
  if ! scripts/check-layers.sh; then failed+=(layers); fi

  if [ $tidy -eq 1 ] && [ $changed -eq 0 ]; then
    # The tree's own sources; generated ones live in the build folder.
    tidy_run "$build" '' "^$root/(app|assets|bench|engine|game|installer|platform|tests)/"
  elif [ $tidy -eq 1 ]; then
    # The changed sources, and those that include a changed header.
    mapfile -t sources < <(
      {
        grep -E '\.cpp$' "$changed_list" || true
        grep -E '\.h$' "$changed_list" | while read -r header; do
          tracked '*.cpp' | xargs grep -lF "#include \"$header\"" || true
        done
      } | sort -u
    )
    if [ ${#sources[@]} -gt 0 ]; then
      patterns=()
      for f in "${sources[@]}"; do patterns+=("^$root/${f//./\\.}\$"); done
      tidy_run "$build" '' "${patterns[@]}"
    fi
  fi
fi

if [ ${#failed[@]} -gt 0 ]; then
  echo "lint: failed: ${failed[*]}" >&2
  exit 1
fi
echo "lint: all checks passed"
