#!/usr/bin/env bash
# Serves the browser build's folder on 127.0.0.1 and opens its page in
# headless chromium (page_test.js): the title on the canvas, a click that
# starts a game with sound, a held key and a finger drag that walk the
# carriers, the best score kept across a reload and a new tab, no error.
#
#   tests/web/page_test.sh SITE_FOLDER TITLE_PICTURE SCREENSHOT_FOLDER
#
# chromium and chromedriver are Debian's (scripts/web-deps.sh installs them).
set -euo pipefail
site=$1
title=$2
shots=$3
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)

# shellcheck source=scripts/web-serve.sh
. "$root/scripts/web-serve.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/felohop-page.XXXXXX")
trap 'web_serve_stop; rm -rf "$work"' EXIT
web_serve "$site" "$work" || exit 1

node "$here/page_test.js" "$web_url" "$title" "$shots"
