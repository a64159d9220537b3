#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test, if any are missing.
#   tools/install-deps.sh [--fuzz] [--bench]
#     --fuzz: also clang and its libFuzzer runtime (tools/fuzz.sh)
#     --bench: also the comparison benches' tools (bench/side_by_side.sh, bench/paired_shots.sh):
#              GL-117, the game they compare with; xdotool to play it; ImageMagick for pictures
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config libbullet-dev libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core
  libopenal-dev libsqlite3-dev zlib1g-dev nlohmann-json3-dev libglm-dev libcli11-dev libstb-dev libgtest-dev libgmock-dev
  libbenchmark-dev xvfb xauth libgl1-mesa-dri)
for option in "$@"; do
  case "$option" in
    --fuzz) packages+=(clang libclang-rt-14-dev) ;;
    --bench) packages+=(gl-117 xdotool imagemagick) ;;
    *) echo "tools/install-deps.sh: unknown option $option (--fuzz, --bench)" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Please install as root: apt-get install ${missing[*]}" >&2; exit 1; }
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
