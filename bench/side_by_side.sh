#!/usr/bin/env bash
# Skyhop beside GL-117 (Debian's package gl-117, an open-source flight game a player could pick
# instead), measured the same way on this machine: a 1280 × 720 window under Xvfb with Mesa's
# software renderer, both pinned to the same two cores with the same LP_NUM_THREADS, the frame
# cap off. Every figure is the median of RUNS interleaved runs (ours, theirs, ours, …):
#
#   frames per second   the sandbox on its runway and in the air, the gameplay scene's first level
#                       flown off its runway; GL-117's free flight in its cockpit and its chase view; frames are counted by a preloaded library that
#                       wraps the buffer swap (build/bench/libswap_counter.so, swap_counter.cpp)
#   start               from launch to the first buffer swap
#   memory              resident and private (anonymous: the program's own pages) in flight
#   installed size      what a player installs: `cmake --install --strip` of a release build into
#                       a temporary prefix, the binary plus everything under share/ (du -sb)
#   headless speed      ours only: 300 s of the parked sandbox, and a flight by scripted input
#                       (build/bench/bench_headless)
#
# A developer's bench, not part of CI (it takes some ten minutes):
#   bench/side_by_side.sh            RUNS (5), CORES (0,1), LP_NUM_THREADS (3) from the environment
# Needs a build (tools/build.sh build) for the swap counter and bench_headless. The game measured
# is the installed one: RELEASE (default build-release, made with tools/build.sh when missing:
# SKYHOP_RELEASE in CMakeLists.txt) is installed into a temporary prefix, and every figure but
# the headless flight (bench_headless of the build) comes from that installed game, which reads
# its content pack. GAME names another binary to run instead (the size stays the install's).
# The bench's tools (GL-117, xdotool) come from tools/install-deps.sh --bench.
# GL-117's configuration is its own first-run file with the window size set, full screen off (it
# crashes under Xvfb when it goes full screen) and keyboard controls (so the parked mouse pointer
# does not steer); runs in which it crashes, at its first start or at a mission's start, are
# counted and left out.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
release="${RELEASE:-$root/build-release}"
game="${GAME:-}"  # set below to the installed game, and handed to the runs inside the displays
counter="$root/build/bench/libswap_counter.so"
headless_bench="$root/build/bench/bench_headless"
runs="${RUNS:-5}"
cores="${CORES:-0,1}"
export LP_NUM_THREADS="${LP_NUM_THREADS:-3}"
theirs=/usr/games/gl-117

