#!/usr/bin/env bash
# Start-up cost: wall time from launching the game to the end of a headless run of one
# frame (start, first frame drawn and presented, shutdown), so an upper bound of the time
# to the first presented frame. Prints each run and the median in milliseconds.
#
#   bench/startup.sh [path/to/grusk] [runs] [scene]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
exe="${1:-$here/build/release/grusk}"
runs="${2:-7}"
scene="${3:-}"
[ -x "$exe" ] || { echo "no executable at $exe (build the release preset first)" >&2; exit 2; }
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
args=(--headless --frames 1 --data-dir "$data")
[ -n "$scene" ] && args+=(--scene "$scene")
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
times=()
for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    "$exe" "${args[@]}" >/dev/null 2>&1
    end=$(date +%s%N)
    ms=$(( (end - start) / 1000000 ))
    times+=("$ms")
    echo "run: ${ms} ms"
done
median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
echo "median start to first presented frame (upper bound): ${median} ms"
[ "$median" -lt 300 ] || { echo "over the 300 ms budget" >&2; exit 1; }
