#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
tools/build.sh build
# Until the menus exist the game opens the flight sandbox; without a display it flies headless.
if [ $# -eq 0 ]; then
  if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    set -- --scene FlightSandbox
  else
    set -- --headless --scene FlightSandbox --seconds 5
  fi
fi
exec build/src/app/flightgame "$@"
