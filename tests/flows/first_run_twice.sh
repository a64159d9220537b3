#!/usr/bin/env bash
# The executable started headless twice over one data folder: the first run waits on the welcome
# gift in the launcher (nobody claims it); the second goes straight on to the menu, the gift not
# offered again, and the daily bonus offers day 1.
set -euo pipefail
game="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
first="$("$game" --headless --data-dir "$data" --seconds 2 2>&1)"
second="$("$game" --headless --data-dir "$data" --seconds 4 2>&1)"
fail=0
check() { if grep -q -- "$2" <<<"$1"; then :; else echo "missing \"$2\" in run $3"; fail=1; fi; }
refuse() { if grep -q -- "$2" <<<"$1"; then echo "unexpected \"$2\" in run $3"; fail=1; fi; }
check "$first" "Scene loaded: Launcher (build index 0)" 1
refuse "$first" "Scene loaded: Menu" 1
check "$second" "Scene loaded: Menu (build index 1)" 2
check "$second" "Bonus Day : 1" 2
[ "$fail" = 0 ] && echo "first run twice: 1 passed, 0 failed" || { echo "first run twice: 0 passed, 1 failed"; exit 1; }