# ---- one run in its own X display (the script calls itself inside xvfb-run) ----
# Each run writes KEY VALUE lines to $out.
now() { awk -v t="$EPOCHREALTIME" -v s="$1" 'BEGIN{printf "%.3f", t - s}'; }
# Frames per second from a swap log between two times (seconds since launch).
rate() { awk -v a="$2" -v b="$3" '$1>=a && $1<=b {n++; if (!f) f=$1; l=$1} END{if (n>1) printf "%.1f", (n-1)/(l-f); else print "-"}' "$1"; }
memory() {
  local pid=$1
  awk '/^VmRSS/{printf "rss %d\n", $2/1024}' "/proc/$pid/status"
  awk '/^RssAnon/{printf "private %d\n", $2/1024}' "/proc/$pid/status"
}
wait_swaps() {  # waits until the swap log has lines (at most 20 s)
  for _ in $(seq 200); do [ -s "$1" ] && return 0; sleep 0.1; done
  return 1
}
if [ "${1:-}" = "--inside" ]; then
  what=$2 out=$3 swaps=$3.swaps
  case "$what" in
    ours-runway)  # parked on the runway, every frame drawn
      t0=$EPOCHREALTIME
      SWAP_COUNTER_FILE=$swaps SWAP_COUNTER_T0=$t0 LD_PRELOAD=$counter \
        taskset -c "$cores" "$game" --scene FlightSandbox --frames 1200 --fps-cap 0 --redraw-always \
        --data-dir "$4" >/dev/null 2>&1
      echo "first $(head -1 "$swaps")" >>"$out"
      echo "fps $(rate "$swaps" 3 1e9)" >>"$out"
      ;;
    ours-air)  # the throttle keys held for three seconds; the aeroplane climbs away
      t0=$EPOCHREALTIME
      SWAP_COUNTER_FILE=$swaps SWAP_COUNTER_T0=$t0 LD_PRELOAD=$counter \
        taskset -c "$cores" "$game" --scene FlightSandbox --fps-cap 0 --redraw-always --data-dir "$4" \
        >/dev/null 2>&1 &
      pid=$!
      wait_swaps "$swaps"
      sleep 1
      xdotool mousemove 640 360  # the keyboard goes to the window under the pointer
      xdotool keydown Shift_L; sleep 3; xdotool keyup Shift_L
      sleep 36
      a=$(now "$t0"); sleep 3; memory "$pid" >>"$out"; sleep 5; b=$(now "$t0")
      kill "$pid"; wait "$pid" || true
      echo "fps $(rate "$swaps" "$a" "$b")" >>"$out"
      ;;
    ours-level)  # the gameplay scene: level 1 of set 1, START tapped, the lever raised, the take-off flown
      t0=$EPOCHREALTIME
      SWAP_COUNTER_FILE=$swaps SWAP_COUNTER_T0=$t0 LD_PRELOAD=$counter \
        taskset -c "$cores" "$game" --level 1/1 --no-training --fps-cap 0 --redraw-always --data-dir "$4" \
        >/dev/null 2>&1 &
      pid=$!
      wait_swaps "$swaps"
      sleep 3
      xdotool mousemove 640 470 click 1  # the task pop-up's START
      sleep 1
      xdotool mousemove 640 360
      xdotool keydown Shift_L; sleep 3; xdotool keyup Shift_L
      sleep 18
      a=$(now "$t0"); sleep 8; b=$(now "$t0")
      kill "$pid"; wait "$pid" || true
      echo "fps $(rate "$swaps" "$a" "$b")" >>"$out"
      ;;
    theirs)  # free flight: cockpit view, then the chase view (F2)
      click() { xdotool mousemove "$1" "$2" click 1; }
      t0=$EPOCHREALTIME
      HOME=$4 SDL_AUDIODRIVER=dummy SWAP_COUNTER_FILE=$swaps SWAP_COUNTER_T0=$t0 LD_PRELOAD=$counter \
        taskset -c "$cores" "$theirs" -d0 >/dev/null 2>&1 &
      pid=$!
      if ! wait_swaps "$swaps"; then echo "crashed 1" >>"$out"; kill -9 "$pid" 2>/dev/null; exit 0; fi
      echo "first $(head -1 "$swaps")" >>"$out"
      sleep 4; click 640 650   # past the opening page
      sleep 2; click 300 133   # TRAINING
      sleep 2; click 700 239   # FREE FLIGHT
      sleep 2.5; click 880 525 # START MISSION
      sleep 5; xdotool mousemove 640 360
      a=$(now "$t0"); sleep 3; memory "$pid" >>"$out"; sleep 3; b=$(now "$t0")
      xdotool key F2; sleep 1.5
      c=$(now "$t0"); sleep 6; d=$(now "$t0")
      if ! kill -0 "$pid" 2>/dev/null; then echo "crashed 1" >>"$out"; exit 0; fi
      kill -9 "$pid"; wait "$pid" 2>/dev/null || true
      echo "cockpit $(rate "$swaps" "$a" "$b")" >>"$out"
      echo "chase $(rate "$swaps" "$c" "$d")" >>"$out"
      ;;
  esac
  exit 0
fi

# ---- set-up ----
tools/install-deps.sh --bench
for f in "$counter" "$headless_bench"; do
  [ -e "$f" ] || { echo "no $f: build first (tools/build.sh build)" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ ! -f "$release/CMakeCache.txt" ]; then
  tools/build.sh "$release" -DSKYHOP_RELEASE=ON -DSKYHOP_TESTS=OFF -DSKYHOP_BENCH=OFF >/dev/null
fi
cmake --build "$release" --parallel "$(( $(nproc) < 6 ? $(nproc) : 6 ))" >/dev/null
cmake --install "$release" --strip --prefix "$work/install" >/dev/null
game="${GAME:-$work/install/bin/flightgame}"
export GAME="$game"
display() { xvfb-run -a -s "-screen 0 1280x720x24" "$@"; }
crashes=0

. bench/gl117_config.sh
gl117_configure "$work/home"
conf=$CONF

echo "Skyhop beside GL-117: 1280 × 720 under Xvfb, cores $cores, LP_NUM_THREADS=$LP_NUM_THREADS, $runs runs each,"
echo "$(nproc) cores on the machine, load $(cut -d' ' -f1-3 /proc/loadavg); GL-117 $(grep -E '^ *(quality|view) ' "$conf" | tr -s ' ' | tr '\n' ' ')"

# ---- interleaved runs ----
for i in $(seq "$runs"); do
  for what in ours-runway theirs ours-air ours-level; do
    out="$work/$what.$i"
    : >"$out"
    mkdir -p "$work/data.$i"
    target="$work/data.$i"
    [ "$what" = theirs ] && target="$work/home"
    display "$0" --inside "$what" "$out" "$target" || true
    if grep -q crashed "$out"; then crashes=$((crashes + 1)); fi
  done
  echo "  round $i done"
done

