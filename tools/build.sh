#!/usr/bin/env bash
# Configures and builds into a folder: tools/build.sh [build-dir] [extra cmake options…]
# Sources compile in unity batches (several a compile: about a third of the time of one by one);
# SKYHOP_UNITY=0 configures a new build folder file by file.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build}"
shift || true
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
unity=(-DCMAKE_UNITY_BUILD=ON)
[ "${SKYHOP_UNITY:-1}" = 0 ] && unity=()
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S . -B "$dir" "${generator[@]}" "${launcher[@]}" "${unity[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
fi
cmake --build "$dir" --parallel "$(nproc)"
