#!/usr/bin/env bash
# Runs a program of the browser build (its .js file) under node, as CMake's
# cross-compiling emulator does:
#
#   scripts/node-run.sh program.js [arguments...]
#
# Debian's emscripten keeps the modules its output needs in
# /usr/share/nodejs. Its 3.1.6 runtime takes a node that has fetch() for a
# browser and would fetch the .wasm file by URL: --no-experimental-fetch
# hides it (node 18 and 20 have it on by default).
set -euo pipefail
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
exec node --no-experimental-fetch "$@"
