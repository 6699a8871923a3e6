#!/usr/bin/env bash
# Start-up against a bare window, in one run side by side: wall time from launch to the end
# of a short headless run (so an upper bound of the time to a presented frame; the run's
# shutdown is included), for
#   - the bare window (bench/bare_window.cpp: SDL2 + OpenGL, the same window, one cleared
#     frame),
#   - the game's first presented frame (one frame), and
#   - the first frame that shows the first scene (two frames: a scene asked for at start is
#     built at the end of frame one, so frame one is still empty),
#   - the game scene's first frame (two frames of `--scene mainGame`),
#   - the same without the run's shutdown, which no player waits for: the time from launch
#     to the game's line "Game scene: first frame" (the end of the frame that first draws
#     the game scene), and
#   - the main menu's first interactive frame from a plain start (the loading scene, then the
#     menu): the time from launch to the game's line "Main menu: first interactive frame",
#     less the wait the loading scene holds on purpose (its line "Loading scene waited N ms").
# The goals: the menu's first interactive frame and the game scene's first frame (to its
# line) at most 1.5 times the bare window. And the peak memory after a long run of the first scene against
# the bare window's (goal: at most 1.4 times), with and without the software rasteriser's
# threads.
# Each run of the game uses a fresh data folder; the temporary cache folder (rasterised
# pictures, glyph pictures, fontconfig's answers) is kept, as it is between a player's starts.
#
#   bench/startup.sh [runs] [scene] [memory-frames]     (defaults: 10, the game, 3600)
# Environment: GRUSK_EXE and BARE_EXE override the executables; STARTUP_NO_GOAL=1 prints
# the figures without failing when a goal is missed (the test command runs it that way).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
exe="${GRUSK_EXE:-$here/build/release/grusk}"
bare="${BARE_EXE:-$here/build/release/bench/bare_window}"
runs="${1:-10}"
scene="${2:-}"
memframes="${3:-3600}"
for x in "$exe" "$bare"; do
    [ -x "$x" ] || { echo "no executable at $x (build the release preset first)" >&2; exit 2; }
done
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null

median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
now_ms() { echo $(($(date +%s%N) / 1000000)); }

game_args() {
    local frames=$1 first=${2-$scene}
    rm -rf "$data" && mkdir -p "$data"
    args=(--headless --frames "$frames" --data-dir "$data")
    [ -n "$first" ] && args+=(--scene "$first")
    return 0
}
# One timed run of N frames (of the scene given second, else the first scene); prints ms.
time_game() {
    game_args "$1" "${2-$scene}"
    local start
    start=$(now_ms)
    "$exe" "${args[@]}" >/dev/null 2>&1
    echo $(($(now_ms) - start))
}
# Launch to the game's first line holding the text given second, in the scene given first
# (empty: a plain start), less the wait the loading scene tells it held; prints ms.
time_to_line() {
    game_args 100000 "$1"  # stopped at the line
    local mark=$2 start t="" waited=0 line
    start=$(now_ms)
    coproc GAME { exec "$exe" "${args[@]}" 2>&1; }
    local pid=$GAME_PID
    while IFS= read -r line <&"${GAME[0]}"; do
        case "$line" in
            *"Loading scene waited "*)
                waited=${line##*waited }
                waited=${waited%% ms*}
                ;;
            *"$mark"*)
                t=$(now_ms)
                break
                ;;
        esac
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    [ -n "$t" ] || { echo "the game printed no line \"$mark\"" >&2; exit 1; }
    echo $((t - start - waited))
}
# Launch to the main menu's first interactive frame, less the loading scene's wait.
time_menu() { time_to_line "" "Main menu: first interactive frame"; }
# Launch to the game scene's line that marks its first frame drawn.
time_game_mark() { time_to_line mainGame "Game scene: first frame"; }
time_bare() {
    local start
    start=$(now_ms)
    "$bare" --headless >/dev/null 2>&1
    echo $(($(now_ms) - start))
}
# Peak resident memory in KiB of a command.
peak_kib() {
    /usr/bin/time -f '%M' -o "$data.mem" "$@" >/dev/null 2>&1
    tail -1 "$data.mem"
    rm -f "$data.mem"
}

