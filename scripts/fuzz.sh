#!/usr/bin/env bash
# Runs the fuzz targets of fuzz/ (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer),
# built with the fuzz preset (clang) beside the gcc builds.
#
#   scripts/fuzz.sh [target|all] [seconds]      (defaults: all, 60 seconds per target)
#
# Environment:
#   FUZZ_RUNS=N    stop each target after N inputs instead (the time still caps it)
#   FUZZ_JOBS=N    targets run side by side, N at a time (default 2)
#   FUZZ_NO_BUILD=1  use the fuzz build as it is
# New inputs that widen coverage go to build/fuzz/grown/<target>/; the checked-in seed corpus
# in fuzz/corpus/<target>/ is only read. A finding (crash, broken check, leak, hang) is
# written to build/fuzz/findings/<target>/; keep it in fuzz/corpus/<target>/ once fixed, as a
# regression case. Each target's last lines (with libFuzzer's "Done N runs") are printed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
target="${1:-all}"
seconds="${2:-60}"
jobs="${FUZZ_JOBS:-2}"
if [ "${FUZZ_NO_BUILD:-0}" != 1 ]; then
    "$root/scripts/setup.sh" fuzz >/dev/null
    cmake --build build/fuzz --target fuzz_all >/dev/null
fi
bin="$root/build/fuzz/fuzz"
if [ "$target" = all ]; then
    mapfile -t targets < <(find fuzz -maxdepth 1 -name 'fuzz_*.cpp' -printf '%f\n' | sed 's/^fuzz_//; s/\.cpp$//' | sort)
else
    targets=("$target")
fi
for t in "${targets[@]}"; do
    [ -x "$bin/fuzz_$t" ] || { echo "no fuzz target '$t' (see fuzz/fuzz_*.cpp)" >&2; exit 2; }
done

export ASAN_OPTIONS="intercept_tls_get_addr=0:detect_leaks=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
logs="$root/build/fuzz/logs"
mkdir -p "$logs"

run_one() {
    local t=$1
    local work="$root/build/fuzz/grown/$t" findings="$root/build/fuzz/findings/$t"
    mkdir -p "$work" "$findings"
    local args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
        -artifact_prefix="$findings/")
    [ -n "${FUZZ_RUNS:-}" ] && args+=(-runs="$FUZZ_RUNS")
    if "$bin/fuzz_$t" "${args[@]}" "$work" "fuzz/corpus/$t" >"$logs/$t.log" 2>&1; then
        echo "== $t: no finding; $(grep -Eo 'Done [0-9]+ runs in [0-9]+ second\(s\)' "$logs/$t.log" | tail -1)"
        return 0
    fi
    echo "== $t: FINDING (log: $logs/$t.log, input in $findings/)"
    grep -E 'ERROR|fuzz check failed|SUMMARY|runtime error|Test unit written' "$logs/$t.log" | head -8
    return 1
}

status=0
pids=() names=()
for t in "${targets[@]}"; do
    run_one "$t" &
    pids+=($!) names+=("$t")
    if [ "${#pids[@]}" -ge "$jobs" ]; then
        wait "${pids[0]}" || status=1
        pids=("${pids[@]:1}") names=("${names[@]:1}")
    fi
done
for p in "${pids[@]}"; do wait "$p" || status=1; done
exit $status
