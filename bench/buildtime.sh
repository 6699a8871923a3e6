#!/usr/bin/env bash
# The test command (scripts/test.sh) on a fresh clone, as CI runs it: no compiler cache, every
# preset built from nothing. Prints each step's wall time and the total, one column per
# revision, so a revision is measured beside its peer in one run (one after the other, never
# at once: they would share the cores).
#
#   bench/buildtime.sh [revision ...]      (default: HEAD; e.g. main HEAD)
#
# A revision whose test command does not print its steps shows its total only. Each clone
# lives in a temporary folder that is removed afterwards; a failing test command stops here.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
(($#)) || set -- HEAD
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

declare -A figure
names=()
for rev in "$@"; do
    sha="$(git -C "$here" rev-parse --verify "$rev^{commit}")"
    dir="$scratch/$sha"
    git clone -q --no-checkout "$here" "$dir"
    git -C "$dir" checkout -q "$sha"
    log="$scratch/$sha.log"
    start=$SECONDS
    if ! env -u CCACHE_DIR -u CMAKE_C_COMPILER_LAUNCHER -u CMAKE_CXX_COMPILER_LAUNCHER \
        bash "$dir/scripts/test.sh" >"$log" 2>&1; then
        tail -n 40 "$log" >&2
        echo "buildtime: the test command failed at $rev" >&2
        exit 1
    fi
    figure["$rev:total"]="$((SECONDS - start)) s"
    while read -r step value; do
        [[ "$step" == total ]] || { names+=("$step"); figure["$rev:$step"]="$value s"; }
    done < <(sed -n 's/^test step \(.*\): \([0-9]*\) s$/\1\t\2/p' "$log" | tr ' ' '_' | tr '\t' ' ')
    rm -rf "$dir"
done

printf '%-16s' "step"; printf '%14s' "$@"; echo
mapfile -t steps < <(printf '%s\n' "${names[@]}" | awk '!seen[$0]++')
for step in "${steps[@]}" total; do
    printf '%-16s' "${step//_/ }"
    for rev in "$@"; do printf '%14s' "${figure["$rev:$step"]:--}"; done
    echo
done
