#!/usr/bin/env bash
# Paired pictures of the look from the chase view: Skyhop's and GL-117's (Debian's gl-117, the
# open-source flight game a player could pick instead), both in a 1280 × 720 window under Xvfb
# with Mesa's software renderer, put side by side into one picture per view.
#
#   bench/paired_shots.sh [OUT]     (default /tmp/skyhop-pairs)
#   BEFORE=OLD/test_frontend bench/paired_shots.sh [OUT]
#
# With BEFORE naming the frontend test binary of an older build, its four pictures (and frame
# rates) are taken too and each picture shows before, now and GL-117 side by side.
#
# Ours: the look test (tests/frontend/look_window_test.cpp) flies the sandbox's trainer by lever
# and tilt and keeps its four pictures: on the runway, at 150 m over the farmland, low over the
# sea toward the sun, at 1,000 m over the land; pinned to CORES (0,1) with LP_NUM_THREADS (3) it
# also keeps each view's frame rate with the frame cap off (fps.txt), printed at the end.
# GL-117: its free flight (it starts in the air; it has no runway start, and no scripted input
# reliably reaches its sea) seen from its chase view at the start, close over its hills after a
# short dive, after a climb, and from its cockpit. Each pair is labelled with what it shows; look at them.
# Needs a build (tools/build.sh build); the bench tools come from tools/install-deps.sh --bench.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
theirs=/usr/games/gl-117

# ---- GL-117, inside its own X display (the script calls itself) ----
if [ "${1:-}" = "--inside" ]; then
  home=$2 shots=$3
  export HOME=$home SDL_AUDIODRIVER=dummy
  "$theirs" -d0 >/dev/null 2>&1 &
  pid=$!
  shot() { import -window root "$shots/$1.png"; }
  click() { xdotool mousemove "$1" "$2" click 1; }
  sleep 5; click 640 650   # past the opening page
  sleep 2; click 300 133   # TRAINING
  sleep 2; click 700 239   # FREE FLIGHT
  sleep 2.5; click 880 525 # START MISSION
  sleep 5; xdotool mousemove 640 360
  shot cockpit
  xdotool key F2; sleep 1.5
  shot chase_start
  # Its Up key pushes the nose down, Down pulls it up. A short dive and a level-off leave it
  # close over its hills (a longer dive flies into them).
  xdotool keydown Up; sleep 0.8; xdotool keyup Up; xdotool keydown Down; sleep 0.8; xdotool keyup Down; sleep 0.5
  shot chase_low
  xdotool keydown Down; sleep 3; xdotool keyup Down; sleep 3  # pull up and climb away
  shot chase_high
  kill -0 "$pid" 2>/dev/null || echo "GL-117 stopped before the last picture" >&2
  kill -9 "$pid" 2>/dev/null || true
  exit 0
fi

out="${1:-/tmp/skyhop-pairs}"
cores="${CORES:-0,1}"
threads="${LP_NUM_THREADS:-3}"
tests="$root/build/tests/frontend/test_frontend"
tools/install-deps.sh --bench
[ -x "$tests" ] || { echo "no $tests: build first (tools/build.sh build)" >&2; exit 1; }
mkdir -p "$out/ours" "$out/theirs" "$out/pairs"

display() { xvfb-run -a -s "-screen 0 1280x720x24" "$@"; }

echo "Ours: the look test's four views (and each view's frame rate with the frame cap off, on cores $cores)"
rm -f "$out/ours/fps.txt"
SKYHOP_KEEP_SHOTS="$out/ours" LP_NUM_THREADS="$threads" display taskset -c "$cores" "$tests" --gtest_filter='Look.*' \
  >"$out/ours/test.log" 2>&1 ||
  echo "the look test failed (its guards); the pictures it took are kept, see $out/ours/test.log" >&2

if [ -n "${BEFORE:-}" ]; then
  echo "Before: the same four views from $BEFORE"
  mkdir -p "$out/before"
  rm -f "$out/before/fps.txt"
  SKYHOP_KEEP_SHOTS="$out/before" LP_NUM_THREADS="$threads" display taskset -c "$cores" "$BEFORE" --gtest_filter='Look.*' \
    >"$out/before/test.log" 2>&1 || echo "the older build's look test failed; see $out/before/test.log" >&2
fi

echo "GL-117: its free flight"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
. bench/gl117_config.sh
gl117_configure "$home"
# It crashes now and then at a mission's start, and sometimes shows only black with its frame
# counter: such a run is tried again.
lit() { [ -f "$1" ] && awk -v m="$(convert "$1" -format '%[fx:mean]' info:)" 'BEGIN{exit !(m > 0.05)}'; }
for attempt in 1 2 3 4; do
  rm -f "$out/theirs/"*.png
  display "$0" --inside "$home" "$out/theirs" || true
  lit "$out/theirs/chase_start.png" && [ -f "$out/theirs/chase_high.png" ] && break
done

pair() {  # pair NAME OURS "OUR LABEL" THEIRS "THEIR LABEL"
  local a="$out/ours/look_$2.png" b="$out/theirs/$4.png" old="$out/before/look_$2.png"
  [ -f "$a" ] && [ -f "$b" ] || { echo "  $1: a picture is missing" >&2; return 0; }
  if [ -n "${BEFORE:-}" ] && [ -f "$old" ]; then
    montage -label "Skyhop before: $3" "$old" -label "Skyhop: $3" "$a" -label "GL-117: $5" "$b" -tile 3x1 -geometry +4+4 \
      -pointsize 22 "$out/pairs/$1.png"
  else
    montage -label "Skyhop: $3" "$a" -label "GL-117: $5" "$b" -tile 2x1 -geometry +4+4 -pointsize 22 "$out/pairs/$1.png"
  fi
  echo "  $out/pairs/$1.png"
}
echo "Pairs:"
pair runway runway "on the runway, chase view" chase_start "free flight at its start, chase view"
pair low 150m "150 m over the farmland" chase_low "close over its hills after a short dive"
pair high 1000m "1,000 m over the land" chase_high "after a climb"
pair sea sea "low over the sea off the east coast" cockpit "cockpit view at the start"
echo "Our frames per second with the frame cap off, per view (the window's own count over 120 frames):"
sed 's/^/  /' "$out/ours/fps.txt" 2>/dev/null || echo "  none measured (see $out/ours/test.log)" >&2
if [ -n "${BEFORE:-}" ]; then
  echo "The older build's (one run each: compare builds with interleaved runs, not these):"
  sed 's/^/  /' "$out/before/fps.txt" 2>/dev/null || echo "  none measured (see $out/before/test.log)" >&2
fi
