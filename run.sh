#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
tools/build.sh build
# Until the menus exist the game starts the first level of the first set (on a fresh install its
# training flight) through the loading scene; without a display it runs headless.
if [ $# -eq 0 ]; then
  if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    set -- --level 1/1
  else
    set -- --headless --level 1/1 --seconds 5
  fi
fi
exec build/src/app/flightgame "$@"
