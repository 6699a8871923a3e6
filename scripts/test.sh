#!/usr/bin/env bash
# Sets up, builds and runs every test: a release build with warnings as errors,
# then a debug build with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
jobs="$(nproc)"
for preset in release asan; do
  "$root/scripts/setup.sh" "$preset"
  ctest --preset "$preset" -j "$jobs"
done
