#!/usr/bin/env bash
# Start-up cost: wall time from launching the game to the end of a short headless run, so
# an upper bound of the time to a presented frame (the run's shutdown is included).
#
# Two figures: the first presented frame (one frame), and the first frame that shows the
# first scene (two frames: a scene asked for at start is built at the end of frame one,
# so frame one is still empty). The budget applies to the second, the one a player sees.
# Each run uses a fresh data folder; the temporary cache folder (rasterised pictures) is
# kept, as it is between a player's starts.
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
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null

median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

# One timed run of `frames` frames; prints milliseconds.
run() {
    local frames=$1
    rm -rf "$data" && mkdir -p "$data"
    local args=(--headless --frames "$frames" --data-dir "$data")
    [ -n "$scene" ] && args+=(--scene "$scene")
    local start end
    start=$(date +%s%N)
    "$exe" "${args[@]}" >/dev/null 2>&1
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
}

run 2 >/dev/null  # warms the file cache and the temporary cache folder
first=() shown=()
for i in $(seq "$runs"); do
    first+=("$(run 1)")
    shown+=("$(run 2)")
    echo "run $i: first frame ${first[-1]} ms, first frame of the scene ${shown[-1]} ms"
done
m1=$(median "${first[@]}")
m2=$(median "${shown[@]}")
echo "median start to first presented frame (upper bound): ${m1} ms"
echo "median start to first presented frame of the first scene (upper bound): ${m2} ms"
[ "$m2" -lt 300 ] || { echo "over the 300 ms budget" >&2; exit 1; }
