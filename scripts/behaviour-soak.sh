#!/usr/bin/env bash
# The enemies' behaviour soak at full length: whole turns with every enemy kind on the board
# and their behaviours firing, the board checked after each
# (tests/board_population/BehaviourSoakTest.cpp; ctest plays a short one).
#
#   scripts/behaviour-soak.sh [turns]          (default 2000)
# SOAK_NO_BUILD=1 uses the release build as it is.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
turns="${1:-2000}"
if [ "${SOAK_NO_BUILD:-0}" != 1 ]; then
    "$root/scripts/setup.sh" release >/dev/null
fi
exe="$root/build/release/tests/test_board_population"
[ -x "$exe" ] || { echo "no test executable at $exe" >&2; exit 2; }
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
GRUSK_BEHAVIOUR_SOAK_TURNS="$turns" "$exe" --gtest_filter='BehaviourSoak.*' --gtest_brief=1
