#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
tools/build.sh build
if [ $# -eq 0 ]; then
  set -- --headless --seconds 5
fi
exec build/src/app/flightgame "$@"
