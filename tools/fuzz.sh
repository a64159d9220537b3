#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang into build-fuzz/ and runs each for a given time:
#   tools/fuzz.sh [seconds per target (60)] [targets at once (2)] [target …]
# Each corpus starts from files of content/ (fuzz/seeds/ for the settings and the pack) and grows in
# build-fuzz/corpus/<target>/; inputs that crash, leak or hang land in build-fuzz/artifacts/.
# Prints, per target, how many inputs ran; exits non-zero when any target found a fault.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
jobs="${2:-2}"
shift 2 || shift $# || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_content fuzz_sound_recipe fuzz_input_config fuzz_animation fuzz_settings fuzz_content_pack)

dir=build-fuzz
if [ ! -f "$dir/CMakeCache.txt" ]; then
  generator=()
  command -v ninja >/dev/null && generator=(-G Ninja)
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  CC=clang CXX=clang++ cmake -S . -B "$dir" "${generator[@]}" "${launcher[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSKYHOP_FUZZ=ON -DSKYHOP_TESTS=OFF -DSKYHOP_BENCH=OFF -DSKYHOP_FRONTEND=OFF >/dev/null
fi
cmake --build "$dir" --parallel "$(( $(nproc) < 6 ? $(nproc) : 6 ))" --target "${targets[@]}"

seeds() {
  case "$1" in
    fuzz_content) find content/scenes content/resources -name '*.json' ;;
    fuzz_sound_recipe) find content/sounds -name '*.json' ;;
    fuzz_input_config) echo content/input.json ;;
    fuzz_animation) find content/animations content/animators -name '*.json' ;;
    fuzz_settings) find fuzz/seeds/settings -type f ;;
    fuzz_content_pack) find fuzz/seeds/pack -type f ;;
  esac
}

mkdir -p "$dir/artifacts" "$dir/logs"
run() {
  local target="$1" corpus="$dir/corpus/$1" log="$dir/logs/$1.log" dict=()
  mkdir -p "$corpus"
  seeds "$target" | while read -r f; do cp -n "$f" "$corpus/seed-$(echo "$f" | tr '/' '_')"; done
  case "$target" in fuzz_settings | fuzz_content_pack) ;; *) dict=(-dict=fuzz/json.dict) ;; esac
  local status=0
  # Leaks are checked at the end of each run; a single input may take at most 10 s and 2 GB.
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "$dir/fuzz/$target" "$corpus" "${dict[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$dir/artifacts/$target-" >"$log" 2>&1 || status=$?
  local runs
  runs=$(sed -n 's/^Done \([0-9]*\) runs in \([0-9]*\) second.*/\1 inputs in \2 s/p' "$log" | tail -1)
  if [ "$status" -eq 0 ]; then
    echo "$target: ${runs:-?}, no crash, leak or hang; corpus $(ls "$corpus" | wc -l) files"
  else
    echo "$target: FAILED (exit $status) after ${runs:-?}; see $log and $dir/artifacts/"
    grep -m3 -E "ERROR|runtime error|deadly signal|timeout|leak" "$log" || true
  fi
  return "$status"
}

passed=0 failed=0
pids=()
finish() { if wait "$1"; then passed=$((passed + 1)); else failed=$((failed + 1)); fi; }
for target in "${targets[@]}"; do
  run "$target" &
  pids+=($!)
  if [ ${#pids[@]} -ge "$jobs" ]; then
    finish "${pids[0]}"
    pids=("${pids[@]:1}")
  fi
done
for pid in "${pids[@]}"; do finish "$pid"; done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