# Headless: the parked sandbox, 300 s of game time.
for i in $(seq "$runs"); do
  s=$EPOCHREALTIME
  taskset -c "${cores%%,*}" "$game" --headless --scene FlightSandbox --seconds 300 --data-dir "$work/data.1" >/dev/null 2>&1
  awk -v a="$s" -v b="$EPOCHREALTIME" 'BEGIN{printf "parked %.3f\n", b - a}' >>"$work/headless"
done
taskset -c "${cores%%,*}" "$headless_bench" --benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true \
  --benchmark_format=csv 2>/dev/null | awk -F, '/Flown.*_median/{print "flight", $NF} /Parked.*_median/{print "loop", $NF}' \
  >"$work/flight" || true

# ---- the table ----
median() {  # median of the values of KEY over files
  local key=$1; shift
  cat "$@" 2>/dev/null | awk -v k="$key" '$1==k && $2!="-" {print $2}' | sort -g |
    awk '{v[NR]=$1} END{if (!NR) print "-"; else if (NR%2) print v[(NR+1)/2]; else printf "%.3f\n", (v[NR/2]+v[NR/2+1])/2}'
}
ours_rw=$(median fps "$work"/ours-runway.*)
ours_air=$(median fps "$work"/ours-air.*)
ours_level=$(median fps "$work"/ours-level.*)
ours_first=$(median first "$work"/ours-runway.*)
ours_rss=$(median rss "$work"/ours-air.*)
ours_private=$(median private "$work"/ours-air.*)
ok_theirs=()
for f in "$work"/theirs.*; do grep -q crashed "$f" || ok_theirs+=("$f"); done
th_cockpit=$(median cockpit "${ok_theirs[@]}")
th_chase=$(median chase "${ok_theirs[@]}")
th_first=$(median first "$work"/theirs.*)
th_rss=$(median rss "${ok_theirs[@]}")
th_private=$(median private "${ok_theirs[@]}")
ours_binary=$(stat -c %s "$work/install/bin/flightgame")
ours_data=$(du -sb "$work/install/share" | cut -f1)
ours_size=$((ours_binary + ours_data))
th_size=$(( $(stat -c %s "$theirs") + $(du -sb /usr/share/games/gl-117 | cut -f1) ))
parked=$(median parked "$work/headless")
flight=$(median flight "$work/flight")
loop=$(median loop "$work/flight")

ratio() { awk -v a="$1" -v b="$2" 'BEGIN{if (a=="-" || b=="-" || b==0) print "-"; else printf "%.2f", a / b}'; }
row() { printf "%-44s %12s %12s %8s\n" "$1" "$2" "$3" "$4"; }
echo
row "figure" "Skyhop" "GL-117" "ratio"
row "frames/s, runway vs cockpit view" "$ours_rw" "$th_cockpit" "$(ratio "$ours_rw" "$th_cockpit")"
row "frames/s, runway vs chase view" "$ours_rw" "$th_chase" "$(ratio "$ours_rw" "$th_chase")"
row "frames/s, in the air vs cockpit view" "$ours_air" "$th_cockpit" "$(ratio "$ours_air" "$th_cockpit")"
row "frames/s, in the air vs chase view" "$ours_air" "$th_chase" "$(ratio "$ours_air" "$th_chase")"
row "frames/s, the gameplay scene vs chase view" "$ours_level" "$th_chase" "$(ratio "$ours_level" "$th_chase")"
row "start to first frame (ms)" "$(awk -v v="$ours_first" 'BEGIN{printf "%.0f", v*1000}')" \
  "$(awk -v v="$th_first" 'BEGIN{printf "%.0f", v*1000}')" "$(ratio "$ours_first" "$th_first")"
row "resident memory in flight (MiB)" "$ours_rss" "$th_rss" "$(ratio "$ours_rss" "$th_rss")"
row "private memory in flight (MiB)" "$ours_private" "$th_private" "$(ratio "$ours_private" "$th_private")"
row "installed, stripped (MB)" "$(awk -v v="$ours_size" 'BEGIN{printf "%.2f", v/1e6}')" \
  "$(awk -v v="$th_size" 'BEGIN{printf "%.2f", v/1e6}')" "$(ratio "$ours_size" "$th_size")"
row "  binary + data under share/ (bytes)" "$ours_binary + $ours_data" "-" "-"
row "headless, 300 s parked, whole run (s; ×)" "$parked ($(awk -v v="$parked" 'BEGIN{printf "%.0f", 300/v}') ×)" "-" "-"
row "headless, parked, frames only (× real time)" "$(awk -v v="$loop" 'BEGIN{if (v=="-") print v; else printf "%.0f ×", v}')" "-" "-"
row "headless, scripted flight, frames (× real time)" "$(awk -v v="$flight" 'BEGIN{if (v=="-") print v; else printf "%.0f ×", v}')" "-" "-"
echo
echo "GL-117 runs that crashed and were left out: $crashes of $runs (plus its first run, which only writes its configuration)"