time_game 2 >/dev/null  # warms the file cache and the temporary cache folder
time_game 2 mainGame >/dev/null
time_menu >/dev/null
time_game_mark >/dev/null
time_bare >/dev/null
bare_ms=() first=() shown=() game=() marked=() menu=()
for i in $(seq "$runs"); do
    bare_ms+=("$(time_bare)")
    first+=("$(time_game 1)")
    shown+=("$(time_game 2)")
    game+=("$(time_game 2 mainGame)")
    marked+=("$(time_game_mark)")
    menu+=("$(time_menu)")
    echo "run $i: bare window ${bare_ms[-1]} ms, first frame ${first[-1]} ms, first frame of the scene ${shown[-1]} ms, game scene ${game[-1]} ms (to its line ${marked[-1]} ms), menu interactive ${menu[-1]} ms"
done
mb=$(median "${bare_ms[@]}")
m1=$(median "${first[@]}")
m2=$(median "${shown[@]}")
mg=$(median "${game[@]}")
mk=$(median "${marked[@]}")
mm=$(median "${menu[@]}")
ratio_of() { awk -v a="$1" -v b="$mb" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
ratio=$(ratio_of "$m2")
game_ratio=$(ratio_of "$mg")
marked_ratio=$(ratio_of "$mk")
menu_ratio=$(ratio_of "$mm")
echo "median bare window: ${mb} ms"
echo "median start to first presented frame (upper bound): ${m1} ms"
echo "median start to first presented frame of the first scene (upper bound): ${m2} ms"
echo "median start to the game scene's first frame (upper bound): ${mg} ms"
echo "median start to the game scene's first frame, to its line (no shutdown): ${mk} ms"
echo "median start to the main menu's first interactive frame, the loading wait taken out: ${mm} ms"
echo "start-up ratio (first frame of the first scene / bare window): ${ratio}"
echo "start-up ratio (game scene's first frame / bare window): ${game_ratio}"
echo "start-up ratio (game scene's first frame to its line / bare window): ${marked_ratio}"
echo "start-up ratio (menu's first interactive frame / bare window): ${menu_ratio}"

game_args "$memframes"
mem_game=$(peak_kib "$exe" "${args[@]}")
mem_bare=$(peak_kib "$bare" --headless --frames "$memframes")
mem_ratio=$(awk -v a="$mem_game" -v b="$mem_bare" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
echo "peak memory after ${memframes} frames: game $((mem_game / 1024)) MiB, bare window $((mem_bare / 1024)) MiB, ratio ${mem_ratio}"
# Mesa's software rasteriser (llvmpipe, what headless runs draw with) keeps whole frames of
# binned drawing in flight for its rasteriser threads; that grows with what a frame draws,
# which a bare window's clear does not. Without the threads the figure is the game's own.
mem_game0=$(LP_NUM_THREADS=0 peak_kib "$exe" "${args[@]}")
mem_bare0=$(LP_NUM_THREADS=0 peak_kib "$bare" --headless --frames "$memframes")
mem_ratio0=$(awk -v a="$mem_game0" -v b="$mem_bare0" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
echo "the same without llvmpipe's rasteriser threads: game $((mem_game0 / 1024)) MiB, bare window $((mem_bare0 / 1024)) MiB, ratio ${mem_ratio0}"

[ "${STARTUP_NO_GOAL:-0}" = 1 ] && exit 0
fail=0
awk -v r="$menu_ratio" 'BEGIN { exit !(r <= 1.5) }' || { echo "the menu's first interactive frame over 1.5 times the bare window" >&2; fail=1; }
awk -v r="$marked_ratio" 'BEGIN { exit !(r <= 1.5) }' || { echo "the game scene's first frame over 1.5 times the bare window" >&2; fail=1; }
awk -v r="$mem_ratio" 'BEGIN { exit !(r <= 1.4) }' || { echo "peak memory over 1.4 times the bare window" >&2; fail=1; }
exit $fail
