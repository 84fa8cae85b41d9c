#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game full screen.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh
scripts/build.sh default
exec build/felohop "$@"
