#!/usr/bin/env bash
# The source checks that CI runs before it builds (scripts/test.sh):
#
#   scripts/lint.sh [--no-tidy] [BUILD_FOLDER]      (BUILD_FOLDER: build)
#
#   1. clang-format --dry-run -Werror on every C++ file of the tree
#      (.clang-format); `clang-format -i FILE...` mends what it reports;
#   2. shellcheck on every shell script of the tree (.shellcheckrc);
#   3. every .cpp file named in a CMakeLists.txt (source lists are explicit:
#      a file left out would silently not be built);
#   4. the layers (scripts/check-layers.sh);
#   5. clang-tidy (.clang-tidy) on every source file of
#      BUILD_FOLDER/compile_commands.json, FELOHOP_JOBS at a time (default:
#      every core). The folder only needs to be configured
#      (cmake --preset default). --no-tidy leaves this step out: the others
#      take a few seconds, this one minutes.
#
# Every step runs; the script fails when any of them found something.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

tidy=1
if [ "${1:-}" = "--no-tidy" ]; then
  tidy=0
  shift
fi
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

failed=()
step() { echo "-- lint: $1"; }

step "clang-format"
mapfile -t cxx < <(tracked '*.cpp' '*.h')
if ! clang-format --dry-run -Werror "${cxx[@]}"; then failed+=(clang-format); fi

step "shellcheck"
mapfile -t scripts < <(
  tracked '*.sh'
  # Scripts without the extension, known by their first line.
  tracked | while read -r f; do
    case $f in *.sh) continue ;; esac
    if [ -f "$f" ] && head -n1 "$f" | grep -qE '^#!.*\b(ba)?sh\b'; then echo "$f"; fi
  done
)
if ! shellcheck "${scripts[@]}"; then failed+=(shellcheck); fi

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
if [ $unlisted -ne 0 ]; then failed+=("source lists"); fi

step "layers"
if ! scripts/check-layers.sh; then failed+=(layers); fi

if [ $tidy -eq 1 ]; then
  step "clang-tidy ($jobs jobs)"
  if [ ! -f "$build/compile_commands.json" ]; then
    echo "lint: no $build/compile_commands.json; configure first (cmake --preset default)" >&2
    failed+=(clang-tidy)
  else
    # The tree's own sources; generated ones live in the build folder.
    # -Wno-error: GCC's warning options (and -Werror in CI) mean nothing to
    # clang here; only the checks of .clang-tidy decide.
    start=$(date +%s)
    # A library reaches the tree's headers through its layer's include
    # folder ($build/layers/TARGET, links into the tree; cmake/Layers.cmake):
    # the filter takes both paths, and the report names the tree's.
    if ! run-clang-tidy -quiet -j "$jobs" -p "$build" \
      -header-filter="^$root/(build[^/]*/layers/[^/]+/)?(app|assets|bench|engine|game|installer|platform|tests)/" \
      -extra-arg=-Wno-unknown-warning-option -extra-arg=-Wno-error \
      "^$root/(app|assets|bench|engine|game|installer|platform|tests)/" \
      >"$build/clang-tidy.log" 2>&1; then
      sed -e 's/\x1b\[[0-9;]*m//g' -e "s#$root/build[^/]*/layers/[^/]*/#$root/#g" "$build/clang-tidy.log" |
        grep -E '(warning|error):' | sort -u ||
        cat "$build/clang-tidy.log"
      failed+=(clang-tidy)
    fi
    echo "clang-tidy: $(($(date +%s) - start)) s, log in $build/clang-tidy.log"
  fi
fi

if [ ${#failed[@]} -gt 0 ]; then
  echo "lint: failed: ${failed[*]}" >&2
  exit 1
fi
echo "lint: all checks passed"
