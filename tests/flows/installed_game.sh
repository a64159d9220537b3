#!/usr/bin/env bash
# The game as an install lays it out: `cmake --install` of the build into a temporary prefix, the
# installed binary started headless with no --content; it must find and read its own pack
# (share/skyhop/content.pack, the only thing under share/), which a truncated copy proves: the
# game then refuses to start, naming the pack.
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
game="$prefix/bin/flightgame"
pack="$prefix/share/skyhop/content.pack"
fail=0
check() { if grep -q -- "$2" <<<"$1"; then :; else echo "missing \"$2\" in: $3"; fail=1; fi; }
installed="$(cd "$prefix" && find share -type f | sort)"
[ "$installed" = "share/skyhop/content.pack" ] || { echo "under share/: $installed"; fail=1; }
run="$("$game" --headless --data-dir "$prefix/data" --level 1/1 --no-training --seconds 2 2>&1)" || { echo "$run"; fail=1; }
check "$run" "Scene loaded: GameplayEurope" "the installed game's run"
head -c 2000 "$pack" >"$pack.cut" && mv "$pack.cut" "$pack"
status=0
cut="$("$game" --headless --data-dir "$prefix/data" --frames 1 2>&1)" || status=$?
[ "$status" -eq 1 ] || { echo "a truncated pack: exit $status, not 1"; fail=1; }
check "$cut" "flightgame: content pack $pack: the compressed body is truncated" "the run on a truncated pack"
[ "$fail" = 0 ] && echo "installed game: 1 passed, 0 failed" || { echo "installed game: 0 passed, 1 failed"; exit 1; }
