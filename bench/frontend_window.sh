#!/usr/bin/env bash
# Windowed benchmarks of the desktop front end: the game in a 1280 × 720 window under Xvfb with
# Mesa's software renderer, pinned to two cores. Run after ./test.sh (which builds and installs
# xvfb):   bench/frontend_window.sh [scene]
#
# Targets: 150 frames per second or more with the frame cap off; under half a core while idle
# with the frame cap on; under 250 ms from start to the first frame; under 100 MiB resident.
# CORES (default 0,1) and GAME (default build/src/app/flightgame) can be set in the environment.
set -euo pipefail
cd "$(dirname "$0")/.."
game="${GAME:-build/src/app/flightgame}"
scene="${1:-FlightSandbox}"
cores="${CORES:-0,1}"
[ -x "$game" ] || { echo "no game at $game: build first (tools/build.sh build)" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing: install xvfb (./test.sh does)" >&2; exit 1; }

run() { xvfb-run -a -s "-screen 0 1280x720x24" taskset -c "$cores" "$game" --scene "$scene" "$@" 2>&1; }
field() { sed -n "s/.*$1.*/\\1/p" | tail -1; }

echo "Skyhop front end, scene $scene, cores $cores, $(nproc) cores on the machine, load $(cut -d' ' -f1-3 /proc/loadavg)"

out=$(run --frames 900 --fps-cap 0 --redraw-always)
fps=$(field '(\([0-9.]*\) fps)' <<<"$out")
cpu=$(field 'CPU [0-9.]* s (\([0-9.]*\) cores)' <<<"$out")
frames=$(grep -o 'drew [0-9]* triangles in [0-9]* draw calls' <<<"$out" | tail -1)
echo "frames per second, frame cap off:         $fps fps (${cpu} cores busy; $frames)"

out=$(run --frames 600 --redraw-always)
echo "CPU drawing every frame, capped at 60:    $(field 'CPU [0-9.]* s (\([0-9.]*\) cores)' <<<"$out") cores"

# Idle: the aeroplane parked, nobody at the controls. The first seconds are not idle (the
# aeroplane settles on its springs and the camera glides in behind it), so the CPU time is
# taken over the ten seconds after that.
idle=$(xvfb-run -a -s "-screen 0 1280x720x24" bash -c '
  taskset -c '"$cores"' '"$game"' --scene '"$scene"' --frames 1500 >/dev/null 2>&1 & pid=$!
  ticks() { awk "{print \$14 + \$15}" /proc/$pid/stat; }
  sleep 12; a=$(ticks); sleep 10; b=$(ticks)
  wait $pid
  awk -v a="$a" -v b="$b" -v hz="$(getconf CLK_TCK)" "BEGIN{printf \"%.2f\", (b - a) / hz / 10}"')
echo "CPU while idle, capped at 60:             $idle cores (seconds 12 to 22 of a parked aeroplane)"

best=""
for i in 1 2 3 4 5; do
  ms=$(run --frames 1 | field 'first frame after \([0-9]*\) ms')
  if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
done
echo "start to first frame (best of 5):         $best ms"

# Resident memory of the running game, and how much of it is the software renderer's shared
# compiler library (pages shared with every other program that maps it).
mem=$(xvfb-run -a -s "-screen 0 1280x720x24" bash -c '
  taskset -c '"$cores"' '"$game"' --scene '"$scene"' --frames 400 --redraw-always >/dev/null 2>&1 & pid=$!
  sleep 4
  rss=$(awk "/^VmRSS/{print int(\$2/1024)}" /proc/$pid/status)
  hwm=$(awk "/^VmHWM/{print int(\$2/1024)}" /proc/$pid/status)
  llvm=$(awk "/libLLVM/{f=1;next} /^[0-9a-f]+-/{f=0} f&&/^Rss:/{s+=\$2} END{print int(s/1024)}" /proc/$pid/smaps)
  anon=$(awk "/^RssAnon/{print int(\$2/1024)}" /proc/$pid/status)
  wait $pid
  echo "$rss MiB now, $hwm MiB peak ($anon MiB private to the game; $llvm MiB are pages of the shared LLVM library)"')
echo "resident memory:                          $mem"
