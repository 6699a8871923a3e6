#!/usr/bin/env bash
# A long random-input soak of the real game, headless: seeded random drags, clicks, touches,
# gamepad buttons and keys on the game scene and every other scene, with the board, the
# chain-of-three guarantee, the Grusk's stats and the log checked after each resolved turn
# (tests/soak/SoakTest.cpp; the test command runs a short one).
#
#   scripts/soak.sh [frames]          (default 1000000)
# Environment: GRUSK_SOAK_SEED picks the seed (default: a new one, printed); a failure
# prints the seed and the frame so the run can be repeated. SOAK_NO_BUILD=1 uses the
# release build as it is.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
frames="${1:-1000000}"
seed="${GRUSK_SOAK_SEED:-$(( $(date +%s) % 100000 ))}"
if [ "${SOAK_NO_BUILD:-0}" != 1 ]; then
    "$root/scripts/setup.sh" release >/dev/null
fi
exe="$root/build/release/tests/test_soak"
[ -x "$exe" ] || { echo "no soak executable at $exe" >&2; exit 2; }
echo "soak: seed $seed, $frames frames"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
GRUSK_SOAK_SEED="$seed" GRUSK_SOAK_FRAMES="$frames" "$exe" --gtest_brief=1 2>&1 |
    grep -v -E '^(Scene loaded|Joystick connected)'
