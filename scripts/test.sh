#!/usr/bin/env bash
# Sets up, builds and runs every test: a release build with warnings as errors,
# then a debug build with AddressSanitizer and UndefinedBehaviorSanitizer, then a short run
# of every fuzz target (clang's libFuzzer build; scripts/fuzz.sh runs them for long).
# Ends with the wall time of each step (bench/buildtime.sh compares them between revisions).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
jobs="$(nproc)"
steps=()
for preset in release asan fuzz; do
  start=$SECONDS
  "$root/scripts/setup.sh" "$preset"
  steps+=("$preset build: $((SECONDS - start)) s")
  start=$SECONDS
  ctest --preset "$preset" -j "$jobs"
  steps+=("$preset tests: $((SECONDS - start)) s")
done
printf 'test step %s\n' "${steps[@]}" "total: $SECONDS s"
