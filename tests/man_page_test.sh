#!/usr/bin/env bash
# The manual page's OPTIONS section has an entry for every option that
# `felohop --help` names, and man has nothing to warn about.
#
#   man_page_test.sh GAME MAN_PAGE
set -euo pipefail
game=$1
page=$2

options=$("$game" --help | grep -o -- '--[a-z][a-z-]*' | sort -u)
[ -n "$options" ] || { echo "man_page_test: --help names no options" >&2; exit 1; }
section=$(sed -n '/^\.SH OPTIONS/,/^\.SH /p' "$page")
missing=0
for option in $options; do
  # An entry starts with a bold line such as `.BI \-\-seed " S"`; roff writes
  # every hyphen of an option as \-.
  pattern="^\.B[IR]? ${option//-/\\\\-}( |\"|,|$)"
  if ! grep -Eq -- "$pattern" <<<"$section"; then
    echo "man_page_test: $page has no entry for $option" >&2
    missing=1
  fi
done
man --warnings -l "$page" 2>&1 >/dev/null | { ! grep .; } || {
  echo "man_page_test: man warns about $page" >&2
  missing=1
}
exit "$missing"
