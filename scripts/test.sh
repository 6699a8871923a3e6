#!/usr/bin/env bash
# Sets up, builds and runs every test: a release build with warnings as errors,
# then a debug build with AddressSanitizer and UndefinedBehaviorSanitizer, then a short run
# of every fuzz target (clang's libFuzzer build; scripts/fuzz.sh runs them for long).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
jobs="$(nproc)"
for preset in release asan fuzz; do
  "$root/scripts/setup.sh" "$preset"
  ctest --preset "$preset" -j "$jobs"
done
