#!/usr/bin/env bash
# Sets up, builds and runs every test: a release build with warnings as errors,
# then a debug build with AddressSanitizer and UndefinedBehaviorSanitizer, then a short run
# of every fuzz target (clang's libFuzzer build; scripts/fuzz.sh runs them for long).
# The fuzz build runs while the sanitizer tests do, the longest step, which hides it; beside
# the short release tests instead, it outlasted them and the whole took longer. Ends with
# the wall time of each step (bench/buildtime.sh compares revisions).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
jobs="$(nproc)"
steps=()
step() { # name, start second
  steps+=("$1: $((SECONDS - $2)) s")
}

start=$SECONDS
"$root/scripts/setup.sh" release
step "release build" "$start"
start=$SECONDS
ctest --preset release -j "$jobs"
step "release tests" "$start"

start=$SECONDS
"$root/scripts/setup.sh" asan
step "asan build" "$start"

mkdir -p build
fuzz_log="$root/build/fuzz-build.log"
fuzz_time="$root/build/fuzz-build.seconds"
fuzz_start=$SECONDS
(
  status=0
  "$root/scripts/setup.sh" fuzz >"$fuzz_log" 2>&1 || status=$?
  echo "$((SECONDS - fuzz_start))" >"$fuzz_time"
  exit "$status"
) &
fuzz_build=$!
start=$SECONDS
asan_status=0
ctest --preset asan -j "$jobs" || asan_status=$?
step "asan tests" "$start"
fuzz_status=0
wait "$fuzz_build" || fuzz_status=$?
cat "$fuzz_log"
steps+=("fuzz build: $(cat "$fuzz_time") s")
((asan_status == 0)) || exit "$asan_status"
((fuzz_status == 0)) || { echo "test: the fuzz build failed" >&2; exit "$fuzz_status"; }

start=$SECONDS
ctest --preset fuzz -j "$jobs"
step "fuzz tests" "$start"
printf 'test step %s\n' "${steps[@]}" "total: $SECONDS s"
