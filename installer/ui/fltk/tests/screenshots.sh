#!/usr/bin/env bash
# Screenshots of every window of the installer with sample contents, for
# looking at by eye:
#   screenshots.sh path/to/felohop_fltk_ui_demo OUT_DIR
set -euo pipefail
demo=$1
out=$2
source "$(dirname "$0")/x_session.sh"
mkdir -p "$out"

# scene | class of the window that shows last
scenes=(
  "main|FelohopSetupMain"
  "copy|FelohopSetupCopy"
  "show|FelohopSetupMessage"
  "warning|FelohopSetupBox"
  "error|FelohopSetupBox"
  "confirm|FelohopSetupBox"
  "at-sign|FelohopSetupMain"
)
for s in "${scenes[@]}"; do
  IFS='|' read -r scene class <<<"$s"
  "$demo" "$scene" >/dev/null 2>&1 &
  pid=$!
  wait_active_window "$class" >/dev/null || echo "no $class for $scene" >&2
  import -window root "$out/$scene.png"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
done
echo "screenshots in $out"
