#!/usr/bin/env bash
# Configures and builds into a folder: tools/build.sh [build-dir] [extra cmake options…]
# Sources compile in batches of eight (cmake/batches.cmake: about a third of the time of one by
# one); SKYHOP_BATCHES=0 configures a new build folder file by file.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build}"
shift || true
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
batches=(-DSKYHOP_BATCHES=ON)
[ "${SKYHOP_BATCHES:-1}" = 0 ] && batches=(-DSKYHOP_BATCHES=OFF)
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S . -B "$dir" "${generator[@]}" "${launcher[@]}" "${batches[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
fi
cmake --build "$dir" --parallel "$(nproc)"
